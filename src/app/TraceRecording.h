// What a run's trace records, wired up the same way for `firstaid run` and `firstaid play`: the
// process-wide sounds, game states, ads and purchases for as long as this lives, and once attached
// to the host its clock, scene loads, store operations, services and the input feed.
#pragma once

#include "engine/event/Event.h"

namespace engine {
class Host;
}

namespace app {

class InputFeed;
class TraceWriter;

class TraceRecording {
 public:
  // `trace` may be null: nothing is recorded. Make it before the host, so that the sounds of the
  // host's teardown are traced too, and keep the trace alive for as long as this lives.
  explicit TraceRecording(TraceWriter* trace);
  ~TraceRecording();
  TraceRecording(const TraceRecording&) = delete;
  TraceRecording& operator=(const TraceRecording&) = delete;

  // The host's events go with the host; `feed` must outlive every push into it.
  void Attach(engine::Host& host, InputFeed& feed);
  // After Attach: every 10th frame, where each body part of the doll of the loaded level is.
  void TraceDoll(engine::Host& host);
  // Before the host is destroyed: later lines keep the last frame and time.
  void Detach();

 private:
  TraceWriter* m_Trace;
  engine::SubscriptionId m_Sounds{};
  engine::SubscriptionId m_States{};
  engine::SubscriptionId m_Ads{};
  engine::SubscriptionId m_Purchases{};
};

}  // namespace app
