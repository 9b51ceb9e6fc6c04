/*
 * Turns each pointer or key call into one engine event and sends it through Push, which remembers
 * the pointer position, then tells the observer, then the sink.
 */
#include "app/InputFeed.h"

#include <utility>

namespace app {

using Type = engine::InputEvent::Type;

InputFeed::InputFeed(engine::InputState& input)
    : m_Sink([&input](engine::InputEvent event) { input.Push(std::move(event)); }) {}

void InputFeed::Down(glm::vec2 position, std::string_view source) {
  Push({Type::PointerDown, position, {}}, source);
}

void InputFeed::Move(glm::vec2 position, std::string_view source) {
  Push({Type::PointerMove, position, {}}, source);
}

void InputFeed::Up(glm::vec2 position, std::string_view source) {
  Push({Type::PointerUp, position, {}}, source);
}

// A key carries the last pointer position and leaves it unchanged.
void InputFeed::Key(std::string key, std::string_view source) {
  Push({Type::Key, m_Position, std::move(key)}, source);
}

void InputFeed::Push(engine::InputEvent event, std::string_view source) {
  if (event.type != Type::Key) m_Position = event.position;
  // Must come before the sink call, which moves the event away.
  if (m_Observer) m_Observer(source, event);
  m_Sink(std::move(event));
}

}  // namespace app
