// The scene search: components found through an interface rather than a singleton type.
#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

class SceneExtensions {
 public:
  // The first component of class or interface T on an active object of `scene`: each root in
  // order, the root itself first, then its descendants depth first. Nothing is cached.
  template <class T>
  static T* FindInScene(const engine::Scene& scene) {
    for (engine::SceneObject* root : scene.RootObjects()) {
      if (T* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
  }
};
