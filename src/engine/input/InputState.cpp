#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

void InputState::BeginFrame() {
  m_Pressed = false;
  m_Released = false;
  m_KeysDown.clear();
  // Swap into a second buffer so that both keep their capacity: no allocation per frame.
  m_Applying.swap(m_Queued);
  for (const InputEvent& e : m_Applying) {
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        m_Position = e.position;
        m_Pressed = true;
        m_Held = true;
        break;
      case InputEvent::Type::PointerMove:
        m_Position = e.position;
        break;
      case InputEvent::Type::PointerUp:
        m_Position = e.position;
        if (m_Held) m_Released = true;
        m_Held = false;
        break;
      case InputEvent::Type::Key:
        m_KeysDown.push_back(e.key);
        break;
    }
  }
  m_Applying.clear();
}

bool InputState::KeyDownThisFrame(std::string_view key) const {
  return std::find(m_KeysDown.begin(), m_KeysDown.end(), key) != m_KeysDown.end();
}

}  // namespace engine
