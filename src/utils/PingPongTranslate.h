// Moves its object back and forth for its whole life: from where it starts to
// targetLocalPosition over firstMovementDuration, and back over secondMovementDuration. The cycle
// opens with the move back, which is a rest of secondMovementDuration since it is already there.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

class PingPongTranslate : public engine::Component {
 public:
  glm::vec3 targetLocalPosition{0.f};
  float firstMovementDuration = 1.f;   // seconds, to the target
  float secondMovementDuration = 1.f;  // seconds, back to the start

  const glm::vec3& InitialLocalPosition() const { return initialLocalPosition; }

 protected:
  void OnFirstFrame() override;

 private:
  void MoveTo(const glm::vec3& to, float seconds, bool towardsTarget);

  glm::vec3 initialLocalPosition{0.f};
};
