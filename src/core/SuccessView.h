// The success view: its continue (a button, or by itself after `_duration` when timed) leaves
// the scene once: the same scene again when the pipeline replays one scene, else the next level's.
#pragma once

#include "core/IView.h"
#include "core/View.h"
#include "engine/anim/AudioSource.h"
#include "engine/scene/Ref.h"

class GameManager;

class SuccessView : public View<SuccessView>, public ISuccessView {
 public:
  bool _timed = false;
  float _duration = 5.f;
  engine::Ref<engine::AudioSource> _showSound;  // may be unset; plays "success" as it shows

  void Init() override;
  void Show(bool _IsInstant) override;
  virtual void OnContinueButton();
  // Leaves the success screen; only the first call in a scene does anything beyond its log line.
  void Continue();

 protected:
  void OnFadeComplete(bool) override {}

  engine::Ref<GameManager> m_GameManager;
  bool _onContinue = false;
};
