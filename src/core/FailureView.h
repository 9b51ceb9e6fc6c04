// The failure view: its continue (a button, or by itself after `_duration` when timed) plays the
// same level scene again.
#pragma once

#include "core/IView.h"
#include "core/View.h"
#include "engine/anim/AudioSource.h"
#include "engine/scene/Ref.h"

class GameManager;

class FailureView : public View<FailureView>, public IFailureView {
 public:
  bool _timed = false;
  float _duration = 5.f;
  engine::Ref<engine::AudioSource> _showSound;  // may be unset; plays "fail" as it shows

  void Init() override;
  void Show(bool _IsInstant) override;
  virtual void OnContinueButton();

 protected:
  void OnFadeComplete(bool) override {}

  engine::Ref<GameManager> m_GameManager;
};
