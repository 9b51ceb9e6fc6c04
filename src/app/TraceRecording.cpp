/*
 * Turns events of the game and engine into trace lines by subscribing small handlers that forward
 * to the TraceWriter. The subscriptions have two lifetimes: the constructor takes the process-wide
 * ones and the destructor ends them by their ids, while those made in Attach and TraceDoll belong
 * to the host and are never ended here. The order is construct, Attach, optionally TraceDoll,
 * Detach before the host goes, then destroy. With a null trace each of these steps does nothing.
 */
#include "app/TraceRecording.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/InputFeed.h"
#include "app/TraceWriter.h"
#include "core/GlobalStateManager.h"
#include "engine/anim/AudioEvents.h"
#include "engine/host/Host.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/body/BodyRef.h"
#include "gameplay/body/Hair.h"
#include "monetisation/AdsManagerBase.h"
#include "monetisation/IAPManager.h"

namespace app {

TraceRecording::TraceRecording(TraceWriter* trace) : m_Trace(trace) {
  if (!m_Trace) return;
  // Process-wide events outlive the run: their handlers are ended with this, or they would write
  // to a closed trace in the next run of the process.
  m_Sounds = engine::AudioEvents::OnPlay().Subscribe(
      [trace](const engine::SoundCall& call) { trace->Sound(call.name, call.volume, call.muted); });
  m_States = GlobalStateManager::OnAnyChange().Subscribe(
      [trace](GameState from, GameState to) { trace->State(from, to); });
  m_Ads = AdsManagerBase::OnAnyAd().Subscribe([trace](const AdsManagerBase::AdOperation& ad) {
    trace->Write("ads", {{"format", ad.format}, {"placement", ad.placement}, {"op", ad.op}});
  });
  m_Purchases =
      IAPManager::OnAnyPurchase().Subscribe([trace](const IAPManager::PurchaseOperation& p) {
        trace->Write(
            "purchase",
            {{"product", p.product}, {"op", p.op}, {"result", p.success ? "success" : "failure"}});
      });
}

// The ids were filled in only if there was a trace, so the same test guards their use.
TraceRecording::~TraceRecording() {
  if (!m_Trace) return;
  engine::AudioEvents::OnPlay().Unsubscribe(m_Sounds);
  GlobalStateManager::OnAnyChange().Unsubscribe(m_States);
  AdsManagerBase::OnAnyAd().Unsubscribe(m_Ads);
  IAPManager::OnAnyPurchase().Unsubscribe(m_Purchases);
}

void TraceRecording::Attach(engine::Host& host, InputFeed& feed) {
  TraceWriter* trace = m_Trace;
  if (!trace) return;
  // The clock is set before the host's events are wired, so their lines are stamped with this
  // host's frame and time.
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
  engine::Haptics& haptics = services.Haptics();
  // The mute state is read when a pattern plays, not when attaching, so a change of the setting in
  // mid-run shows in the trace.
  haptics.OnPlay.Subscribe([trace, &haptics](engine::HapticPattern pattern) {
    trace->Haptic(pattern, haptics.IsMuted());
  });
}

namespace {

// The doll's body parts are the bodies under its root that are not hair, by their scene names.
nlohmann::json DollParts(const BodyRef& body) {
  // Starts as an object so that a doll without matching parts gives {} and not null.
  nlohmann::json parts = nlohmann::json::object();
  for (const engine::SceneObject* part : body.Object().Children()) {
    if (!part->ActiveInHierarchy() || !part->GetComponent<engine::RigidBody>() ||
        part->GetComponent<Hair>())
      continue;
    const glm::vec3 p = part->GetTransform().Position();
    // Millimetres are finer than anything the checks look at, and keep the lines short.
    auto mm = [](float v) { return std::round(static_cast<double>(v) * 1e3) / 1e3; };
    // Keyed by name: of two parts with the same name, the later one's position stays.
    parts[part->Name()] = {mm(p.x), mm(p.y), mm(p.z)};
  }
  return parts;
}

}  // namespace

void TraceRecording::TraceDoll(engine::Host& host) {
  TraceWriter* trace = m_Trace;
  if (!trace) return;
  const engine::Clock& clock = host.Time();
  host.OnFrameEnded.Subscribe([trace, &clock] {
    if (clock.FrameCount() % 10 != 0) return;
    // The doll is looked up afresh each time, as it changes with the level; while there is none,
    // no line is written.
    if (const BodyRef* body = BodyRef::Instance()) trace->Doll(DollParts(*body));
  });
}

void TraceRecording::Detach() {
  // Only the clock is let go. The process-wide handlers stay subscribed until the destructor, so
  // sounds of the teardown still get their lines.
  if (m_Trace) m_Trace->SetClock(nullptr);
}

}  // namespace app
