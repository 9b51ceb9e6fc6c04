// A virtual joystick: the centre is where the finger went down, the stick is the pull from it
// (converted units). Each frame the pull is at least m_DeadZone it reports the pull's direction
// times m_SensitivityCurve(r), r = (pull - m_DeadZone) / (m_MaxCenterOffset - m_DeadZone) in 0..1;
// a pull past m_MaxCenterOffset counts as m_MaxCenterOffset and, with AutomaticCenterMove, draws
// the centre a fifth of the way towards the finger (from the next frame on).
#pragma once

#include "engine/tween/Curve.h"
#include "input/IJoyStickController.h"
#include "input/InputController.h"

class JoyStickController : public InputController {
 public:
  engine::Curve m_SensitivityCurve{{0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}};
  float m_DeadZone = 0.1f;
  float m_MaxCenterOffset = 3.f;
  bool AutomaticCenterMove = false;

  float DeadZone() const { return m_DeadZone; }
  void SetDeadZone(float v) { m_DeadZone = v; }
  float MaxCenterOffset() const { return m_MaxCenterOffset; }
  void SetMaxCenterOffset(float v) { m_MaxCenterOffset = v; }
  const engine::Curve& SensitivityCurve() const { return m_SensitivityCurve; }
  void SetSensitivityCurve(const engine::Curve& c) { m_SensitivityCurve = c; }

  glm::vec2 Center() const { return m_Center; }
  float CurrentMagnitude() const { return m_CurrentMagnitude; }

 protected:
  void FindReceiver() override { GetInputImplementation(m_IJoyStickController); }
  void OnFrame() override;

 private:
  glm::vec2 m_Center{0.f};  // pixels
  glm::vec2 m_CurrentPos{0.f};
  glm::vec2 m_StickDirection{0.f};
  glm::vec2 m_NormalizedStickDirection{0.f};
  engine::Ref<IJoyStickController> m_IJoyStickController;
  float m_CurrentMagnitude = 0.f;
};
