// A drag reported as it goes: where it started, every frame's move (zero included) times
// m_Sensitivity, and where it ended, all in converted units.
#pragma once

#include "input/IPositionController.h"
#include "input/InputController.h"

class PositionController : public InputController {
 public:
  float m_Sensitivity = 1.f;

 protected:
  void FindReceiver() override { GetInputImplementation(m_IPositionController); }
  void OnFrame() override;

 private:
  glm::vec2 m_LastPos{0.f};
  glm::vec2 m_CurrentPos{0.f};
  engine::Ref<IPositionController> m_IPositionController;
};
