// SDL event translation and frame pacing for the windowed game.
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/host/Host.h"
#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/platform/GlContextRequest.h"
#include "engine/render/GlApi.h"

namespace engine {
namespace {

// The engine's key names; null for keys the game does not use.
const char* KeyName(SDL_Keycode key) {
  static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                         "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                         "S", "T", "U", "V", "W", "X", "Y", "Z"};
  if (key >= SDLK_a && key <= SDLK_z) return kLetters[key - SDLK_a];
  switch (key) {
    case SDLK_SPACE:
      return "Space";
    case SDLK_ESCAPE:
      return "Escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "Return";
    case SDLK_BACKSPACE:
      return "Backspace";
    // The debug overlay's toggle and the keys its text boxes edit with.
    case SDLK_F1:
      return "F1";
    case SDLK_BACKQUOTE:
      return "Backquote";
    case SDLK_TAB:
      return "Tab";
    case SDLK_DELETE:
      return "Delete";
    case SDLK_LEFT:
      return "Left";
    case SDLK_RIGHT:
      return "Right";
    case SDLK_UP:
      return "Up";
    case SDLK_DOWN:
      return "Down";
    case SDLK_HOME:
      return "Home";
    case SDLK_END:
      return "End";
    default:
      return nullptr;
  }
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

// Window units (y down) to screen pixels (y up) through the drawable / window scale.
glm::vec2 Window::ToScreen(float windowX, float windowY) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(m_Window), &ww, &wh);
  const glm::ivec2 drawable = DrawableSize();
  const glm::vec2 scale =
      ww > 0 && wh > 0 ? glm::vec2(drawable) / glm::vec2(ww, wh) : glm::vec2(1.f);
  return {windowX * scale.x, static_cast<float>(drawable.y) - windowY * scale.y};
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
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        host.Quit();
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
        input.Push(
            InputEvent{e.type == SDL_MOUSEBUTTONDOWN ? P::PointerDown : P::PointerUp,
                       ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                       {}});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.Push(
            InputEvent{P::PointerMove,
                       ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                       {}});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(static_cast<SDL_Window*>(m_Window), &ww, &wh);
        // Finger positions are 0..1 of the window.
        const glm::vec2 p =
            ToScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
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
          input.Push(InputEvent{P::Key, {}, name});
        }
        break;
      case SDL_TEXTINPUT:
        input.Push(InputEvent{P::Text, {}, e.text.text});
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        input.Push(
            InputEvent{P::Wheel, {}, {}, flip * glm::vec2(e.wheel.preciseX, e.wheel.preciseY)});
        break;
      }
      default:
        break;
    }
  }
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
