// Turns a drag into directions: each frame the pointer moved at least m_MinDistance (converted
// units) reports that move, normalised when m_IsNormalized, times m_Sensitivity.
//
//   frame's move        ON_INPUT        CONTINUOUS
//   >= m_MinDistance    reported        reported
//   smaller             nothing         the last direction again (once one is known)
//
// Small moves never add up: the last position follows the pointer every frame.
#pragma once

#include "input/IDirectionController.h"
#include "input/InputController.h"

class DirectionController : public InputController {
 public:
  enum class DirectionType : std::int32_t { CONTINUOUS = 0, ON_INPUT = 1 };

  float m_Sensitivity = 1.f;
  float m_MinDistance = 0.2f;
  DirectionType m_DirectionType = DirectionType::ON_INPUT;
  bool m_IsNormalized = true;

  glm::vec2 ActiveDirection() const { return m_ActiveDirection; }

 protected:
  void FindReceiver() override { GetInputImplementation(m_IDirectionController); }
  void OnFrame() override;

 private:
  glm::vec2 m_LastPos{0.f};
  glm::vec2 m_CurrentPos{0.f};
  glm::vec2 m_ActiveDirection{0.f};
  engine::Ref<IDirectionController> m_IDirectionController;
  glm::vec2 m_TmpDirection{0.f};
  bool m_HasValidDirection = false;
};
