// The desktop game's window: SDL2 with a GL context, portrait, resizable, high-DPI aware. It turns
// SDL's events into the engine's input events (and the autoplayer's back into SDL's) and paces the
// loop to the target frame rate itself (vsync alone does not pace every driver).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/InputState.h"
#include "engine/time/Clock.h"

namespace engine {

class Host;

struct WindowOptions {
  std::string title = "First Aid";
  glm::ivec2 size{540, 960};  // window units (points); the drawable may be larger on high DPI
  bool vsync = true;
};

class Window {
 public:
  // Null, with one error line, without a display or a GL 3.3 / GLES 3.0 context.
  static std::unique_ptr<Window> Create(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Pixels of the GL drawable: the game's screen size and the viewport.
  glm::ivec2 DrawableSize() const;

  // Drains SDL's queue into `input` (screen pixels, origin bottom left) and the host:
  //   mouse (not SDL's touch-made mouse)   pointer events
  //   fingers                              touch events, ids 1.. (InputState makes the first
  //                                        finger down the pointer while the mouse is not held)
  //   key down (not repeats)               Key "A".."Z", "Space", "Escape", "Return", "Backspace",
  //                                        and for the debug overlay "F1", "Backquote", "Tab",
  //                                        "Delete", "Left", "Right", "Up", "Down", "Home", "End"
  //   text typed                           Text (UTF-8)
  //   mouse wheel                          Wheel (notches; y away from the user)
  //   focus lost / gained                  host.SetFocused(false / true)
  //   quit (window closed), terminating    host.Quit()
  //   will / did enter background          host.EnterBackground()
  //   will / did enter foreground          host.EnterForeground() (the time away is no frame)
  //   low memory                           host.LowMemory()
  void PollEvents(InputState& input, Host& host);

  // Told of every pointer, key, text and wheel event PollEvents passes on (touches are not
  // told), as it passes it on: what reached the game from the window, whoever made it.
  using InputObserver = std::function<void(const InputEvent& event)>;
  void SetInputObserver(InputObserver observer) { m_Observer = std::move(observer); }

  // Puts a pointer or key event into SDL's own queue as the left mouse button or the keyboard
  // would deliver it, so that the next PollEvents reads it like any other: a press, move or
  // release at its screen position (window units, y down, whole units, for SDL); a key as a
  // press and a release. Text and wheel events are not pushed (a warning).
  void PushEvent(const InputEvent& event);

  // Window units (y down) and screen pixels (y up) of a window `windowSize` units large whose
  // drawable is `drawableSize` pixels: high-DPI drawables have more pixels than units.
  static glm::vec2 WindowToScreen(glm::vec2 at, glm::ivec2 windowSize, glm::ivec2 drawableSize);
  static glm::vec2 ScreenToWindow(glm::vec2 at, glm::ivec2 windowSize, glm::ivec2 drawableSize);

  // Binds the window's framebuffer and viewport for drawing.
  void BindForDrawing();
  void Present();

  // Sleeps until one frame at `fps` has passed since the last call, and returns the real time
  // since then in microseconds (clamped to 0.1 s so a stall does not become one huge step).
  Microseconds WaitForNextFrame(int fps);

 private:
  Window() = default;
  glm::ivec2 WindowSize() const;
  glm::vec2 ToScreen(float windowX, float windowY) const;

  void* m_Window = nullptr;   // SDL_Window*
  void* m_Context = nullptr;  // SDL_GLContext
  int FingerSlot(std::int64_t sdlFinger, bool down);

  std::array<std::int64_t, 10> m_Fingers{};  // SDL finger id per slot, or a free mark
  std::uint64_t m_LastFrameTicks = 0;
  InputObserver m_Observer;
  // The mouse as the pushed events left it, for the motion events' button state and steps.
  glm::ivec2 m_PushedMouse{0, 0};
  bool m_PushedButtonHeld = false;
};

}  // namespace engine
