/*
 * Tries the touch point, then a ring of points around it, and returns the first component the
 * lookup yields. Each try goes through the virtual RaycastFor, so overriding that changes them
 * all.
 */
#include "gameplay/placement/SmartRaycaster.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/physics/Physics.h"

engine::Component* SmartRaycaster::SmartRaycastFor(glm::vec2 touchScreenPosition,
                                                   engine::LayerMask layerMask,
                                                   ComponentLookup lookup) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return nullptr;
  if (engine::Component* found =
          RaycastFor(camera->ScreenPointToRay(touchScreenPosition), layerMask, lookup))
    return found;
  // A step of 0 or less would never go round: then only the touch itself is tried.
  if (!(_smartRaycastAngleRotation > 0.f)) return nullptr;
  // The 1e-4 absorbs float error in the quotient: 45 degrees gives 8 tries, 100 gives 3.6 and so
  // 4.
  const int tries = static_cast<int>(std::ceil(360.f / _smartRaycastAngleRotation - 1e-4f));
  const float radians = _smartRaycastAngleRotation * 0.017453292519943295f;
  const float c = std::cos(radians), s = std::sin(radians);
  // A width of 1000 gives a radius of 50.
  glm::vec2 offset{0.f, _circleRadius * camera->ScreenSize().x};
  for (int i = 0; i < tries; ++i) {
    if (engine::Component* found =
            RaycastFor(camera->ScreenPointToRay(touchScreenPosition + offset), layerMask, lookup))
      return found;
    // Both parts use the old offset: (0, 50) turned by 45 degrees becomes about (-35.4, 35.4).
    offset = {offset.x * c - offset.y * s, offset.y * c + offset.x * s};
  }
  return nullptr;
}

engine::Component* SmartRaycaster::RaycastFor(const engine::Ray& ray, engine::LayerMask layermask,
                                              ComponentLookup lookup) {
  const auto hit = engine::Physics::Current().Raycast(ray, _maxRaycastDistance, layermask);
  // Only the first hit counts; an object without the component hides those behind it.
  if (!hit || !hit->object) return nullptr;
  return lookup(*hit->object);
}
