/*
 * Stages the failure screen as a chain of delayed fades with counting routines beside them. Show
 * hides the groups, then adds up one running delay as it schedules the header, score and reward,
 * and keeps most of the fades in showTweens so that CompleteShowTweens can finish them early. The
 * reward has its own path: a routine counts it up, launches the coins and banks it in steps, while
 * BankRewardNow settles the full sum at the end or on an earlier continue. m_RewardPending,
 * m_BankBase and m_BankBaseRead are what those two share.
 */
#include "ui/CustomizableFailureView.h"

#include <string>

#include "core/GameManager.h"
#include "engine/host/Host.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "ui/ResultCounting.h"

namespace {

using result_counting::Counted;
using result_counting::CountStep;
using result_counting::ShowOnAll;
using result_counting::StampBestScore;

void SetGroupAlpha(engine::Ref<engine::GroupAlpha>& group, float alpha) {
  if (engine::GroupAlpha* g = group.Get()) g->alpha = alpha;
}

}  // namespace

void CustomizableFailureView::Show(bool _IsInstant) {
  engine::Host& host = engine::Host::Current();
  // Every group starts transparent, including those switched off, so one that gets no fade below
  // stays unseen.
  for (auto* group : {&_continueButtonGroup, &_HeaderGroup, &_scoreGroup, &_RewardGroup, &_RVGroup,
                      &_delayedRVGroup})
    SetGroupAlpha(*group, 0.f);
  GameManager* game = m_GameManager.Get();
  const int level = game ? game->CurrentLevel() : 0;
  host.Services().Haptics().Play(engine::HapticPattern::Success);

  const engine::Ref<CustomizableFailureView> self(this);
  const auto disableSkip = [self] {
    if (self) self->DisableSkipCollider();
  };
  // The running delay grows only for groups that are both set and switched on, so leaving one out
  // brings the later ones forward.
  float d = 0.f;
  showTweens.clear();

  if (engine::GroupAlpha* header = _HeaderGroup.Get(); header && _showHeaderGroup) {
    d += _headerGroupDelayBefore;
    showTweens.push_back(
        engine::FadeGroupAlpha(host.Tweens(), *header, 1.f, _headerGroupApparitionDuration)
            .SetDelay(d));
    // The scene gives at least as many emojis as fail words; a shorter list shows none.
    if (!_failWords.empty()) {
      // The level wraps round the list: level 7 with 5 words picks index 2, and a negative level
      // picks 0. The emoji uses the same index, so words and emojis are paired by position.
      const std::size_t j = static_cast<std::size_t>(level < 0 ? 0 : level) % _failWords.size();
      if (engine::Image* word = _failMessageImage.Get()) {
        word->sprite = _failWords[j];
        engine::Transform& t = word->Object().GetTransform();
        // The scene's own scale is read before the pop starts: the word jumps to 1.2 times it in
        // no time, then settles back over 0.3 s.
        const float s = t.LocalScale().x;
        host.Tweens()
            .NewSequence(word->Object())
            .Append(host.Tweens().LocalScaleTo(t, 1.2f * s, 0.f).SetDelay(d))
            .Append(host.Tweens().LocalScaleTo(t, s, 0.3f));
      }
      if (engine::Image* emoji = _emojiImage.Get(); emoji && j < _emojis.size())
        emoji->sprite = _emojis[j];
    }
    EmojiWobble(d);
  }

  if (engine::GroupAlpha* score = _scoreGroup.Get(); score && _showScoreGroup) {
    d += _scoreGroupDelayBefore;
    showTweens.push_back(
        engine::FadeGroupAlpha(host.Tweens(), *score, 1.f, _scoreGroupApparitionDuration)
            .SetDelay(d));
    // The routine keeps its own clock, so completing the show tweens does not hurry the count.
    engine::StartRoutine(*this, PlayTextScoreAnimationWithDelay(d));
  }

  if (engine::GroupAlpha* reward = _RewardGroup.Get(); reward && _showRewardGroup) {
    d += _RewardGroupDelayBefore;
    showTweens.push_back(
        engine::FadeGroupAlpha(host.Tweens(), *reward, 1.f, _RewardGroupApparitionDuration)
            .SetDelay(d));
    // Set before the routine's wait, so that a continue pressed before the count starts still
    // banks the reward.
    m_RewardPending = true;
    engine::StartRoutine(*this, PlayRewardAnimationWithDelay(d));
  }

  if (engine::GroupAlpha* rv = _RVGroup.Get(); rv && _showRVGroup) {
    showTweens.push_back(engine::FadeGroupAlpha(host.Tweens(), *rv, 1.f, _RVGroupApparitionDuration)
                             .OnComplete(disableSkip));
    // This fade is left out of showTweens, so CompleteShowTweens does not bring it forward.
    if (engine::GroupAlpha* late = _delayedRVGroup.Get()) {
      engine::FadeGroupAlpha(host.Tweens(), *late, 1.f, _RVGroupApparitionDuration)
          .SetDelay(d + _delayedRV_Delay);
    }
  } else {
    // Without the video offer, the continue button's fade is the one that switches off the skip
    // collider when it ends. It has no delay, so the button does not wait for the header.
    if (engine::GroupAlpha* button = _continueButtonGroup.Get()) {
      showTweens.push_back(
          engine::FadeGroupAlpha(host.Tweens(), *button, 1.f, _continueGroupApparitionDuration)
              .OnComplete(disableSkip));
    }
    if (engine::GroupAlpha* rvGroup = _RVGroup.Get()) rvGroup->Object().SetActive(false);
  }

  FailureView::Show(_IsInstant);
  // The stored level counts from 0 here, so level 4 reads "LEVEL 5 FAILED" with the default texts.
  if (engine::Label* title = _levelLabel.Get())
    title->text = _levelCompletedPrefix + std::to_string(level + 1) + _levelCompletedSufix;
}

// Left and right, smaller, then still for a second; again and again for as long as the view is
// there, each round after a rest of _headerGroupDelayBefore.
void CustomizableFailureView::EmojiWobble(float firstDelay) {
  engine::Image* emoji = _emojiImage.Get();
  if (!emoji) return;
  engine::Transform& t = emoji->Object().GetTransform();
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  const engine::Ref<CustomizableFailureView> self(this);
  // The closing turn from zero to zero is the one-second rest. A round takes 5 * 0.2 + 1 = 2 s
  // after its delay, and its completion starts the next; the chain ends when the view is gone.
  tweens.NewSequence(emoji->Object())
      .Append(tweens.LocalRotateTo(t, glm::vec3(0.f, 0.f, 10.f), 0.2f).SetDelay(firstDelay))
      .Append(tweens.LocalRotateTo(t, glm::vec3(0.f, 0.f, -10.f), 0.2f))
      .Append(tweens.LocalRotateTo(t, glm::vec3(0.f, 0.f, 7.f), 0.2f))
      .Append(tweens.LocalRotateTo(t, glm::vec3(0.f, 0.f, -7.f), 0.2f))
      .Append(tweens.LocalRotateTo(t, glm::vec3(0.f), 0.2f))
      .Append(tweens.LocalRotateTo(t, glm::vec3(0.f), 1.f))
      .OnComplete([self] {
        if (self) self->EmojiWobble(self->_headerGroupDelayBefore);
      });
}

void CustomizableFailureView::ChangeShowVariables(bool header, bool score, bool reward, bool rv) {
  _showHeaderGroup = header;
  _showScoreGroup = score;
  _showRewardGroup = reward;
  _showRVGroup = rv;
}

void CustomizableFailureView::CompleteShowTweens() {
  DisableSkipCollider();
  // Works on a copy, as completing a tween can run its completion callback, and the loop must not
  // depend on the member list staying unchanged.
  const std::vector<engine::Tween> tweens = showTweens;
  for (engine::Tween tween : tweens)
    tween.Complete();
}

void CustomizableFailureView::DisableSkipCollider() {
  if (engine::SceneObject* collider = _skipAnimationsCollider.Get()) collider->SetActive(false);
}

engine::Routine CustomizableFailureView::PlayTextScoreAnimationWithDelay(float delay) {
  // The label shows the best score as stored when the routine starts, while the stamp is decided
  // by a fresh read after the count.
  const int best = engine::Store().GetInt("Highscore", 0);
  if (engine::Label* label = _bestScoreText.Get())
    label->text = "BEST SCORE: " + std::to_string(best);
  if (engine::SceneObject* stamp = _bestScoreStamp.Get()) stamp->SetActive(false);
  co_await engine::WaitSeconds(delay);
  const int score = m_GameManager ? m_GameManager->Score() : 0;
  constexpr float kCount = 1.0f;
  // The tolerance keeps a step that rounding leaves a hair below kCount from running as an extra
  // one. The loop need not reach the end value, as the exact score is written after it.
  for (int k = 0; CountStep(k) < kCount - 1e-4f; ++k) {
    ShowOnAll(_scoreTexts, Counted(CountStep(k), kCount, score));
    co_await engine::WaitSeconds(0.05);
  }
  ShowOnAll(_scoreTexts, score);
  co_await engine::WaitSeconds(0.3);
  engine::SceneObject* stamp = _bestScoreStamp.Get();
  // Equality is the test, so matching an earlier best earns the stamp as well.
  if (stamp && engine::Store().GetInt("Highscore", 0) == score) StampBestScore(*stamp);
}

engine::Routine CustomizableFailureView::PlayRewardAnimationWithDelay(float delay) {
  co_await engine::WaitSeconds(delay);
  GameManager* game = m_GameManager.Get();
  if (!game) co_return;
  // The balance is read once, before the first banking step, and each step sets base plus a share
  // of the reward instead of adding to the current balance. With base 200 and reward 50, a share
  // of 20 stores 220 and the end stores 250.
  m_BankBase = game->Currency();
  m_BankBaseRead = true;
  const int reward = game->Reward();
  constexpr float kCount = 0.9f;
  for (int k = 0; CountStep(k) < kCount - 1e-4f; ++k) {
    const float i = CountStep(k);
    if (engine::Label* label = _rewardText.Get())
      label->text = std::to_string(Counted(i, kCount, reward));
    co_await engine::WaitSeconds(0.05);
  }
  if (engine::Label* label = _rewardText.Get()) label->text = std::to_string(reward);
  // The reward is passed as the number of coins, which PlayAnim caps: a reward of 40 flies 25
  // coins, yet all 40 are banked.
  if (CoinsTranslateAnim* coins = _coinsTranslateAnim.Get()) coins->PlayAnim(reward);
  co_await engine::WaitSeconds(0.5);
  // Banked in steps, each one stored, so that the counter follows the balance as it grows.
  for (int k = 0; CountStep(k) < kCount - 1e-4f; ++k) {
    const float i = CountStep(k);
    game->SetCurrency(m_BankBase + Counted(i, kCount, reward));
    co_await engine::WaitSeconds(0.05);
  }
  BankRewardNow();
}

void CustomizableFailureView::BankRewardNow() {
  // Clearing the flag makes a second call do nothing, so the reward is not added again when both
  // the routine and the continue button get here.
  if (!m_RewardPending) return;
  m_RewardPending = false;
  GameManager* game = m_GameManager.Get();
  if (!game) return;
  // Once the steps may have begun, the current balance can already hold part of the reward, so the
  // remembered base is used: 200 + 50 gives 250 even if 220 is stored. Before that, the current
  // balance is the base.
  const int base = m_BankBaseRead ? m_BankBase : game->Currency();
  game->SetCurrency(base + game->Reward());
}

void CustomizableFailureView::OnContinueButton() {
  const engine::GroupAlpha* header = _HeaderGroup.Get();
  // Presses are ignored until the header is nearly opaque; with the header switched off or unset
  // they count at once.
  if (_showHeaderGroup && header && header->alpha <= 0.9f) return;
  // Banking goes ahead of the base handler, so the balance is complete before the game moves on.
  BankRewardNow();
  FailureView::OnContinueButton();
}
