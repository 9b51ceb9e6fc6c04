#include "engine/ui/GroupAlpha.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Calls take(group) for every enabled group from `object` up, until one ignores its parents.
// One group per object: the first one found.
template <class Take>
void WalkGroups(const SceneObject& object, Take&& take) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    const auto* g = o->GetComponent<GroupAlpha>();
    if (!g || !g->Enabled()) continue;
    if (!take(*g) || g->ignoreParentGroups) return;
  }
}

}  // namespace

float GroupAlpha::AlphaAt(const SceneObject& object) {
  float alpha = 1.f;
  // Clamped per group: an overshooting fade must not brighten what is below.
  WalkGroups(object, [&](const GroupAlpha& g) {
    alpha *= std::clamp(g.alpha, 0.f, 1.f);
    return true;
  });
  return alpha;
}

bool GroupAlpha::InteractableAt(const SceneObject& object) {
  bool result = true;
  WalkGroups(object, [&](const GroupAlpha& g) { return result = g.interactable; });
  return result;
}

bool GroupAlpha::BlocksInputAt(const SceneObject& object) {
  bool result = true;
  WalkGroups(object, [&](const GroupAlpha& g) { return result = g.blocksInput; });
  return result;
}

float GroupAlpha::EffectiveAlpha() const {
  return AlphaAt(Object());
}

bool GroupAlpha::EffectiveInteractable() const {
  return InteractableAt(Object());
}

bool GroupAlpha::EffectiveBlocksInput() const {
  return BlocksInputAt(Object());
}

}  // namespace engine
