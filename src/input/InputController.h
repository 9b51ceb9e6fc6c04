// The base of the gesture controllers: each watches the primary pointer (the first touch, or the
// left mouse button) every frame and reports its gesture to a receiver on the same object. All of
// them convert pointer pixels into one unit, their m_InputType:
//
//   PIXEL        screen pixels, origin at the bottom left
//   SCREEN_RATE  fractions of the screen's width and height (the centre is 0.5, 0.5)
//   WORLD_UNIT   world units on the plane m_WorldDepth in front of the main camera, in the
//                camera's own axes (x to its right, y up; the centre of the screen is 0, 0)
//
// Offsets are always the difference of two positions converted in the same frame. A gesture ends
// on the release, or when the platform cancels the finger (a call coming in), so that no gesture
// is left hanging without a finger.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class InputController : public engine::Component {
 public:
  enum class InputType : std::int32_t { PIXEL = 0, SCREEN_RATE = 1, WORLD_UNIT = 2 };

  InputType m_InputType = InputType::WORLD_UNIT;
  float m_WorldDepth = 10.f;

  InputType ControllerInputType() const { return m_InputType; }
  bool IsInputActive() const { return m_IsInputActive; }

  // A pixel position in `_InputType` when `_ForceContext`, else in m_InputType. An unknown unit
  // converts to zero with "Input context not found." in the log.
  glm::vec2 ApplyContext(glm::vec2 _Position, bool _ForceContext = false,
                         InputType _InputType = InputType::PIXEL);

 protected:
  // Fetches the main camera, then the receiver (FindReceiver).
  void OnCreate() override;
  virtual void FindReceiver() = 0;

  // The receiver of type T on this object; without one, an error in the log and none.
  template <class T>
  bool GetInputImplementation(engine::Ref<T>& _Implementation) {
    _Implementation = GetComponent<T>();
    if (!_Implementation) engine::Log::Error("No implementation found for the input system.");
    return static_cast<bool>(_Implementation);
  }

  // The primary pointer this frame.
  static bool Pressed();
  static bool Released();  // released, or its finger cancelled
  static glm::vec2 PointerPosition();

  bool m_IsInputActive = false;
  engine::Ref<engine::Camera> m_Camera;
  glm::vec3 m_TmpBuffer{0.f};
  glm::vec3 m_MousePosition{0.f};
  glm::vec2 m_ScreenRes{0.f};
  InputType m_TypeBuffer = InputType::WORLD_UNIT;

 private:
  bool m_WarnedNoCamera = false;
};
