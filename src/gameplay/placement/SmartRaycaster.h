// A ray cast from the main camera through a touch that forgives a near miss: when the touch itself
// finds nothing, points on a small circle around it are tried in turn. Offered to components that
// pick small things on screen; the placement step itself casts plainly.
//
// T is a component type: the result is the T on the object of the collider hit, or null. Derived
// classes change how either cast works by overriding the two virtual cores below, which the
// templates call with the type's lookup.
#pragma once

#include <glm/vec2.hpp>

#include "engine/math/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

class SmartRaycaster : public engine::Component {
 public:
  // What a cast looks for on the object hit.
  using ComponentLookup = engine::Component* (*)(const engine::SceneObject&);

  float _maxRaycastDistance = 100.f;        // world units
  float _smartRaycastAngleRotation = 45.f;  // degrees between two points of the circle
  float _circleRadius = 0.05f;              // fraction of the screen width

  // The touch first, then the circle from straight above the touch, counter-clockwise, until one
  // finds a T or the turns add up to 360 degrees (8 points at 45). None without a main camera.
  template <class T>
  T* SmartRaycast(glm::vec2 touchScreenPosition, engine::LayerMask layerMask) {
    return static_cast<T*>(SmartRaycastFor(touchScreenPosition, layerMask, &LookUp<T>));
  }
  // The T of the collider the ray hits first within _maxRaycastDistance, or null.
  template <class T>
  T* GetRaycastedObjects(const engine::Ray& ray, engine::LayerMask layermask) {
    return static_cast<T*>(RaycastFor(ray, layermask, &LookUp<T>));
  }

 protected:
  virtual engine::Component* SmartRaycastFor(glm::vec2 touchScreenPosition,
                                             engine::LayerMask layerMask, ComponentLookup lookup);
  virtual engine::Component* RaycastFor(const engine::Ray& ray, engine::LayerMask layermask,
                                        ComponentLookup lookup);

 private:
  template <class T>
  static engine::Component* LookUp(const engine::SceneObject& object) {
    return object.GetComponent<T>();
  }
};
