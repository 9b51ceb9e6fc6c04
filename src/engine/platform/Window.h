// The desktop game's window: SDL2 with a GL context, portrait, resizable, high-DPI aware. It turns
// SDL's events into the engine's input events and paces the loop to the target frame rate itself
// (vsync alone does not pace every driver).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/time/Clock.h"

namespace engine {

class Host;
class InputState;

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
  //   quit (window closed)                 host.Quit()
  void PollEvents(InputState& input, Host& host);

  // Binds the window's framebuffer and viewport for drawing.
  void BindForDrawing();
  void Present();

  // Sleeps until one frame at `fps` has passed since the last call, and returns the real time
  // since then in microseconds (clamped to 0.1 s so a stall does not become one huge step).
  Microseconds WaitForNextFrame(int fps);

 private:
  Window() = default;
  glm::vec2 ToScreen(float windowX, float windowY) const;

  void* m_Window = nullptr;   // SDL_Window*
  void* m_Context = nullptr;  // SDL_GLContext
  int FingerSlot(std::int64_t sdlFinger, bool down);

  std::array<std::int64_t, 10> m_Fingers{};  // SDL finger id per slot, or a free mark
  std::uint64_t m_LastFrameTicks = 0;
};

}  // namespace engine
