// SDL events into the engine's input and the host, through a window on the offscreen driver (the
// test skips where even that cannot be made). Events are pushed into SDL's queue as a display
// would deliver them.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "support/HostFixture.h"

namespace {

class WindowEventsTest : public testing_support::HostFixture {
 protected:
  std::unique_ptr<engine::Window> window;
  glm::ivec2 drawable{0, 0};

  bool MakeWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window = engine::Window::Create();
    unsetenv("SDL_VIDEODRIVER");
    if (window) drawable = window->DrawableSize();
    MakeHost({});
    return window != nullptr;
  }
  void TearDown() override {
    window.reset();
    HostFixture::TearDown();
  }

  static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  static void Key(SDL_Keycode key, int repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = static_cast<Uint8>(repeat);
    SDL_PushEvent(&e);
  }
  static void WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }
  // Drains SDL into the host's input and applies it, as the player's loop does before a frame.
  engine::InputState& Poll() {
    window->PollEvents(Host().Input(), Host());
    Host().Input().BeginFrame();
    return Host().Input();
  }
};

TEST_F(WindowEventsTest, MouseIsThePointerInScreenPixelsFromTheBottomLeft) {
  if (!MakeWindow()) GTEST_SKIP() << "no offscreen window here";
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  // SDL's own mouse made from a touch would count a tap twice.
  Mouse(SDL_MOUSEBUTTONUP, 10, 20, SDL_TOUCH_MOUSEID);
  const engine::InputState& in = Poll();
  EXPECT_TRUE(in.PointerPressedThisFrame());
  EXPECT_TRUE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), (glm::vec2{10.f, static_cast<float>(drawable.y - 20)}));
  Mouse(SDL_MOUSEBUTTONUP, 30, 40);
  EXPECT_TRUE(Poll().PointerReleasedThisFrame());
}

TEST_F(WindowEventsTest, FingersAreTouchesWithSmallIdsAndTheFirstDrivesThePointer) {
  if (!MakeWindow()) GTEST_SKIP() << "no offscreen window here";
  Finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f);
  const engine::InputState& in = Poll();
  ASSERT_EQ(in.Touches().size(), 2u);
  EXPECT_EQ(in.Touches()[0].fingerId, 1);
  EXPECT_EQ(in.Touches()[1].fingerId, 2);
  const glm::vec2 first{drawable.x * 0.5f, drawable.y * 0.75f};
  EXPECT_EQ(in.Touches()[0].position, first);
  EXPECT_TRUE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), first);
  // Lifting frees the slot: the next new finger reuses id 1. An unknown finger's lift is dropped.
  Finger(SDL_FINGERUP, 987654321, 0.5f, 0.25f);
  Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  EXPECT_TRUE(Poll().PointerReleasedThisFrame());
  Finger(SDL_FINGERDOWN, 555, 0.2f, 0.2f);
  const engine::Touch* reused = Poll().FindTouch(1);
  ASSERT_NE(reused, nullptr);
  EXPECT_EQ(reused->phase, engine::TouchPhase::Began);
}

TEST_F(WindowEventsTest, KeysByNameFocusAndQuitReachTheHost) {
  if (!MakeWindow()) GTEST_SKIP() << "no offscreen window here";
  for (SDL_Keycode k : {SDLK_a, SDLK_z, SDLK_SPACE, SDLK_ESCAPE, SDLK_RETURN, SDLK_BACKSPACE})
    Key(k);
  Key(SDLK_a, 1);  // held down: a repeat is no new press
  Key(SDLK_F5);    // not a key anyone here knows
  Key(SDLK_F1);    // the debug overlay's
  Key(SDLK_BACKQUOTE);
  Key(SDLK_LEFT);
  EXPECT_EQ(Poll().KeysDownThisFrame(),
            (std::vector<std::string>{"A", "Z", "Space", "Escape", "Return", "Backspace", "F1",
                                      "Backquote", "Left"}));

  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Poll();
  EXPECT_FALSE(Host().Focused());
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Poll();
  EXPECT_TRUE(Host().Focused());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Poll();
  EXPECT_TRUE(Host().HasQuit());
}

// A phone's life: each event as SDL delivers it, the "will" and "did" of a move both coming.
TEST_F(WindowEventsTest, BackgroundLowMemoryAndTerminatingSaveProgressAndPauseUntilBack) {
  if (!MakeWindow()) GTEST_SKIP() << "no offscreen window here";
  const auto app = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  };
  std::vector<bool> changes;
  Host().OnBackgroundChanged.Subscribe([&](bool away) { changes.push_back(away); });
  engine::PersistentStore& store = Host().Store();

  store.SetInt("LEVEL_ID", 4);
  app(SDL_APP_WILLENTERBACKGROUND);
  app(SDL_APP_DIDENTERBACKGROUND);
  Poll();
  EXPECT_TRUE(Host().InBackground());
  EXPECT_FALSE(store.HasUnflushedChanges());
  EXPECT_FALSE(Host().Focused()) << "the game pauses itself as it goes";

  app(SDL_APP_WILLENTERFOREGROUND);
  app(SDL_APP_DIDENTERFOREGROUND);
  Poll();
  EXPECT_FALSE(Host().InBackground());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_EQ(store.GetInt("LEVEL_ID", 0), 4);

  store.SetInt("LEVEL_ID", 5);
  app(SDL_APP_LOWMEMORY);
  Poll();
  EXPECT_FALSE(store.HasUnflushedChanges());
  EXPECT_FALSE(Host().HasQuit());

  store.SetInt("LEVEL_ID", 6);
  app(SDL_APP_TERMINATING);
  Poll();
  EXPECT_TRUE(Host().HasQuit());
  EXPECT_FALSE(store.HasUnflushedChanges());
}

TEST_F(WindowEventsTest, TextAndTheWheelReachTheInput) {
  if (!MakeWindow()) GTEST_SKIP() << "no offscreen window here";
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "4\xc3\xa9");  // "4é"
  SDL_PushEvent(&text);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1.5f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  SDL_PushEvent(&wheel);
  const engine::InputState& in = Poll();
  EXPECT_EQ(in.TextThisFrame(), "4\xc3\xa9");
  EXPECT_EQ(in.WheelThisFrame(), (glm::vec2{0.f, -1.5f}));
  EXPECT_EQ(Poll().WheelThisFrame(), glm::vec2{0.f});
}

// What the autoplayer pushes in the window comes back through the poll as a mouse's and a
// keyboard's events do, in whole window units, and the observer hears what reached the input.
TEST_F(WindowEventsTest, PushedEventsComeBackThroughThePoll) {
  if (!MakeWindow()) GTEST_SKIP() << "no offscreen window here";
  using P = engine::InputEvent::Type;
  std::vector<engine::InputEvent> heard;
  window->SetInputObserver([&](const engine::InputEvent& e) { heard.push_back(e); });
  const float top = static_cast<float>(drawable.y);
  window->PushEvent({P::PointerDown, {100.4f, top - 20.6f}, {}});
  window->PushEvent({P::PointerMove, {150.f, top - 30.f}, {}});
  engine::InputState& in = Poll();
  EXPECT_TRUE(in.PointerPressedThisFrame());
  EXPECT_TRUE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), (glm::vec2{150.f, top - 30.f}));
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].position, (glm::vec2{100.f, top - 21.f}));

  window->PushEvent({P::PointerUp, {150.f, top - 30.f}, {}});
  window->PushEvent({P::Key, {}, "Space"});
  window->PushEvent({P::Key, {}, "Q"});
  engine::LogCapture log;
  window->PushEvent({P::Key, {}, "F5"});  // no key the window knows: nothing is pushed
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No key named \"F5\" to press in the window"), 1u);
  Poll();
  EXPECT_TRUE(in.PointerReleasedThisFrame());
  EXPECT_EQ(in.KeysDownThisFrame(), (std::vector<std::string>{"Space", "Q"}));
  EXPECT_EQ(heard.size(), 5u);
}

TEST(WindowUnits, ScreenPixelsAreFlippedAndScaledByTheDrawable) {
  struct Case {
    glm::ivec2 window, drawable;
    glm::vec2 windowPoint, screenPoint;
  };
  const Case cases[] = {
      {{540, 960}, {540, 960}, {10.f, 20.f}, {10.f, 940.f}},
      {{540, 960}, {1080, 1920}, {10.f, 20.f}, {20.f, 1880.f}},  // high DPI
      {{540, 960}, {1080, 1920}, {540.f, 960.f}, {1080.f, 0.f}},
      {{0, 0}, {100, 100}, {10.f, 20.f}, {10.f, 80.f}},  // minimised: no scale
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::Window::WindowToScreen(c.windowPoint, c.window, c.drawable), c.screenPoint);
    EXPECT_EQ(engine::Window::ScreenToWindow(c.screenPoint, c.window, c.drawable), c.windowPoint);
  }
}

}  // namespace
