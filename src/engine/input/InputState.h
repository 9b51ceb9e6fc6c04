// What the player did this frame: the primary pointer (mouse or first touch) and the keys that went
// down. The platform, the input script and the autoplayer all feed it the same way: they push
// events, and the host applies them at the start of the next frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, Key };
  Type type;
  glm::vec2 position{0.f};  // screen pixels, origin at the bottom left
  std::string key;          // for Key: "A", "Space", "Escape", ...
};

class InputState {
 public:
  // Queued for the next frame's input step.
  void Push(InputEvent event) { m_Queued.push_back(std::move(event)); }
  // The input step: forgets last frame's edges and applies the queued events in order. A press
  // and a release in the same frame both count.
  void BeginFrame();

  glm::vec2 PointerPosition() const { return m_Position; }
  bool PointerHeld() const { return m_Held; }
  bool PointerPressedThisFrame() const { return m_Pressed; }
  bool PointerReleasedThisFrame() const { return m_Released; }
  bool KeyDownThisFrame(std::string_view key) const;

 private:
  std::vector<InputEvent> m_Queued;
  std::vector<InputEvent> m_Applying;
  std::vector<std::string> m_KeysDown;
  glm::vec2 m_Position{0.f};
  bool m_Held = false;
  bool m_Pressed = false;
  bool m_Released = false;
};

}  // namespace engine
