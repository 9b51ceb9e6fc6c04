// Euler angles in degrees, composed as q = q(y) * q(x) * q(z): yaw about the world up axis, then
// pitch, then roll. With y up and z forward, a positive x pitches the forward axis down, so a
// camera at (90, 0, 0) looks straight down. Angles read back lie in [0, 360).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);

// An angle in degrees brought into [0, 360).
float WrapDegrees(float degrees);

}  // namespace engine
