// A drag along one axis (x for HORIZONTAL, y for VERTICAL): where it started, every frame's move
// along the axis times m_Sensitivity, and where it ended, in converted units.
#pragma once

#include "input/ISwipeController.h"
#include "input/InputController.h"

class SwipeController : public InputController {
 public:
  enum class SwipeDirection : std::int32_t { VERTICAL = 0, HORIZONTAL = 1 };

  SwipeDirection m_SwipeDirection = SwipeDirection::HORIZONTAL;
  float m_Sensitivity = 1.f;

 protected:
  void FindReceiver() override { GetInputImplementation(m_ISwipeController); }
  void OnFrame() override;

 private:
  float Axis(glm::vec2 converted) const {
    return m_SwipeDirection == SwipeDirection::HORIZONTAL ? converted.x : converted.y;
  }

  glm::vec2 m_LastPos{0.f};
  glm::vec2 m_CurrentPos{0.f};
  engine::Ref<ISwipeController> m_ISwipeController;
};
