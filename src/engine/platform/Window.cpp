// SDL event translation and frame pacing for the windowed game.
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/host/Host.h"
#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/platform/GlContextRequest.h"
#include "engine/render/GlApi.h"

namespace engine {
namespace {

// The keys the game knows besides the letters, by the engine's names. The first entry of a name
// is the key a pushed event of that name presses. Input scripts are checked against the same
// names in engine/input/KeyNames.cpp: keep the two in step.
struct NamedKey {
  SDL_Keycode key;
  const char* name;
};
constexpr NamedKey kNamedKeys[] = {
    {SDLK_SPACE, "Space"},
    {SDLK_ESCAPE, "Escape"},
    {SDLK_RETURN, "Return"},
    {SDLK_KP_ENTER, "Return"},
    {SDLK_BACKSPACE, "Backspace"},
    // The debug overlay's toggle and the keys its text boxes edit with.
    {SDLK_F1, "F1"},
    {SDLK_BACKQUOTE, "Backquote"},
    {SDLK_TAB, "Tab"},
    {SDLK_DELETE, "Delete"},
    {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},
    {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},
    {SDLK_HOME, "Home"},
    {SDLK_END, "End"},
};

// The engine's key names; null for keys the game does not use.
const char* KeyName(SDL_Keycode key) {
  static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                         "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                         "S", "T", "U", "V", "W", "X", "Y", "Z"};
  if (key >= SDLK_a && key <= SDLK_z) return kLetters[key - SDLK_a];
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) return named.name;
  }
  return nullptr;
}

// The key of an engine key name; SDLK_UNKNOWN for a name the game does not use.
SDL_Keycode KeyCode(std::string_view name) {
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return SDLK_a + (name[0] - 'A');
  for (const NamedKey& named : kNamedKeys) {
    if (name == named.name) return named.key;
  }
  return SDLK_UNKNOWN;
}

glm::vec2 Scale(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  return windowSize.x > 0 && windowSize.y > 0 ? glm::vec2(drawableSize) / glm::vec2(windowSize)
                                              : glm::vec2(1.f);
}

constexpr Microseconds kMaxStepUs = 100'000;
constexpr std::int64_t kFreeSlot = INT64_MIN;

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
  std::unique_ptr<Window> w(new Window());
  const auto fail = [](const std::string& why) {
    Log::Error("No window: " + why);
    return std::unique_ptr<Window>();
  };
  std::string error;
  if (!platform_detail::InitVideo(error)) return fail(error);
  // With no display SDL may fall back to a driver that shows nothing; a window nobody sees is no
  // window, unless that driver was asked for (tests drive the window offscreen).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    return fail("no display (SDL found only its " + driver + " video driver)");
  }
  w->m_Window = SDL_CreateWindow(
      options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
      options.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->m_Window) return fail(SDL_GetError());
  w->m_Context = platform_detail::CreateGlContext(w->m_Window, error);
  if (!w->m_Context) return fail(error);
  // Adaptive vsync first, plain vsync second; without either the pacing below still holds.
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  w->m_LastFrameTicks = SDL_GetPerformanceCounter();
  w->m_Fingers.fill(kFreeSlot);
  return w;
}

Window::~Window() {
  if (m_Context) SDL_GL_DeleteContext(m_Context);
  if (m_Window) SDL_DestroyWindow(static_cast<SDL_Window*>(m_Window));
}

glm::ivec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_Window), &w, &h);
  return {w, h};
}

glm::vec2 Window::WindowToScreen(glm::vec2 at, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  const glm::vec2 scale = Scale(windowSize, drawableSize);
  return {at.x * scale.x, static_cast<float>(drawableSize.y) - at.y * scale.y};
}

glm::vec2 Window::ScreenToWindow(glm::vec2 at, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  const glm::vec2 scale = Scale(windowSize, drawableSize);
  return {at.x / scale.x, (static_cast<float>(drawableSize.y) - at.y) / scale.y};
}

glm::ivec2 Window::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(m_Window), &w, &h);
  return {w, h};
}

glm::vec2 Window::ToScreen(float windowX, float windowY) const {
  return WindowToScreen({windowX, windowY}, WindowSize(), DrawableSize());
}

// SDL finger ids are arbitrary 64-bit numbers; the game's are 1.. (0 is the mouse's touch).
int Window::FingerSlot(std::int64_t sdlFinger, bool down) {
  for (std::size_t i = 0; i < m_Fingers.size(); ++i) {
    if (m_Fingers[i] == sdlFinger) return static_cast<int>(i) + 1;
  }
  if (!down) return -1;
  for (std::size_t i = 0; i < m_Fingers.size(); ++i) {
    if (m_Fingers[i] == kFreeSlot) {
      m_Fingers[i] = sdlFinger;
      return static_cast<int>(i) + 1;
    }
  }
  return -1;
}

void Window::PollEvents(InputState& input, Host& host) {
  using P = InputEvent::Type;
  using T = TouchEvent::Type;
  const auto pass = [&](InputEvent event) {
    if (m_Observer) m_Observer(event);
    input.Push(std::move(event));
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        host.Quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        host.EnterBackground();
        break;
      case SDL_APP_WILLENTERFOREGROUND:
      case SDL_APP_DIDENTERFOREGROUND:
        // The time away is not a frame: the first frame back is as long as any other.
        if (host.InBackground()) m_LastFrameTicks = SDL_GetPerformanceCounter();
        host.EnterForeground();
        break;
      case SDL_APP_LOWMEMORY:
        host.LowMemory();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) host.SetFocused(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) host.SetFocused(true);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) host.SetScreenSize(DrawableSize());
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL's mouse made from touches is off (see InitVideo) but still marked: skip it anyway.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        pass(InputEvent{e.type == SDL_MOUSEBUTTONDOWN ? P::PointerDown : P::PointerUp,
                        ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                        {}});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        pass(InputEvent{P::PointerMove,
                        ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                        {}});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are 0..1 of the window.
        const glm::vec2 window(WindowSize());
        const glm::vec2 p = ToScreen(e.tfinger.x * window.x, e.tfinger.y * window.y);
        const T type = e.type == SDL_FINGERDOWN ? T::Down
                       : e.type == SDL_FINGERUP ? T::Up
                                                : T::Move;
        const int id = FingerSlot(static_cast<std::int64_t>(e.tfinger.fingerId), type == T::Down);
        if (id < 0) break;  // more fingers than slots, or a finger we never saw go down
        // InputState makes the first finger the pointer while the mouse is not held.
        input.Push(TouchEvent{type, id, p});
        if (type == T::Up) m_Fingers[static_cast<std::size_t>(id - 1)] = kFreeSlot;
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.repeat != 0) break;
        if (const char* name = KeyName(e.key.keysym.sym)) {
          pass(InputEvent{P::Key, {}, name});
        }
        break;
      case SDL_TEXTINPUT:
        pass(InputEvent{P::Text, {}, e.text.text});
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        pass(InputEvent{P::Wheel, {}, {}, flip * glm::vec2(e.wheel.preciseX, e.wheel.preciseY)});
        break;
      }
      default:
        break;
    }
  }
}

void Window::PushEvent(const InputEvent& event) {
  using P = InputEvent::Type;
  auto* window = static_cast<SDL_Window*>(m_Window);
  SDL_Event e{};
  switch (event.type) {
    case P::PointerDown:
    case P::PointerUp:
    case P::PointerMove: {
      // SDL's mouse events are in whole window units: on a high-DPI window a pushed position
      // lands on the nearest unit, as a physical mouse's does.
      const glm::vec2 at = ScreenToWindow(event.position, WindowSize(), DrawableSize());
      const auto x = static_cast<Sint32>(std::lround(at.x));
      const auto y = static_cast<Sint32>(std::lround(at.y));
      if (event.type == P::PointerMove) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.which = 0;
        e.motion.state = m_PushedButtonHeld ? SDL_BUTTON_LMASK : 0;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = x - m_PushedMouse.x;
        e.motion.yrel = y - m_PushedMouse.y;
      } else {
        const bool down = event.type == P::PointerDown;
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        m_PushedButtonHeld = down;
      }
      m_PushedMouse = {x, y};
      break;
    }
    case P::Key: {
      const SDL_Keycode key = KeyCode(event.key);
      if (key == SDLK_UNKNOWN) {
        Log::Warning("No key named \"" + event.key + "\" to press in the window");
        return;
      }
      // A press and its release, as a quick stroke of the key.
      e.type = SDL_KEYDOWN;
      e.key.windowID = SDL_GetWindowID(window);
      e.key.state = SDL_PRESSED;
      e.key.keysym.sym = key;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
      if (SDL_PushEvent(&e) < 0) Log::Warning(std::string("SDL_PushEvent: ") + SDL_GetError());
      e.type = SDL_KEYUP;
      e.key.state = SDL_RELEASED;
      break;
    }
    case P::Text:
    case P::Wheel:
      // Nothing that plays the game types or scrolls.
      Log::Warning("Only pointer and key events are pushed into the window");
      return;
  }
  if (SDL_PushEvent(&e) < 0) Log::Warning(std::string("SDL_PushEvent: ") + SDL_GetError());
}

void Window::BindForDrawing() {
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_Window), m_Context);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  const glm::ivec2 size = DrawableSize();
  gl::Viewport(0, 0, size.x, size.y);
}

void Window::Present() {
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_Window));
}

Microseconds Window::WaitForNextFrame(int fps) {
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const std::uint64_t period = fps > 0 ? frequency / static_cast<std::uint64_t>(fps) : 0;
  const std::uint64_t due = m_LastFrameTicks + period;
  std::uint64_t now = SDL_GetPerformanceCounter();
  // Sleep most of the wait, then spin the last millisecond: SDL_Delay can oversleep by one.
  while (now < due) {
    const std::uint64_t leftMs = (due - now) * 1000 / frequency;
    if (leftMs > 1) SDL_Delay(static_cast<Uint32>(leftMs - 1));
    now = SDL_GetPerformanceCounter();
  }
  const auto elapsed = static_cast<Microseconds>((now - m_LastFrameTicks) * 1'000'000 / frequency);
  m_LastFrameTicks = now;
  return std::clamp<Microseconds>(elapsed, 0, kMaxStepUs);
}

}  // namespace engine
