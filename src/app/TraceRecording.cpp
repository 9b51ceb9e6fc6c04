#include "app/TraceRecording.h"

#include <nlohmann/json.hpp>

#include "app/InputFeed.h"
#include "app/TraceWriter.h"
#include "core/GlobalStateManager.h"
#include "engine/anim/AudioEvents.h"
#include "engine/host/Host.h"

namespace app {

TraceRecording::TraceRecording(TraceWriter* trace) : m_Trace(trace) {
  if (!m_Trace) return;
  // Process-wide events outlive the run: their handlers are ended with this, or they would write
  // to a closed trace in the next run of the process.
  m_Sounds = engine::AudioEvents::OnPlay().Subscribe(
      [trace](const std::string& sound, float volume) { trace->Sound(sound, volume); });
  m_States = GlobalStateManager::OnAnyChange().Subscribe(
      [trace](GameState from, GameState to) { trace->State(from, to); });
}

TraceRecording::~TraceRecording() {
  if (!m_Trace) return;
  engine::AudioEvents::OnPlay().Unsubscribe(m_Sounds);
  GlobalStateManager::OnAnyChange().Unsubscribe(m_States);
}

void TraceRecording::Attach(engine::Host& host, InputFeed& feed) {
  TraceWriter* trace = m_Trace;
  if (!trace) return;
  trace->SetClock(&host.Time());
  host.Scenes().OnSceneLoading.Subscribe(
      [trace](const engine::BuildList::Entry& scene) { trace->SceneLoading(scene); });
  host.Store().Operations().Subscribe(
      [trace](const engine::StoreOperation& operation) { trace->Store(operation); });
  feed.SetObserver([trace](std::string_view source, const engine::InputEvent& event) {
    trace->Input(source, event);
  });
  engine::Services& services = host.Services();
  services.Analytics().OnEvent.Subscribe(
      [trace](const nlohmann::json& event) { trace->Analytics(event); });
  services.ProductAnalytics().OnEvent.Subscribe(
      [trace](const nlohmann::json& call) { trace->Product(call); });
  services.Haptics().OnPlay.Subscribe(
      [trace](engine::HapticPattern pattern) { trace->Haptic(pattern); });
}

void TraceRecording::Detach() {
  if (m_Trace) m_Trace->SetClock(nullptr);
}

}  // namespace app
