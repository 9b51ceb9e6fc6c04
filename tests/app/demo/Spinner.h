// Demo component: turns its object at a constant rate, so a stepped scene visibly changes.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace demo {

class Spinner : public engine::Component {
 public:
  // Degrees per second of scaled time about the object's own axes.
  explicit Spinner(glm::vec3 degreesPerSecond = {0.f, 90.f, 0.f})
      : m_DegreesPerSecond(degreesPerSecond) {}

  const glm::vec3& DegreesPerSecond() const { return m_DegreesPerSecond; }

 protected:
  void OnFrame() override;

 private:
  glm::vec3 m_DegreesPerSecond;
};

}  // namespace demo
