#include "utils/PingPongTranslate.h"

#include "engine/host/Host.h"
#include "engine/scene/Transform.h"

void PingPongTranslate::OnFirstFrame() {
  initialLocalPosition = GetTransform().LocalPosition();
  MoveTo(initialLocalPosition, secondMovementDuration, false);
}

// The tweens use the runner's default easing and belong to this component, so they stop with it.
void PingPongTranslate::MoveTo(const glm::vec3& to, float seconds, bool towardsTarget) {
  engine::Transform& t = GetTransform();
  engine::Host::Current()
      .Tweens()
      .Vec3To(
          *this, [&t] { return t.LocalPosition(); },
          [&t](glm::vec3 p) { t.SetLocalPosition(p); }, to, seconds)
      .OnComplete([this, towardsTarget] {
        if (towardsTarget) {
          MoveTo(initialLocalPosition, secondMovementDuration, false);
        } else {
          MoveTo(targetLocalPosition, firstMovementDuration, true);
        }
      });
}
