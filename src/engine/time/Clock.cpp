/*
 * Turns each frame's unscaled length into scaled time, running totals and owed physics steps;
 * BeginFrame advances the state that the accessors report until the next frame.
 */
#include "engine/time/Clock.h"

#include <cmath>

namespace engine {
namespace {

// A frame longer than this (a stall, a debugger) is not caught up step by step.
constexpr int kMaxPhysicsStepsPerFrame = 8;

}  // namespace

Microseconds ToMicroseconds(double seconds) {
  return std::llround(seconds * 1e6);
}

float Clock::DeltaTime() const {
  return static_cast<float>(ToSeconds(m_InPhysicsStep ? m_FixedDeltaUs : m_DeltaUs));
}

void Clock::SetFixedDeltaTime(float seconds) {
  const Microseconds us = ToMicroseconds(seconds);
  // Stays at least 1 because BeginFrame divides by it.
  m_FixedDeltaUs = us > 0 ? us : 1;
}

int Clock::BeginFrame(Microseconds unscaledUs) {
  if (unscaledUs < 0) unscaledUs = 0;
  ++m_FrameCount;
  m_UnscaledDeltaUs = unscaledUs;
  m_DeltaUs = std::llround(static_cast<double>(unscaledUs) * m_TimeScale);
  m_TimeUs += m_DeltaUs;
  m_UnscaledTimeUs += m_UnscaledDeltaUs;

  m_PhysicsDebtUs += m_DeltaUs;
  int steps = static_cast<int>(m_PhysicsDebtUs / m_FixedDeltaUs);
  // Removes every whole step before the cap: 500000 us at 20000 owes 25, returns 8 and forgets 17.
  m_PhysicsDebtUs -= static_cast<Microseconds>(steps) * m_FixedDeltaUs;
  if (steps > kMaxPhysicsStepsPerFrame) steps = kMaxPhysicsStepsPerFrame;
  return steps;
}

}  // namespace engine
