/*
 * Shows the failure view and reloads the level scene on continue, whether pressed or timed.
 */
#include "core/FailureView.h"

#include "core/GameManager.h"
#include "engine/host/Host.h"

void FailureView::Init() {
  View::Init();
  m_GameManager = GameManager::Instance();
}

void FailureView::Show(bool _IsInstant) {
  if (_timed) {
    // Showing the view again restarts the countdown instead of leaving two pending.
    engine::CancelScheduled(*this, "OnContinueButton");
    engine::Schedule(*this, "OnContinueButton", _duration, [this] { OnContinueButton(); });
  }
  if (engine::AudioSource* audio = _showSound.Get()) audio->PlayOneShot("fail");
  View::Show(_IsInstant);
}

void FailureView::OnContinueButton() {
  // A press before the timer fires drops the pending call, so one showing reloads once.
  engine::CancelScheduled(*this, "OnContinueButton");
  if (GameManager* game = m_GameManager.Get()) game->ReloadScene(false);
}
