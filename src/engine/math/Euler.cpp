#include "engine/math/Euler.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

float WrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0.f) d += 360.f;
  // fmod of a tiny negative number can round back up to exactly 360.
  return d >= 360.f ? 0.f : d;
}

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
  // R = Ry(a) Rx(b) Rz(c) has R[1][2] = -sin b, R[0][2] = sin a cos b, R[2][2] = cos a cos b,
  // R[1][0] = cos b sin c, R[1][1] = cos b cos c (row, column).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
  const float sinB = std::clamp(-at(1, 2), -1.f, 1.f);
  float a, b, c;
  b = std::asin(sinB);
  if (std::abs(sinB) < 0.99999f) {
    a = std::atan2(at(0, 2), at(2, 2));
    c = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
    a = std::atan2(-at(2, 0), at(0, 0));
    c = 0.f;
  }
  return {WrapDegrees(glm::degrees(b)), WrapDegrees(glm::degrees(a)), WrapDegrees(glm::degrees(c))};
}

}  // namespace engine
