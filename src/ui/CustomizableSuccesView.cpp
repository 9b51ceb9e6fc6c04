/*
 * Lays the success screen out as one timeline and settles the coin payout. Show adds up the delays
 * of the groups in use, keeps most of the fades in showTweens and starts routines for the score
 * and the reward; CompleteShowTweens ends the kept fades early while the routines go on waiting. A
 * payout is marked pending with its amount, and BankRewardNow, reached from a routine or from a
 * continue, clears the mark so that it is paid once. OnContinueButton then either opens the second
 * panel or leaves.
 */
#include "ui/CustomizableSuccesView.h"

#include <string>

#include "core/GameManager.h"
#include "engine/host/Host.h"
#include "engine/random/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Rect.h"
#include "ui/AlternativeSecondWinScreen.h"
#include "ui/RV_FortuneWheel.h"
#include "ui/ResultCounting.h"
#include "ui/WinScreenUnlock.h"

namespace {

using result_counting::Counted;
using result_counting::CountStep;
using result_counting::ShowOnAll;
using result_counting::StampBestScore;

void SetGroupAlpha(engine::Ref<engine::GroupAlpha>& group, float alpha) {
  if (engine::GroupAlpha* g = group.Get()) g->alpha = alpha;
}

// A scene object is switched directly and a component through the object that carries it, so one
// helper serves both kinds of Ref. An empty Ref is passed over.
template <class T>
void SetActive(engine::Ref<T>& ref, bool active) {
  if (T* target = ref.Get()) {
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
      target->SetActive(active);
    } else {
      target->Object().SetActive(active);
    }
  }
}

// Puts `moved`'s centre on `onto`'s centre, on screen.
void MoveOnto(engine::LayoutRectangle& moved, const engine::LayoutRectangle& onto) {
  const glm::vec2 perUnit = moved.ParentPixelsPerUnit();
  // The scale is a divisor below; at zero or less there is no usable move, so the element stays
  // where it is.
  if (perUnit.x <= 0.f || perUnit.y <= 0.f) return;
  const engine::Rect to = onto.ScreenRect();
  const engine::Rect from = moved.ScreenRect();
  // Centre minus centre, in pixels. A target 200 wide at x 100 has its centre at 200, and an
  // element 100 wide at x 50 has its centre at 100: the gap is 100 pixels, or 50 units at 2 pixels
  // per unit.
  const glm::vec2 delta{to.x + 0.5f * to.width - from.x - 0.5f * from.width,
                        to.y + 0.5f * to.height - from.y - 0.5f * from.height};
  moved.anchoredPosition += delta / perUnit;
}

}  // namespace

void CustomizableSuccesView::OnCreate() {
  SuccessView::OnCreate();
  // Show reads an empty sprite as "no picture chosen yet", so one left over from the scene must
  // not pass for a choice.
  if (engine::Image* image = _niceMessageImage.Get()) image->sprite.clear();
}

void CustomizableSuccesView::Show(bool _IsInstant) {
  engine::Host& host = engine::Host::Current();
  for (auto* group : {&_continueButtonGroup, &_messageGroup, &_scoreGroup, &_RewardGroup, &_RVGroup,
                      &_delayedRVGroup})
    SetGroupAlpha(*group, 0.f);
  // Nothing left to unlock and no alternative screen: no second panel.
  const WinScreenUnlock* unlock = _winScreenUnlock.Get();
  if (!_alternativeSecondWinScreen && (!unlock || unlock->GetNextObjectIndex() == -1))
    _showSecondPanel = false;

  GameManager* game = m_GameManager.Get();
  const int level = game ? game->CurrentLevel() : 0;
  host.Services().Haptics().Play(engine::HapticPattern::Success);

  const engine::Ref<CustomizableSuccesView> self(this);
  // Holds a Ref instead of a bare this, because a fade may end after the view has gone.
  const auto disableSkip = [self] {
    if (self) self->DisableSkipCollider();
  };
  // The running start time. A group in use adds its own delay and one that is off adds nothing, so
  // with the default 2 s and no score group the message starts at 2 s and the reward at 4 s.
  float d = 0.f;
  // The first group in use takes the halo, in the order score, message, reward; the later blocks
  // set it only while it is still null.
  engine::GroupAlpha* haloTarget = nullptr;
  showTweens.clear();

  if (engine::GroupAlpha* score = _scoreGroup.Get(); score && _showScoreGroup) {
    d += _scoreGroupDelayBefore;
    showTweens.push_back(
        engine::FadeGroupAlpha(host.Tweens(), *score, 1.f, _scoreGroupApparitionDuration)
            .SetDelay(d));
    haloTarget = score;
  } else {
    SetActive(_scoreGroup, false);
  }

  if (engine::GroupAlpha* message = _messageGroup.Get(); message && _showMessageGroup) {
    d += _messageGroupDelayBefore;
    showTweens.push_back(
        engine::FadeGroupAlpha(host.Tweens(), *message, 1.f, _messageGroupApparitionDuration)
            .SetDelay(d));
    if (engine::Image* image = _niceMessageImage.Get()) {
      engine::Transform& t = image->Object().GetTransform();
      const float s = t.LocalScale().x;
      // Jumps to 1.2 times the built scale once the delay is over, dips to 0.95 and settles at 1.
      // The sequence is not kept in showTweens, so skipping the reveal does not cut it short.
      engine::Sequence pop = host.Tweens().NewSequence(image->Object());
      pop.Append(host.Tweens().LocalScaleTo(t, 1.2f * s, 0.f).SetDelay(d))
          .Append(host.Tweens().LocalScaleTo(t, 0.95f * s, 0.3f))
          .Append(host.Tweens().LocalScaleTo(t, s, 0.15f));
    }
    if (engine::Image* victory = _victoryImage.Get()) victory->SetEnabled(!_showScoreGroup);
    if (!haloTarget) haloTarget = message;
  }

  if (engine::GroupAlpha* reward = _RewardGroup.Get(); reward && _showRewardGroup) {
    d += _RewardGroupDelayBefore;
    // The wheel's buttons take taps once they can be seen: the skip collider is gone at once on a
    // wheel level, and a tap meant to hurry the reveal must not start a video.
    reward->interactable = !_showFortuneWheel;
    showTweens.push_back(
        engine::FadeGroupAlpha(host.Tweens(), *reward, 1.f, _RewardGroupApparitionDuration)
            .SetDelay(d)
            .OnComplete([self] {
              if (self && self->_RewardGroup) self->_RewardGroup->interactable = true;
            }));
    if (_showFortuneWheel) {
      SetActive(_fortuneWheel, true);
      SetActive(_regularRewardGroup, false);
      if (RV_FortuneWheel* wheel = _fortuneWheel.Get()) wheel->Init();
    } else {
      SetActive(_fortuneWheel, false);
      SetActive(_regularRewardGroup, true);
      // Marked before the routine begins its wait, so a continue during the delay finds the reward
      // and pays it.
      m_RewardPending = true;
      m_PendingAmount = game ? game->Reward() : 0;
      engine::StartRoutine(*this, PlayRewardAnimationWithDelay(d));
    }
    if (!haloTarget) haloTarget = reward;
  } else {
    SetActive(_RewardGroup, false);
  }

  if (engine::GroupAlpha* rv = _RVGroup.Get(); rv && _showRVGroup) {
    d += _RVGroupDelayBefore;
    showTweens.push_back(engine::FadeGroupAlpha(host.Tweens(), *rv, 1.f, _RVGroupApparitionDuration)
                             .SetDelay(d)
                             .OnComplete(disableSkip));
    if (engine::GroupAlpha* late = _delayedRVGroup.Get()) {
      late->interactable = false;  // as the second panel's: no taps while unseen
      const engine::Ref<engine::GroupAlpha> lateRef(late);
      // Not kept in showTweens: a skip leaves this part to its own delay, and its taps stay off
      // until the fade has ended.
      engine::FadeGroupAlpha(host.Tweens(), *late, 1.f, _RVGroupApparitionDuration)
          .SetDelay(d + _delayedRV_Delay)
          .OnComplete([lateRef] {
            if (lateRef) lateRef->interactable = true;
          });
    }
  } else {
    if (_showRewardGroup && _showFortuneWheel) {
      // The wheel's buttons do the continuing here. With no closing fade to put the skip collider
      // away, it has to go at once.
      SetActive(_continueButtonGroup, false);
      DisableSkipCollider();
    } else if (engine::GroupAlpha* button = _continueButtonGroup.Get()) {
      showTweens.push_back(
          engine::FadeGroupAlpha(host.Tweens(), *button, 1.f, _continueGroupApparitionDuration)
              .SetDelay(d + _continueGroupDelayBefore)
              .OnComplete(disableSkip));
    }
    SetActive(_RVGroup, false);
  }

  if (_scoreType == ScoreType::Stars) {
    SetActive(_scoreTextModule, false);
    SetActive(_scoreStarsModule, true);
    // The score leads the timeline, so its own delay is enough and the running total is not
    // needed.
    engine::StartRoutine(*this, PlayStarsScoreAnimationWithDelay(_scoreGroupDelayBefore));
  } else {
    SetActive(_scoreTextModule, true);
    SetActive(_scoreStarsModule, false);
    engine::StartRoutine(*this, PlayTextScoreAnimationWithDelay(_scoreGroupDelayBefore));
  }

  SuccessView::Show(_IsInstant);
  if (_playParticles)
    engine::Schedule(*this, "PlayParticles", _particlesDelay, [this] { PlayParticles(); });

  if (engine::Label* title = _levelCompletedLabel.Get()) {
    title->text = game && game->IsBonusLevel()
                      ? std::string("BONUS LEVEL COMPLETED")
                      : _levelCompletedPrefix + std::to_string(level) + _levelCompletedSufix;
  }

  engine::Image* nice = _niceMessageImage.Get();
  // With the flag on and no picture chosen, the image is kept transparent until ShowNiceWords is
  // called; otherwise a picture is picked now.
  if (_triggerNiceWordsFromCode && nice && nice->sprite.empty()) {
    nice->color = engine::Color{1.f, 1.f, 1.f, 0.f};
  } else {
    ShowNiceWords();
  }

  if (engine::LayoutRectangle* halo = _haloObject.Get(); halo && haloTarget) {
    if (const auto* target = haloTarget->Object().GetComponent<engine::LayoutRectangle>())
      MoveOnto(*halo, *target);
  }
  SetActive(_firstPanelGroup, true);
  SetActive(_secondPanelGroup, false);
  host.Services().Haptics().Play(engine::HapticPattern::Success);
}

void CustomizableSuccesView::ShowNiceWords() {
  const GameManager* game = m_GameManager.Get();
  const int score = game ? game->Score() : 0;
  int tier = 0;
  if (_scoreType == ScoreType::Stars) {
    // A star score is the tier itself: 0 takes the no-score list, and 3 or more the high one.
    tier = score;
  } else {
    // Counts the steps reached and stops at the first that is not, which is why they must ascend.
    // Steps of 10, 20 and 30 with a score of 25 give tier 2, the medium list.
    for (const std::int32_t step : _niceWordsScoreStep) {
      if (score < step) break;
      ++tier;
    }
  }
  const std::vector<std::string>& words = tier <= 0   ? _niceWordsNoScore
                                          : tier == 1 ? _niceWordsLowScore
                                          : tier == 2 ? _niceWordsMediumScore
                                                      : _niceWordsHighScore;
  engine::Image* image = _niceMessageImage.Get();
  // The lists are scene data that should never be empty; an empty one shows no picture.
  if (!image || words.empty()) return;
  const int pick = engine::Random::Shared().Range(0, static_cast<int>(words.size()));
  image->sprite = words[static_cast<std::size_t>(pick)];
  image->color = engine::Color::White();
}

// To be called before Show, which reads these flags once to lay out the timeline. The message flag
// is read again by OnContinueButton, so a later change to it also affects when the screen can be
// left.
void CustomizableSuccesView::ChangeShowVariables(bool message, bool score, bool reward, bool rv,
                                                 ScoreType scoreT) {
  _showMessageGroup = message;
  _showScoreGroup = score;
  _showRewardGroup = reward;
  _showRVGroup = rv;
  _scoreType = scoreT;
}

void CustomizableSuccesView::CompleteShowTweens() {
  DisableSkipCollider();
  // Completing one may run a callback that makes tweens; the list itself is left alone.
  const std::vector<engine::Tween> tweens = showTweens;
  for (engine::Tween tween : tweens)
    tween.Complete();
}

void CustomizableSuccesView::DisableSkipCollider() {
  SetActive(_skipAnimationsCollider, false);
}

void CustomizableSuccesView::PlayParticles() {
  for (auto& effect : _winParticles)
    if (effect) effect->Play();
}

engine::Routine CustomizableSuccesView::PlayTextScoreAnimationWithDelay(float delay) {
  const int best = engine::Store().GetInt("Highscore", 0);
  if (engine::Label* label = _bestScoreText.Get())
    label->text = "BEST SCORE: " + std::to_string(best);
  SetActive(_bestScoreStamp, false);
  co_await engine::WaitSeconds(delay);
  const int score = m_GameManager ? m_GameManager->Score() : 0;
  constexpr float kCount = 1.2f;
  // The small margin keeps float rounding from letting in an extra step at the very end of the
  // count.
  for (int k = 0; CountStep(k) < kCount - 1e-4f; ++k) {
    ShowOnAll(_scoreTexts, Counted(CountStep(k), kCount, score));
    co_await engine::WaitSeconds(0.05);
  }
  // Written outright, so the labels end on the exact score whatever the last counted step showed.
  ShowOnAll(_scoreTexts, score);
  co_await engine::WaitSeconds(0.3);
  engine::SceneObject* stamp = _bestScoreStamp.Get();
  // Tests for equality, so the stored best has to include this score by now. A score that only
  // ties the old best gets the stamp too.
  if (stamp && engine::Store().GetInt("Highscore", 0) == score) StampBestScore(*stamp);
}

engine::Routine CustomizableSuccesView::PlayStarsScoreAnimationWithDelay(float delay) {
  const int score = m_GameManager ? m_GameManager->Score() : 0;
  for (int k = 0; k < 3; ++k) {
    if (static_cast<std::size_t>(k) >= _stars.size()) break;
    if (engine::SceneObject* star = _stars[static_cast<std::size_t>(k)].Get()) {
      // Switched off before it may go on, so a star already lit is activated afresh. With a score
      // of 2 the third star stays off.
      star->SetActive(false);
      if (k < score) star->SetActive(true);
    }
  }
  co_await engine::WaitSeconds(delay);
  if (engine::SceneObject* module = _scoreStarsModule.Get()) {
    if (auto* animator = module->GetComponent<engine::AnimationController>())
      animator->SetTrigger(kStampTrigger);
  }
  // StarSound counts this down and schedules itself again until it reaches 0. A score of 3 sounds
  // 0.26, 0.52 and 0.78 s after the stamp trigger; a score of 0 schedules nothing.
  _remainingStartSoundToPlay = score;
  if (_remainingStartSoundToPlay >= 1)
    engine::Schedule(*this, "StarSound", kStarSoundGap, [this] { StarSound(); });
}

void CustomizableSuccesView::StarSound() {
  // Only "sound_on" = 1 is heard; any other value plays the star muted, so that it still shows in
  // the trace like every muted effect.
  if (engine::AudioSource* audio = _startSound.Get()) {
    audio->mute = engine::Store().GetInt("sound_on", 1) != 1;
    audio->PlayOneShot(kStarSound);
  }
  // Counted down even without an audio source, so the chain still comes to its end.
  --_remainingStartSoundToPlay;
  if (_remainingStartSoundToPlay >= 1)
    engine::Schedule(*this, "StarSound", kStarSoundGap, [this] { StarSound(); });
}

engine::Routine CustomizableSuccesView::PlayRewardAnimationWithDelay(float delay) {
  co_await engine::WaitSeconds(delay);
  GameManager* game = m_GameManager.Get();
  if (!game) co_return;
  // The balance from before the coins fly. BankRewardNow adds to this figure and not to the
  // balance at landing: 100 with a reward of 30 ends at 130.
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
  if (CoinsTranslateAnim* coins = _coinsTranslateAnim.Get()) coins->PlayAnim(reward);
  co_await engine::WaitSeconds(0.5);
  // Does nothing if a continue has banked the reward during the count or the flight.
  BankRewardNow();
}

void CustomizableSuccesView::BankRewardNow() {
  if (!m_RewardPending) return;
  // Cleared before the payment, so of a routine and a continue that both get here only the first
  // one pays.
  m_RewardPending = false;
  GameManager* game = m_GameManager.Get();
  if (!game) return;
  // A continue can come before the reward routine has read its base; the balance of the moment is
  // used then.
  const int base = m_BankBaseRead ? m_BankBase : game->Currency();
  game->SetCurrency(base + m_PendingAmount);
}

void CustomizableSuccesView::GetFortuneWheelButtonsReward(bool rv) {
  engine::StartRoutine(*this, PlayFortuneWheelCoinAnimation(rv));
}

engine::Routine CustomizableSuccesView::PlayFortuneWheelCoinAnimation(bool rv) {
  GameManager* game = m_GameManager.Get();
  if (!game) co_return;
  const RV_FortuneWheel* wheel = _fortuneWheel.Get();
  // The video button pays what the wheel worked out, or 0 without a wheel; the regular button pays
  // the level's plain reward.
  const int amount = rv ? (wheel ? wheel->reward_multiplicated : 0) : game->Reward();
  // A continue within the flight's half second banks the amount at once, not twice.
  m_BankBase = game->Currency();
  m_BankBaseRead = true;
  m_PendingAmount = amount;
  m_RewardPending = true;
  if (CoinsTranslateAnim* coins = (rv ? _rvCoinsTranslateAnim : _regularCoinsTranslateAnim).Get())
    coins->PlayAnim(amount);
  co_await engine::WaitSeconds(0.5);
  // A continue meanwhile (the regular button pressed again) banked the coins and went on already.
  if (!m_RewardPending) co_return;
  BankRewardNow();
  OnContinueButton();
}

void CustomizableSuccesView::UseAlternativeSecondScreen(AlternativeSecondWinScreen* alternate) {
  // Set even if an earlier Show had turned the second panel off, so the next continue opens it. A
  // Show that follows checks again whether there is anything to put on it.
  _showSecondPanel = true;
  if (!alternate) alternate = Object().GetComponentInChildren<AlternativeSecondWinScreen>();
  _alternativeSecondWinScreen = alternate;
}

void CustomizableSuccesView::ShowSecondPanel() {
  engine::Host& host = engine::Host::Current();
  SetActive(_firstPanelGroup, false);
  // Set before the unlock's Setup runs: a continue made from inside it must take the leaving path
  // and not open this panel again.
  secondPanelShown = true;
  SetGroupAlpha(_secondPanelGroup, 0.f);
  if (AlternativeSecondWinScreen* alternative = _alternativeSecondWinScreen.Get()) {
    SetActive(_secondPanelGroup, false);
    alternative->Show();
    if (engine::GroupAlpha* second = _secondPanelGroup.Get()) {
      // The panel gives up its input, so it cannot catch the taps meant for the alternative
      // screen.
      second->interactable = false;
      second->blocksInput = false;
    }
    return;
  }
  if (engine::GroupAlpha* second = _secondPanelGroup.Get()) {
    second->Object().SetActive(true);
    engine::FadeGroupAlpha(host.Tweens(), *second, 1.f, 0.6f);
  }
  if (engine::GroupAlpha* late = _delayedRVGroup_panel2.Get()) {
    late->alpha = 0.f;
    // Unseen, it takes no taps: a tap meant for the panel must not decline it.
    late->interactable = false;
    const engine::Ref<engine::GroupAlpha> lateRef(late);
    // Borrows the first panel's fade time. By default it starts 1.5 s after the panel opens and
    // takes taps from 2 s on.
    engine::FadeGroupAlpha(host.Tweens(), *late, 1.f, _RVGroupApparitionDuration)
        .SetDelay(_delayedRV_Delay_panel2)
        .OnComplete([lateRef] {
          if (lateRef) lateRef->interactable = true;
        });
  }
  if (WinScreenUnlock* unlock = _winScreenUnlock.Get()) {
    // The click that opened the panel has only just been recorded, so a continue from inside Setup
    // would fall within the 0.1 s limit and be dropped. The flag lets it through for the length of
    // that call.
    m_OpeningSecondPanel = true;
    unlock->Setup();
    m_OpeningSecondPanel = false;
  }
}

void CustomizableSuccesView::OnContinueButton() {
  // A continue scheduled under this name must not follow one made by hand. This comes before the
  // double-tap test, so even a dropped call cancels it.
  engine::CancelScheduled(*this, "OnContinueButton");
  const double now = engine::Time().UnscaledTime();
  if (now - _lastContinueClick <= kDoubleTapSeconds && !m_OpeningSecondPanel) return;
  // A dropped click does not move this time: after one at 5.00, a click at 5.08 is ignored and one
  // at 5.15 counts, being 0.15 s from the first.
  _lastContinueClick = now;
  if (_showSecondPanel && !secondPanelShown) {
    // The first panel goes: whatever it was paying reaches the balance now.
    BankRewardNow();
    ShowSecondPanel();
    return;
  }
  const engine::GroupAlpha* message = _messageGroup.Get();
  // Leaving waits for the message to be nearly opaque, while opening the second panel above does
  // not. A click during the fade changes nothing but the recorded click time.
  if (!_showMessageGroup || (message && message->alpha > 0.9f)) {
    m_Left = true;
    // Comes before the base call, so the balance is complete by the time the screen is left.
    BankRewardNow();
    SuccessView::OnContinueButton();
  }
}
