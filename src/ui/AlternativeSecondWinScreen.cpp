/*
 * Offers a rewarded video and opens a bonus scene once it has been watched. Control runs from
 * Show, which hooks the button, through the click to the ads manager, whose callback picks, marks
 * and loads the scene. The _done flag is set only when the manager accepts the request, so a
 * refused click can be tried again. Both lambdas capture a Ref and test it, since either may run
 * after the screen is gone.
 */
#include "ui/AlternativeSecondWinScreen.h"

#include "core/GameManager.h"
#include "engine/host/Host.h"
#include "engine/tween/UiTweens.h"
#include "levels/ILevelingManager.h"
#include "monetisation/AdsManagerBase.h"

void AlternativeSecondWinScreen::OnCreate() {
  _fadeGroup = Object().GetComponent<engine::GroupAlpha>();
  if (engine::GroupAlpha* group = _fadeGroup.Get()) {
    group->interactable = false;
    group->blocksInput = false;
    group->alpha = 0.f;
  }
}

void AlternativeSecondWinScreen::Show() {
  // An id of 0 means not yet subscribed, so calling Show again does not hook the button twice.
  if (engine::Button* button = PlayRVButton.Get(); button && m_ClickSubscription == 0) {
    const engine::Ref<AlternativeSecondWinScreen> self(this);
    m_ClickSubscription = button->OnClick.Subscribe([self] {
      if (self) self->PlayRVButtonCallback();
    });
  }
  m_Shown = true;
  if (engine::GroupAlpha* group = _fadeGroup.Get()) {
    group->interactable = true;
    group->blocksInput = true;
    engine::FadeGroupAlpha(engine::Host::Current().Tweens(), *group, 1.f, _fadeDuration);
  }
}

void AlternativeSecondWinScreen::PlayRVButtonCallback() {
  if (_done) return;
  AdsManagerBase* ads = AdsManagerBase::Instance();
  if (!ads) return;
  const engine::Ref<AlternativeSecondWinScreen> self(this);
  // A video that then fails leaves the button inert: the way on is the success screen's continue.
  if (ads->ShowRV(
          [self](bool succeed) {
            if (self) self->RVCallback(succeed);
          },
          kPlacement))
    _done = true;
}

std::string AlternativeSecondWinScreen::BonusScenePath(const LevelPipelineScriptable& pipeline,
                                                       int level, int offset) {
  // The pipeline's data guarantees a step of at least 1; a bad one is taken as 1.
  const int step = pipeline.BonusSceneOccurenceStep >= 1 ? pipeline.BonusSceneOccurenceStep : 1;
  const int d = level - offset;
  // With step 5, d = 12 gives 11 / 5 = 2 and no shift, as 16 is no multiple of 5; d = 11 also
  // gives 2, but 15 is one, so with 8 scenes all played the index becomes 2 + 4 = 6. For d = -2,
  // -3 / 5 is 0, where rounding down would give -1.
  int index = (d - 1) / step;  // truncates towards zero
  if ((d + 4) % step == 0 && pipeline.AreAllBonusScenesPlayed())
    index += static_cast<int>(pipeline.BonusScenes.size()) / 2;
  return pipeline.GetBonusScenePath(index);
}

void AlternativeSecondWinScreen::RVCallback(bool succeed) {
  if (!succeed) return;
  engine::Host& host = engine::Host::Current();
  const ILevelingManager* leveling = host.Scenes().FindFirst<ILevelingManager>();
  const GameManager* game = GameManager::Instance();
  if (!leveling || !game) return;
  const std::string path = BonusScenePath(leveling->GetLevelPipeline(), game->CurrentLevel(),
                                          host.Store().GetInt(kOffsetKey, 0));
  // Stopping on an empty path keeps a bare "_played" key out of the store.
  if (path.empty()) return;
  host.Store().SetInt(path + "_played", 1);
  host.Scenes().Load(path);
}
