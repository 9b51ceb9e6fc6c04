/*
 * Converts pointer pixels into the unit a gesture is reported in and answers the press and release
 * questions of the derived controllers. OnCreate fetches the camera and receiver; after that each
 * derived OnFrame reads the pointer here and passes positions through ApplyContext. The
 * conversion's working members are overwritten on every call, so callers keep only the returned
 * value.
 */
#include "input/InputController.h"

#include <glm/geometric.hpp>

#include "engine/host/Host.h"
#include "engine/scene/Transform.h"

void InputController::OnCreate() {
  m_Camera = engine::Camera::Main();
  FindReceiver();
}

bool InputController::Pressed() {
  return engine::Input().PointerPressedThisFrame();
}

bool InputController::Released() {
  return engine::Input().PointerReleasedThisFrame() || engine::Input().PointerCancelledThisFrame();
}

glm::vec2 InputController::PointerPosition() {
  return engine::Input().PointerPosition();
}

glm::vec2 InputController::ApplyContext(glm::vec2 _Position, bool _ForceContext,
                                        InputType _InputType) {
  m_MousePosition = {_Position.x, _Position.y, 0.f};
  m_ScreenRes = glm::vec2(engine::Host::Current().ScreenSize());
  m_TypeBuffer = _ForceContext ? _InputType : m_InputType;
  switch (m_TypeBuffer) {
    case InputType::WORLD_UNIT: {
      m_MousePosition.z = m_WorldDepth;
      // A camera made after this controller is found at its first use.
      if (!m_Camera) m_Camera = engine::Camera::Main();
      engine::Camera* camera = m_Camera.Get();
      if (!camera) {
        // Logged once per controller, since a drag converts several positions each frame; every
        // position then becomes zero, and so do the offsets.
        if (!m_WarnedNoCamera) engine::Log::Error("Input controller: no main camera for world units");
        m_WarnedNoCamera = true;
        m_TmpBuffer = glm::vec3(0.f);
        break;
      }
      // The point of the pixel's ray m_WorldDepth ahead of the camera along its view axis.
      const engine::Transform& node = camera->GetTransform();
      const engine::Ray ray = camera->ScreenPointToRay(_Position);
      const float along = glm::dot(ray.direction, node.Forward());
      // The ray is taken to start on the near plane, and dividing by `along` turns depth into
      // distance along a slanted ray. With depth 10, near plane 0.3 and along 0.8 the point lies
      // 9.7 / 0.8 = 12.125 along the ray.
      const glm::vec3 world =
          ray.origin + ray.direction * ((m_WorldDepth - camera->nearClip) / along);
      m_TmpBuffer = node.InverseTransformPoint(world);
      break;
    }
    case InputType::SCREEN_RATE:
      m_TmpBuffer = {_Position.x / m_ScreenRes.x, _Position.y / m_ScreenRes.y, 0.f};
      break;
    case InputType::PIXEL:
      m_TmpBuffer = {_Position.x, _Position.y, 0.f};
      break;
    default:
      engine::Log::Error("Input context not found.");
      m_TmpBuffer = glm::vec3(0.f);
      break;
  }
  return {m_TmpBuffer.x, m_TmpBuffer.y};
}
