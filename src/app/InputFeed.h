// The one way the headless run feeds the game input: the input script and the autoplayer push
// pointer and key events here, which queues them on the host's InputState for the next frame's
// input step and tells an observer (the trace) what was pushed and by whom.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/InputState.h"

namespace app {

class InputFeed {
 public:
  using Observer = std::function<void(std::string_view source, const engine::InputEvent& event)>;

  explicit InputFeed(engine::InputState& input) : m_Input(&input) {}

  void SetObserver(Observer observer) { m_Observer = std::move(observer); }

  void Down(glm::vec2 position, std::string_view source);
  void Move(glm::vec2 position, std::string_view source);
  void Up(glm::vec2 position, std::string_view source);
  void Key(std::string key, std::string_view source);

  // Where the pointer is once everything pushed so far is applied (screen pixels): a release
  // with no position of its own happens here.
  glm::vec2 PointerPosition() const { return m_Position; }

 private:
  void Push(engine::InputEvent event, std::string_view source);

  engine::InputState* m_Input;
  Observer m_Observer;
  glm::vec2 m_Position{0.f};
};

}  // namespace app
