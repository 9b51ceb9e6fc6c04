// The order of one host frame (its drawing included), and what stops with a component or waits
// while time stands still.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/host/FrameDrawer.h"
#include "engine/host/Host.h"
#include "support/HostFixture.h"
#include "support/Recorder.h"

namespace {

using engine::Scene;
using testing_support::Journal;
using testing_support::Recorder;

// Writes every step it takes part in, including its scheduled call and its routine.
class Stepper : public Recorder {
 public:
  Stepper(Journal& journal, bool destroyItself)
      : Recorder(journal, "s"), m_Journal(&journal), m_DestroyItself(destroyItself) {}

 protected:
  void OnFirstFrame() override {
    Recorder::OnFirstFrame();
    engine::Schedule(*this, "Tick", 0.0, [this] { m_Journal->push_back("s.call"); });
    engine::StartRoutine(*this, Loop());
  }
  void OnFrame() override {
    Recorder::OnFrame();
    if (m_DestroyItself) engine::Destroy(Object());
  }
  void OnDebugGui() override {
    m_Journal->push_back("s.gui");
    engine::DebugGui::Current()->Label({0.f, 0.f, 100.f, 20.f}, "s");
  }

 private:
  engine::Routine Loop() {
    for (;;) {
      co_await engine::NextFrame();
      m_Journal->push_back("s.routine");
    }
  }

  Journal* m_Journal;
  bool m_DestroyItself;
};

// Writes when the host has it draw, and how many overlay items it was given.
class Drawer : public engine::FrameDrawer {
 public:
  explicit Drawer(Journal& journal) : m_Journal(&journal) {}
  void DrawScene(const engine::LoadedScenes&) override { m_Journal->push_back("draw.scene"); }
  void DrawOverlay(std::span<const engine::GuiDrawItem> items,
                   const engine::DebugOverlay&) override {
    m_Journal->push_back("draw.overlay " + std::to_string(items.size()));
  }

 private:
  Journal* m_Journal;
};

class FrameOrder : public testing_support::HostFixture {
 protected:
  Journal journal;  // outlives the host, whose teardown still writes to it
};

TEST_F(FrameOrder, OneFrameRunsItsStepsInOrder) {
  engine::BuildList list;
  list.Add("scenes/test/Frame.scene",
           [&](Scene& s) { s.CreateObject("S").AddComponent<Stepper>(journal, false); });
  frameSeconds = 0.02;  // one physics step a frame
  Drawer drawer(journal);
  MakeHost(std::move(list)).Start(0);
  Host().SetFrameDrawer(&drawer);
  journal.clear();

  StepFrames(1);
  // No physics before the first frame; the call is due at once; the routine waits a frame. The
  // frame is drawn before the debug-GUI pass, and that pass's overlay (not the last one's) after.
  EXPECT_EQ(journal, (Journal{"s.first", "s.frame", "s.call", "s.after", "draw.scene", "s.gui",
                              "draw.overlay 1"}));
  journal.clear();
  StepFrames(1);
  EXPECT_EQ(journal, (Journal{"s.physics", "s.frame", "s.routine", "s.after", "draw.scene", "s.gui",
                              "draw.overlay 1"}));
  Host().SetFrameDrawer(nullptr);
}

TEST_F(FrameOrder, CallsAndRoutinesStopWithTheirOwner) {
  engine::BuildList list;
  list.Add("scenes/test/Doomed.scene",
           [&](Scene& s) { s.CreateObject("S").AddComponent<Stepper>(journal, true); });
  MakeHost(std::move(list)).Start(0);
  StepFrames(1);  // schedules, starts the routine, then is destroyed at the end of the frame
  EXPECT_EQ(Host().Routines().Count(), 0u);
  journal.clear();
  StepFrames(5);
  EXPECT_TRUE(journal.empty());
}

// Counts what moves on while the game stands still.
class Paused : public engine::Component {
 public:
  int frames = 0, physics = 0, scaledCalls = 0, unscaledWakes = 0;
  float lastDelta = -1.f;

 protected:
  void OnFirstFrame() override {
    engine::Host::Current().Time().SetTimeScale(0.f);
    engine::Schedule(*this, "Scaled", 0.5, [this] { ++scaledCalls; });
    engine::StartRoutine(*this, Unscaled());
  }
  void OnFrame() override {
    ++frames;
    lastDelta = engine::Time().DeltaTime();
  }
  void OnPhysicsStep() override { ++physics; }

 private:
  engine::Routine Unscaled() {
    for (;;) {
      co_await engine::WaitUnscaledSeconds(0.5);
      ++unscaledWakes;
    }
  }
};

TEST_F(FrameOrder, AtTimeScaleZeroOnlyUnscaledTimeMovesOn) {
  Paused* paused = nullptr;
  engine::BuildList list;
  list.Add("scenes/test/Paused.scene",
           [&](Scene& s) { paused = &s.CreateObject("P").AddComponent<Paused>(); });
  frameSeconds = 0.1;
  MakeHost(std::move(list)).Start(0);
  StepSeconds(2.0);
  EXPECT_EQ(paused->frames, 20);
  EXPECT_EQ(paused->lastDelta, 0.f);
  EXPECT_EQ(paused->physics, 0);
  EXPECT_EQ(paused->scaledCalls, 0);
  EXPECT_EQ(paused->unscaledWakes, 3);  // started in frame 1: wakes at frames 6, 11 and 16
  Host().Time().SetTimeScale(1.f);
  StepSeconds(0.5);
  EXPECT_EQ(paused->scaledCalls, 1);
  EXPECT_GT(paused->physics, 0);
}

TEST_F(FrameOrder, TheStoreIsFlushedAtItsFlushPoints) {
  engine::BuildList list;
  list.Add("scenes/test/A.scene", nullptr);
  list.Add("scenes/test/B.scene", nullptr);
  MakeHost(std::move(list)).Start(0);
  engine::PersistentStore& store = Host().Store();

  store.SetInt("a", 1);
  StepSeconds(0.5);
  EXPECT_TRUE(store.HasUnflushedChanges());
  StepSeconds(0.6);
  EXPECT_FALSE(store.HasUnflushedChanges());  // within a second of the write

  store.SetInt("b", 2);
  Host().Scenes().Load(1);
  StepFrames(1);
  EXPECT_FALSE(store.HasUnflushedChanges());  // the load took effect

  store.SetInt("c", 3);
  Host().SetFocused(false);
  EXPECT_FALSE(store.HasUnflushedChanges());

  store.SetInt("d", 4);
  Host().Quit();
  EXPECT_FALSE(store.HasUnflushedChanges());
}

}  // namespace
