// A loaded scene with two components that own calls and routines, and a frame that runs the
// host's call and routine steps and its end of frame in the host's order.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/scene/LoadedScenes.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineRunner.h"
#include "engine/schedule/ScheduledCalls.h"
#include "engine/time/Clock.h"

namespace schedule_test {

// Runs an action when destroyed: a local of a routine shows when its frame is freed.
class ScopeExit {
 public:
  explicit ScopeExit(std::function<void()> action) : m_Action(std::move(action)) {}
  ~ScopeExit() { m_Action(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  std::function<void()> m_Action;
};

class Medic : public engine::Component {
 public:
  // The game's idiom: a member routine looping on a timed wait. Its last local reads the owner,
  // so a frame outliving its owner shows up under the address sanitizer.
  engine::Routine Pulse(double everySeconds, int* pulses, std::string* ownerAtExit) {
    ScopeExit atExit([this, ownerAtExit] { *ownerAtExit = Name(); });
    for (;;) {
      ++*pulses;
      co_await engine::WaitSeconds(everySeconds);
    }
  }
};

class ScheduleTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.1;  // seconds

  ScheduleTest() {
    scenes.Builds().Add("scenes/test/Ward.scene", [this](engine::Scene& s) {
      medic = &s.CreateObject("Medic").AddComponent<Medic>();
      other = &s.CreateObject("Other").AddComponent<Medic>();
    });
    scenes.OnComponentDestroying.Subscribe([this](engine::Component& c) {
      calls.Drop(c);
      routines.Drop(c);
    });
    scenes.LoadNow(0);
  }

  // One frame lasting `seconds` of unscaled time. `duringFrame` runs where per-frame callbacks
  // do: after the clocks, before the call step.
  void StepFrame(double seconds = kFrame, const std::function<void()>& duringFrame = nullptr) {
    clock.BeginFrame(engine::ToMicroseconds(seconds));
    if (duringFrame) duringFrame();
    calls.RunDue(clock);
    routines.Tick(clock);
    scenes.EndFrame();
  }
  void StepFrames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i)
      StepFrame(seconds);
  }

  engine::Clock clock;
  engine::ScheduledCalls calls{clock};
  engine::RoutineRunner routines{clock};
  engine::LoadedScenes scenes;  // last: unloads first, while calls and routines still exist
  Medic* medic = nullptr;
  Medic* other = nullptr;
};

}  // namespace schedule_test
