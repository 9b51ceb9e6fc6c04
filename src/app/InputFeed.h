// The one way the input script and the autoplayer feed the game input: they push pointer and key
// events here, which hands them to a sink and tells an observer (the trace) what was pushed and by
// whom. Headless, the sink is the host's InputState (queued for the next frame's input step); in
// the window it is the window's SDL event queue (Window::PushEvent), so that what they do reaches
// the game through the same path as a physical mouse's events, and nothing else does.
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
  using Sink = std::function<void(engine::InputEvent event)>;

  // Queues every event on `input`, which must outlive the feed.
  explicit InputFeed(engine::InputState& input);
  // Hands every event to `sink`.
  explicit InputFeed(Sink sink) : m_Sink(std::move(sink)) {}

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

  Sink m_Sink;
  Observer m_Observer;
  glm::vec2 m_Position{0.f};
};

}  // namespace app
