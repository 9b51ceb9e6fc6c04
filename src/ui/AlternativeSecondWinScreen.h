// The bonus-level offer, shown by the success screen in place of its unlock progression: a bonus
// level for a rewarded video. A watched video picks a bonus scene from the level pipeline, marks
// it played (its path + "_played" = 1) and loads it at once. There is no decline of its own: the
// way on is the success screen's continue.
//
//   at creation        hidden: transparent, no input
//   Show               fades in over 0.35 s, the play button live
//   play button        asks for a video once (placement "WinScreenBonusLevel"); a video that
//                      cannot start leaves the button live, a started one makes it inert
//   video watched      the bonus scene loads; failed or closed: nothing
// The bonus scene for the level L just won, with o = "bonus_offset" and the pipeline's step s:
// d = L - o, index (d - 1) / s, shifted by half the bonus list when (d + 4) is a multiple of s
// and every bonus scene has been played; the pipeline then skips played scenes from that index.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"

struct LevelPipelineScriptable;

class AlternativeSecondWinScreen : public engine::Component {
 public:
  static constexpr const char* kPlacement = "WinScreenBonusLevel";
  static constexpr const char* kOffsetKey = "bonus_offset";

  engine::Ref<engine::Button> PlayRVButton;

  virtual void Show();
  virtual void PlayRVButtonCallback();
  virtual void RVCallback(bool succeed);

  // The bonus scene that a video watched after winning level `level` (the advanced, 1-based
  // number) opens, as above; empty when the pipeline has no bonus scenes.
  static std::string BonusScenePath(const LevelPipelineScriptable& pipeline, int level, int offset);

  // --- read by tests and the autoplayer ---
  bool IsShown() const { return m_Shown; }
  bool Done() const { return _done; }

 protected:
  void OnCreate() override;

 private:
  static constexpr float _fadeDuration = 0.35f;

  engine::Ref<engine::GroupAlpha> _fadeGroup;
  bool _done = false;
  bool m_Shown = false;
  engine::SubscriptionId m_ClickSubscription = 0;
};
