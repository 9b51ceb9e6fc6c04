// A fade and an input switch for a whole subtree of UI: alpha multiplies down the tree, and the
// interactable and blocks-input flags hold only if every group above agrees.
#pragma once

#include "engine/anim/IAnimatedColor.h"
#include "engine/scene/Component.h"

namespace engine {

// Nested groups, walking up from an object: alphas multiply, flags AND together. A group with
// ignoreParentGroups ends the walk with itself. Disabled groups have no effect.
//   interactable false   buttons, toggles and fields below do nothing (they still block)
//   blocksInput false    raycast targets below are transparent to the pointer (a group faded
//                        to alpha 0 still blocks until this is switched off)
class GroupAlpha : public Component, public IAnimatedColor {
 public:
  // Clips of an animation controller fade and tint it through these.
  void SetAnimatedAlpha(float a) override { alpha = a; }
  void SetAnimatedColor(const Color& c) override { alpha = c.a; }

  float alpha = 1.f;
  bool interactable = true;
  bool blocksInput = true;
  bool ignoreParentGroups = false;

  // From this group's object up.
  float EffectiveAlpha() const;
  bool EffectiveInteractable() const;
  bool EffectiveBlocksInput() const;

  // The same walk from any object (1 and true when there is no group above it).
  static float AlphaAt(const SceneObject& object);
  static bool InteractableAt(const SceneObject& object);
  static bool BlocksInputAt(const SceneObject& object);
};

}  // namespace engine
