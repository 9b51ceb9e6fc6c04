/*
 * Leaves the success screen once, by button or by timer, both ending in Continue. Show arms the
 * timer and Continue disarms it, using the callback's name as the shared key.
 */
#include "core/SuccessView.h"

#include "core/GameManager.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "levels/AdvancedEntryLoader.h"
#include "levels/ILevelingManager.h"

void SuccessView::Init() {
  View::Init();
  m_GameManager = GameManager::Instance();
}

void SuccessView::Show(bool _IsInstant) {
  if (_timed) {
    // Showing again restarts the countdown instead of leaving two pending calls.
    engine::CancelScheduled(*this, "OnContinueButton");
    engine::Schedule(*this, "OnContinueButton", _duration, [this] { OnContinueButton(); });
  }
  if (engine::AudioSource* audio = _showSound.Get()) audio->PlayOneShot("success");
  View::Show(_IsInstant);
}

void SuccessView::OnContinueButton() {
  Continue();
}

void SuccessView::Continue() {
  engine::Log::Info(std::string("Succes view : Continue !") + (_onContinue ? "True" : "False"));
  engine::CancelScheduled(*this, "OnContinueButton");
  if (_onContinue) return;
  engine::Host& host = engine::Host::Current();
  const ILevelingManager* leveling = host.Scenes().FindFirst<ILevelingManager>();
  // Without a leveling manager the default pipeline decides. It is static because the reference
  // below needs an object to bind to.
  static const LevelPipelineScriptable none;
  const LevelPipelineScriptable& pipeline = leveling ? leveling->GetLevelPipeline() : none;
  // Set before the scene change is requested, so a second press cannot request another.
  _onContinue = true;
  if (pipeline.ReloadSameScene) {
    if (GameManager* game = m_GameManager.Get()) game->ReloadScene(false);
  } else {
    host.Scenes().Load(AdvancedEntryLoader::GetScenePath(pipeline));
  }
}
