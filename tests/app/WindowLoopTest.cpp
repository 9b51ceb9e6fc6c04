// The window's loop through the app's life, on SDL's offscreen video and dummy audio drivers (the
// test skips where they cannot start): events are pushed into SDL's queue as a phone's system
// delivers them, the "will" and the "did" of each move both coming.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <span>

#include "app/WindowLoop.h"
#include "engine/audio/AudioOutput.h"
#include "engine/host/FrameDrawer.h"
#include "engine/platform/Window.h"
#include "support/HostFixture.h"

namespace {

using Turn = app::WindowLoop::Turn;
constexpr engine::Microseconds kFrameUs = 16'667;

// Counts the frames drawn, as the window's drawer would draw them.
struct CountingDrawer : engine::FrameDrawer {
  int drawn = 0;
  void DrawScene(const engine::LoadedScenes&) override { ++drawn; }
  void DrawOverlay(std::span<const engine::GuiDrawItem>, const engine::DebugOverlay&) override {}
};

void PushAppEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

class WindowLoopTest : public testing_support::HostFixture {
 protected:
  std::unique_ptr<engine::Window> window;
  engine::AudioOutput audio;
  CountingDrawer drawer;
  int pushes = 0;  // how often the script and the autoplayer were asked for their events

  // False where there is no offscreen window or no dummy sound device.
  bool Make() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    window = engine::Window::Create();
    const bool sound = audio.Open();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    MakeHost({});
    Host().SetFrameDrawer(&drawer);
    return window != nullptr && sound;
  }
  app::WindowLoop MakeLoop() {
    return app::WindowLoop(*window, Host(), audio, [this]() -> std::optional<std::string> {
      ++pushes;
      return std::nullopt;
    });
  }
  void TearDown() override {
    audio.Close();
    window.reset();
    HostFixture::TearDown();
  }
};

TEST_F(WindowLoopTest, AwayNothingIsSteppedOrHeardAndTheGameGoesOnWhereItWas) {
  if (!Make()) GTEST_SKIP() << "no offscreen window or dummy sound device here";
  app::WindowLoop loop = MakeLoop();
  const engine::Clock& clock = Host().Time();
  engine::PersistentStore& store = Host().Store();
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(loop.RunTurn(kFrameUs), Turn::Stepped);
  ASSERT_EQ(clock.FrameCount(), 3);
  ASSERT_EQ(drawer.drawn, 3);
  const engine::Microseconds before = clock.UnscaledTimeUs();

  store.SetInt("LEVEL_ID", 4);
  PushAppEvent(SDL_APP_WILLENTERBACKGROUND);
  PushAppEvent(SDL_APP_DIDENTERBACKGROUND);
  EXPECT_EQ(loop.RunTurn(kFrameUs), Turn::Away) << "the poll that sends it away steps nothing";
  EXPECT_FALSE(store.HasUnflushedChanges()) << "progress is saved as it goes";
  EXPECT_TRUE(audio.Paused());
  const int pushed = pushes;
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(loop.RunTurn(kFrameUs), Turn::Away);
  EXPECT_EQ(clock.FrameCount(), 3);
  EXPECT_EQ(drawer.drawn, 3) << "nothing is drawn while away";
  EXPECT_EQ(clock.UnscaledTimeUs(), before) << "the game's time stands still while away";
  EXPECT_EQ(pushes, pushed) << "the script and the autoplayer wait too";

  store.SetInt("LEVEL_ID", 5);
  PushAppEvent(SDL_APP_LOWMEMORY);
  EXPECT_EQ(loop.RunTurn(kFrameUs), Turn::Away);
  EXPECT_FALSE(store.HasUnflushedChanges());

  PushAppEvent(SDL_APP_WILLENTERFOREGROUND);
  PushAppEvent(SDL_APP_DIDENTERFOREGROUND);
  EXPECT_EQ(loop.RunTurn(kFrameUs), Turn::Away) << "back, from the next turn on";
  EXPECT_FALSE(audio.Paused());
  EXPECT_EQ(loop.RunTurn(kFrameUs), Turn::Stepped);
  EXPECT_EQ(clock.FrameCount(), 4);
  EXPECT_EQ(drawer.drawn, 4);
  EXPECT_EQ(clock.UnscaledTimeUs(), before + kFrameUs) << "the time away is no frame";
  EXPECT_EQ(store.GetInt("LEVEL_ID", 0), 5);

  store.SetInt("LEVEL_ID", 6);
  PushAppEvent(SDL_APP_TERMINATING);
  EXPECT_EQ(loop.RunTurn(kFrameUs), Turn::Quit);
  EXPECT_FALSE(store.HasUnflushedChanges()) << "the last moment to save";
  EXPECT_EQ(clock.FrameCount(), 4);
  EXPECT_EQ(loop.RunTurn(kFrameUs), Turn::Quit);
}

// Sent away and ended there, as a phone's system may do: the end still saves.
TEST_F(WindowLoopTest, TerminatedInTheBackgroundItQuitsAndSaves) {
  if (!Make()) GTEST_SKIP() << "no offscreen window or dummy sound device here";
  app::WindowLoop loop = MakeLoop();
  PushAppEvent(SDL_APP_DIDENTERBACKGROUND);
  EXPECT_EQ(loop.RunTurn(kFrameUs), Turn::Away);
  Host().Store().SetInt("LEVEL_ID", 7);
  PushAppEvent(SDL_APP_TERMINATING);
  EXPECT_EQ(loop.RunTurn(kFrameUs), Turn::Quit);
  EXPECT_FALSE(Host().Store().HasUnflushedChanges());
}

// A bad input script ends the run before the frame it was for is polled or stepped.
TEST_F(WindowLoopTest, AFailedPushEndsTheTurnUnstepped) {
  if (!Make()) GTEST_SKIP() << "no offscreen window or dummy sound device here";
  app::WindowLoop loop(*window, Host(), audio,
                       [] { return std::optional<std::string>("no object named \"Door\""); });
  EXPECT_EQ(loop.RunTurn(kFrameUs), Turn::Failed);
  EXPECT_EQ(loop.Error(), "no object named \"Door\"");
  EXPECT_EQ(Host().Time().FrameCount(), 0);
}

}  // namespace
