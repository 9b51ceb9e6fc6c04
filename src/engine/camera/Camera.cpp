/*
 * Turns the object's pose and the lens fields into view and projection matrices, and maps points
 * between screen pixels and the world. The ray and viewport queries don't invert those matrices:
 * they repeat the same lens maths from the pose, the tangent of half the field of view and the
 * aspect, so a change to the projection has to be made in both. Nothing is cached, so each call
 * sees the current pose, lens and screen size.
 */
#include "engine/camera/Camera.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/host/Host.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Points this close to the camera plane would divide by nothing; they are pushed off it.
constexpr float kMinDepth = 1e-6f;

}  // namespace

glm::vec2 Camera::ScreenSize() const {
  // An override with only one side above zero is ignored as a whole.
  if (screenSizeOverride.x > 0 && screenSizeOverride.y > 0) return glm::vec2(screenSizeOverride);
  if (const Host* host = Host::TryCurrent()) return glm::vec2(host->ScreenSize());
  return {1080.f, 1920.f};
}

float Camera::Aspect() const {
  const glm::vec2 size = ScreenSize();
  return size.y > 0.f ? size.x / size.y : 1.f;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  const glm::mat4 world =
      glm::translate(glm::mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPixels) const {
  const glm::vec2 size = ScreenSize();
  // Pixels become -1 to 1 from the bottom left: x = 810 on a 1080-wide screen gives 0.5.
  const glm::vec2 ndc = screenPixels / size * 2.f - 1.f;
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // On the plane one metre ahead, then scaled to the near plane for the origin.
  const glm::vec3 local(ndc.x * tanHalf * Aspect(), ndc.y * tanHalf, 1.f);
  const Transform& t = GetTransform();
  const glm::quat rotation = t.Rotation();
  Ray ray;
  // Scaled before normalising: local has z = 1, so the origin lies exactly nearClip ahead even for
  // pixels at the screen's edge.
  ray.origin = t.Position() + rotation * (local * nearClip);
  ray.direction = glm::normalize(rotation * local);
  return ray;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const Transform& t = GetTransform();
  const glm::vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  float z = local.z;
  // The sign is kept, so a point just behind still comes out mirrored; the z returned below is the
  // untouched one.
  if (std::abs(z) < kMinDepth) z = z < 0.f ? -kMinDepth : kMinDepth;
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float x = local.x / (z * tanHalf * Aspect());
  const float y = local.y / (z * tanHalf);
  return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  const glm::vec2 size = ScreenSize();
  return {v.x * size.x, v.y * size.y, v.z};
}

Camera* Camera::Main() {
  LoadedScenes* scenes = LoadedScenes::Current();
  if (!scenes) return nullptr;
  // Kept between calls so that the per-frame lookup allocates nothing once it has grown.
  static std::vector<Camera*> found;
  found.clear();
  scenes->FindAll(found);
  Camera* best = nullptr;
  for (Camera* c : found) {
    if (!c->Enabled()) continue;
    // Strictly greater, so the first one found wins a tie.
    if (!best || c->depth > best->depth) best = c;
  }
  found.clear();
  return best;
}

}  // namespace engine
