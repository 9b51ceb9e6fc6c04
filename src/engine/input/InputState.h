// What the player did this frame: the primary pointer (mouse or first touch), every touch with its
// phase, the keys that went down, the wheel and the text typed. The platform, the input script and
// the autoplayer all feed it the same way: they push events, and the host applies them at the start
// of the next frame. A layer drawn over the game (the debug overlay) may take presses and keys for
// itself before the game sees them.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// The mouse (and the input script, and the autoplayer). Pointer events are also touch 0, so code
// written for touches works under the script.
struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, Key, Wheel, Text };
  Type type;
  glm::vec2 position{0.f};  // screen pixels, origin at the bottom left
  std::string key;          // for Key: "A", "Space", "Escape", ...; for Text: the UTF-8 typed
  glm::vec2 scroll{0.f};    // for Wheel: notches, x to the right, y away from the user
};

// A finger on the touch screen, as the platform reports it.
struct TouchEvent {
  enum class Type { Down, Move, Up, Cancel };
  Type type;
  int fingerId = 0;
  glm::vec2 position{0.f};  // screen pixels, origin at the bottom left
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.f};
  glm::vec2 delta{0.f};  // moved this frame, pixels
  TouchPhase phase = TouchPhase::Began;
  // Went down this frame: also true for a touch that began and ended in the same frame (its
  // phase then reads Ended).
  bool beganThisFrame = false;
};

// The primary pointer as the layer over the game sees it: like the game's pointer, and also
// through the presses that layer takes for itself.
struct PointerSample {
  glm::vec2 position{0.f};
  bool held = false;
  bool pressed = false;    // went down this frame
  bool released = false;   // came up this frame
  bool cancelled = false;  // its finger was cancelled this frame: let go without a release
};

// A layer drawn over the game that takes some input for itself (the debug overlay). Asked during
// the input step, so it answers from what it drew the frame before.
class IInputOverlay {
 public:
  virtual ~IInputOverlay() = default;
  // A press of the primary pointer here is the overlay's: the press, the pointer's moves while
  // it is held and its release (or the touch that makes them) never reach the game, whose pointer
  // stays where it was, up.
  virtual bool TakesPressAt(glm::vec2 position) const = 0;
  // A text box of the overlay has the keyboard: key events skip the game.
  virtual bool TakesKeys() const = 0;
};

// Touch phases over frames, for one finger:
//   events in the frame        phase this frame
//   Down                       Began
//   (none) / Move              Stationary / Moved (a Move in its first frame keeps Began)
//   Up / Cancel                Ended / Cancelled, listed this frame, gone the next
//   Down then Up               Ended, beganThisFrame
//   Up then Down               two entries: the old one Ended, a new one Began
//   Down while already down    the old one Cancelled, a new one Began
// The primary pointer follows the mouse, or the first finger down while no pointer is held. A
// cancelled primary finger lets go of the pointer without a release, so it clicks nothing.
class InputState {
 public:
  // Queued for the next frame's input step.
  void Push(InputEvent event) { m_Queued.emplace_back(std::move(event)); }
  void Push(TouchEvent event) { m_Queued.emplace_back(event); }
  // The input step: forgets last frame's edges and applies the queued events in order. A press
  // and a release in the same frame both count.
  void BeginFrame();

  // The layer over the game that may take presses and keys (null: none). Not owned; it must
  // outlive every BeginFrame while set.
  void SetOverlay(const IInputOverlay* overlay) { m_Overlay = overlay; }

  glm::vec2 PointerPosition() const { return m_Position; }
  bool PointerHeld() const { return m_Held; }
  bool PointerPressedThisFrame() const { return m_Pressed; }
  bool PointerReleasedThisFrame() const { return m_Released; }
  bool PointerCancelledThisFrame() const { return m_Cancelled; }

  bool KeyDownThisFrame(std::string_view key) const;
  // The keys that went down this frame, in order (a key pressed twice is listed twice).
  const std::vector<std::string>& KeysDownThisFrame() const { return m_KeysDown; }
  // Wheel notches this frame (x to the right, y away from the user), and the text typed (UTF-8).
  glm::vec2 WheelThisFrame() const { return m_Wheel; }
  const std::string& TextThisFrame() const { return m_Text; }

  // What the overlay sees: the pointer and the keys, including what it took from the game.
  const PointerSample& OverlayPointer() const { return m_OverlayPointer; }
  const std::vector<std::string>& OverlayKeysDownThisFrame() const { return m_OverlayKeys; }

  // The touches of this frame, in the order they began.
  const std::vector<Touch>& Touches() const { return m_Touches; }
  // The touch of that finger that is still down, else the one that ended this frame, else null.
  const Touch* FindTouch(int fingerId) const;

 private:
  static constexpr int kNoFinger = -1;

  // Follow a pointer or touch event into the overlay's view; true when it belongs to a press the
  // overlay took, so the game must not see it.
  bool RouteToOverlay(const InputEvent& e);
  bool RouteToOverlay(const TouchEvent& e);
  void ApplyPointer(InputEvent::Type type, glm::vec2 position);
  void ApplyTouch(TouchEvent::Type type, int fingerId, glm::vec2 position);
  void ApplyTouchToPointer(const TouchEvent& e);
  Touch* FindLiveTouch(int fingerId);

  std::vector<std::variant<InputEvent, TouchEvent>> m_Queued;
  std::vector<std::variant<InputEvent, TouchEvent>> m_Applying;
  std::vector<std::string> m_KeysDown;
  std::vector<std::string> m_OverlayKeys;
  std::string m_Text;
  glm::vec2 m_Wheel{0.f};
  std::vector<Touch> m_Touches;
  glm::vec2 m_Position{0.f};
  int m_PrimaryFinger = kNoFinger;  // the finger driving the pointer; kNoFinger for the mouse
  bool m_Held = false;
  bool m_Pressed = false;
  bool m_Released = false;
  bool m_Cancelled = false;

  const IInputOverlay* m_Overlay = nullptr;
  PointerSample m_OverlayPointer;
  int m_OverlayFinger = kNoFinger;  // the finger driving the overlay's pointer, as above
  bool m_MouseTaken = false;        // the mouse's press belongs to the overlay
  bool m_FingerTaken = false;       // m_TakenFinger's touch belongs to the overlay
  int m_TakenFinger = kNoFinger;
};

}  // namespace engine
