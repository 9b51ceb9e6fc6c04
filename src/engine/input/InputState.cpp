#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {
namespace {

bool IsLive(const Touch& t) {
  return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled;
}

}  // namespace

void InputState::BeginFrame() {
  m_Pressed = false;
  m_Released = false;
  m_Cancelled = false;
  m_KeysDown.clear();
  m_OverlayKeys.clear();
  m_Text.clear();
  m_Wheel = glm::vec2{0.f};
  m_OverlayPointer.pressed = false;
  m_OverlayPointer.released = false;
  m_OverlayPointer.cancelled = false;
  // Asked once: the overlay answers from last frame's layout, which this frame does not change.
  const bool keysTaken = m_Overlay && m_Overlay->TakesKeys();
  // Last frame's ended touches go; the rest stand still until an event says otherwise. erase_if
  // keeps the capacity, so a steady number of fingers allocates nothing.
  std::erase_if(m_Touches, [](const Touch& t) { return !IsLive(t); });
  for (Touch& t : m_Touches) {
    t.phase = TouchPhase::Stationary;
    t.delta = glm::vec2{0.f};
    t.beganThisFrame = false;
  }
  // Swap into a second buffer so that both keep their capacity: no allocation per frame.
  m_Applying.swap(m_Queued);
  for (auto& queued : m_Applying) {
    if (auto* e = std::get_if<InputEvent>(&queued)) {
      switch (e->type) {
        case InputEvent::Type::Key:
          m_OverlayKeys.push_back(e->key);
          if (!keysTaken) m_KeysDown.push_back(std::move(e->key));
          continue;
        case InputEvent::Type::Wheel:
          m_Wheel += e->scroll;
          continue;
        case InputEvent::Type::Text:
          m_Text += e->key;
          continue;
        default:
          break;
      }
      if (RouteToOverlay(*e)) continue;
      ApplyPointer(e->type, e->position);
    } else {
      const auto& t = std::get<TouchEvent>(queued);
      if (RouteToOverlay(t)) continue;
      ApplyTouch(t.type, t.fingerId, t.position);
      ApplyTouchToPointer(t);
    }
  }
  m_Applying.clear();
}

// The overlay's pointer follows the same rules as the game's (see ApplyPointer and
// ApplyTouchToPointer); a press is offered to the overlay when it goes down.
bool InputState::RouteToOverlay(const InputEvent& e) {
  using Type = InputEvent::Type;
  PointerSample& p = m_OverlayPointer;
  p.position = e.position;
  switch (e.type) {
    case Type::PointerDown:
      p.pressed = true;
      p.held = true;
      m_OverlayFinger = kNoFinger;
      m_MouseTaken = m_Overlay && m_Overlay->TakesPressAt(e.position);
      return m_MouseTaken;
    case Type::PointerUp: {
      if (p.held) p.released = true;
      p.held = false;
      const bool taken = m_MouseTaken;
      m_MouseTaken = false;
      return taken;
    }
    default:
      return m_MouseTaken;
  }
}

bool InputState::RouteToOverlay(const TouchEvent& e) {
  using Type = TouchEvent::Type;
  PointerSample& p = m_OverlayPointer;
  // A finger that comes down again without having come up starts over.
  if (m_FingerTaken && e.fingerId == m_TakenFinger && e.type == Type::Down) m_FingerTaken = false;
  const bool taken = m_FingerTaken && e.fingerId == m_TakenFinger;
  if (taken && (e.type == Type::Up || e.type == Type::Cancel)) m_FingerTaken = false;

  if (e.type == Type::Down) {
    if (p.held) return false;  // a second finger does not take the pointer over
    m_OverlayFinger = e.fingerId;
    p.position = e.position;
    p.pressed = true;
    p.held = true;
    m_FingerTaken = m_Overlay && m_Overlay->TakesPressAt(e.position);
    m_TakenFinger = e.fingerId;
    return m_FingerTaken;
  }
  if (p.held && e.fingerId == m_OverlayFinger) {
    p.position = e.position;
    if (e.type == Type::Up) {
      p.released = true;
      p.held = false;
    } else if (e.type == Type::Cancel) {
      p.cancelled = true;
      p.held = false;
    }
  }
  return taken;
}

void InputState::ApplyPointer(InputEvent::Type type, glm::vec2 position) {
  using Type = InputEvent::Type;
  m_Position = position;
  switch (type) {
    case Type::PointerDown:
      m_Pressed = true;
      m_Held = true;
      m_PrimaryFinger = kNoFinger;
      ApplyTouch(TouchEvent::Type::Down, 0, position);
      break;
    case Type::PointerMove:
      // A hovering mouse moves the pointer but is no touch.
      if (m_Held) ApplyTouch(TouchEvent::Type::Move, 0, position);
      break;
    case Type::PointerUp:
      if (m_Held) m_Released = true;
      m_Held = false;
      ApplyTouch(TouchEvent::Type::Up, 0, position);
      break;
    default:  // keys, the wheel and text never reach here
      break;
  }
}

void InputState::ApplyTouchToPointer(const TouchEvent& e) {
  using Type = TouchEvent::Type;
  if (e.type == Type::Down) {
    if (m_Held) return;  // a second finger does not take the pointer over
    m_PrimaryFinger = e.fingerId;
    m_Position = e.position;
    m_Pressed = true;
    m_Held = true;
    return;
  }
  if (!m_Held || e.fingerId != m_PrimaryFinger) return;
  m_Position = e.position;
  if (e.type == Type::Up) {
    m_Released = true;
    m_Held = false;
  } else if (e.type == Type::Cancel) {
    m_Cancelled = true;
    m_Held = false;
  }
}

void InputState::ApplyTouch(TouchEvent::Type type, int fingerId, glm::vec2 position) {
  using Type = TouchEvent::Type;
  Touch* live = FindLiveTouch(fingerId);
  switch (type) {
    case Type::Down:
      // A down for a finger that never came up: the old touch was lost.
      if (live) live->phase = TouchPhase::Cancelled;
      m_Touches.push_back({fingerId, position, glm::vec2{0.f}, TouchPhase::Began, true});
      break;
    case Type::Move:
      if (!live) break;
      live->delta += position - live->position;
      live->position = position;
      if (live->phase == TouchPhase::Stationary) live->phase = TouchPhase::Moved;
      break;
    case Type::Up:
      if (!live) break;
      live->delta += position - live->position;
      live->position = position;
      live->phase = TouchPhase::Ended;
      break;
    case Type::Cancel:
      if (live) live->phase = TouchPhase::Cancelled;
      break;
  }
}

Touch* InputState::FindLiveTouch(int fingerId) {
  for (Touch& t : m_Touches) {
    if (t.fingerId == fingerId && IsLive(t)) return &t;
  }
  return nullptr;
}

const Touch* InputState::FindTouch(int fingerId) const {
  const Touch* ended = nullptr;
  for (const Touch& t : m_Touches) {
    if (t.fingerId != fingerId) continue;
    if (IsLive(t)) return &t;
    if (!ended) ended = &t;
  }
  return ended;
}

bool InputState::KeyDownThisFrame(std::string_view key) const {
  return std::find(m_KeysDown.begin(), m_KeysDown.end(), key) != m_KeysDown.end();
}

}  // namespace engine
