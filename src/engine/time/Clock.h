// The host's clocks. Unscaled time is what passed (measured, or the fixed headless step); scaled
// time is unscaled time multiplied by the time scale. Totals are kept in whole microseconds so that
// long runs do not drift and equal inputs give equal times.
//
// Inside a physics step, DeltaTime() is the fixed step, so per-step code can use it as it would in
// a frame.
#pragma once

#include <cstdint>

namespace engine {

using Microseconds = std::int64_t;

Microseconds ToMicroseconds(double seconds);
inline double ToSeconds(Microseconds us) {
  return static_cast<double>(us) * 1e-6;
}

class Clock {
 public:
  // Seconds of scaled time in this frame (the fixed step inside a physics step).
  float DeltaTime() const;
  float UnscaledDeltaTime() const { return static_cast<float>(ToSeconds(m_UnscaledDeltaUs)); }
  // Scaled and unscaled seconds since start-up, this frame included.
  double Time() const { return ToSeconds(m_TimeUs); }
  double UnscaledTime() const { return ToSeconds(m_UnscaledTimeUs); }
  // Scaled seconds since the active scene was loaded.
  double TimeSinceSceneLoad() const { return ToSeconds(m_TimeUs - m_SceneLoadTimeUs); }
  // Frames begun since start-up; the first frame is frame 1.
  std::int64_t FrameCount() const { return m_FrameCount; }

  float TimeScale() const { return m_TimeScale; }
  // Negative scales are treated as 0.
  void SetTimeScale(float scale) { m_TimeScale = scale > 0.f ? scale : 0.f; }

  float FixedDeltaTime() const { return static_cast<float>(ToSeconds(m_FixedDeltaUs)); }
  void SetFixedDeltaTime(float seconds);

  // Frames per second the windowed loop aims for; 0 or less means as fast as the display allows.
  int TargetFrameRate() const { return m_TargetFrameRate; }
  void SetTargetFrameRate(int fps) { m_TargetFrameRate = fps; }

  Microseconds DeltaUs() const { return m_DeltaUs; }
  Microseconds UnscaledDeltaUs() const { return m_UnscaledDeltaUs; }
  Microseconds TimeUs() const { return m_TimeUs; }
  Microseconds UnscaledTimeUs() const { return m_UnscaledTimeUs; }
  Microseconds FixedDeltaUs() const { return m_FixedDeltaUs; }

  // --- driven by the host's frame ---
  // Starts a frame that lasted `unscaledUs`; returns how many physics steps it owes.
  int BeginFrame(Microseconds unscaledUs);
  void SetInPhysicsStep(bool inStep) { m_InPhysicsStep = inStep; }
  void MarkSceneLoaded() { m_SceneLoadTimeUs = m_TimeUs; }

 private:
  Microseconds m_DeltaUs = 0;
  Microseconds m_UnscaledDeltaUs = 0;
  Microseconds m_TimeUs = 0;
  Microseconds m_UnscaledTimeUs = 0;
  Microseconds m_SceneLoadTimeUs = 0;
  Microseconds m_FixedDeltaUs = 20000;
  Microseconds m_PhysicsDebtUs = 0;
  std::int64_t m_FrameCount = 0;
  float m_TimeScale = 1.f;
  int m_TargetFrameRate = 60;
  bool m_InPhysicsStep = false;
};

}  // namespace engine
