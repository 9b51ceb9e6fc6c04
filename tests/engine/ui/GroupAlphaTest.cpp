// Nested groups: alphas multiply, flags AND, ignoreParentGroups cuts the walk, disabled groups do
// nothing.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/GroupAlpha.h"

namespace {

using engine::GroupAlpha;

// The defaults leave a group without effect, so a case lists values only up to the last one it
// changes: {0.5f} sets alpha alone, {1.f, true, false} turns off blocking.
struct GroupSetting {
  float alpha = 1.f;
  bool interactable = true;
  bool blocksInput = true;
  bool ignoreParentGroups = false;
  bool enabled = true;
};

struct GroupCase {
  const char* name;
  GroupSetting outer, middle, inner;
  float alpha;
  bool interactable, blocksInput;
};

struct GroupAlphaTest : ui_test::UiFixture {};

TEST_F(GroupAlphaTest, NestedGroupsCombineUpTheTree) {
  // Alphas multiply along the tree: 0.5 * 0.5 * 0.8 gives 0.2. Where the middle group ignores its
  // parents, its own 0.5 still counts with the inner 0.5 for 0.25, while the outer 0.1 and its
  // false flag drop out. Clamping each group first turns 1.5 and 0.5 into 1 * 0.5; clamping only
  // the product would give 0.75.
  const GroupCase cases[] = {
      {"all default", {}, {}, {}, 1.f, true, true},
      {"alphas multiply", {0.5f}, {0.5f}, {0.8f}, 0.2f, true, true},
      {"one group off stops interaction", {1.f, false}, {}, {}, 1.f, false, true},
      {"one group off stops blocking", {}, {1.f, true, false}, {}, 1.f, true, false},
      {"inner ignores its parents",
       {0.5f, false, false},
       {0.5f},
       {0.4f, true, true, true},
       0.4f,
       true,
       true},
      {"middle ignores: outer left out, inner kept",
       {0.1f, false},
       {0.5f, true, true, true},
       {0.5f, true, false},
       0.25f,
       true,
       false},
      {"a disabled group counts for nothing",
       {0.5f},
       {0.f, false, false, false, false},
       {},
       0.5f,
       true,
       true},
      {"overshooting alpha is clamped per group", {1.5f}, {0.5f}, {}, 0.5f, true, true},
  };
  for (const GroupCase& c : cases) {
    engine::SceneObject& outer = MakeElement("Outer", nullptr, {540, 960}, {500, 500});
    engine::SceneObject& middle = MakeElement("Middle", &outer, {250, 250}, {400, 400});
    engine::SceneObject& inner = MakeElement("Inner", &middle, {200, 200}, {300, 300});
    // The leaf gets no group of its own, so the static At calls have to find the groups among its
    // parents.
    engine::SceneObject& leaf = MakeElement("Leaf", &inner, {150, 150}, {100, 100});
    GroupAlpha* innerGroup = nullptr;
    // Runs from outer to inner, so innerGroup is left pointing at the innermost group, the one the
    // Effective calls below start from.
    for (auto [object, setting] :
         {std::pair{&outer, c.outer}, std::pair{&middle, c.middle}, std::pair{&inner, c.inner}}) {
      auto& g = object->AddComponent<GroupAlpha>();
      g.alpha = setting.alpha;
      g.interactable = setting.interactable;
      g.blocksInput = setting.blocksInput;
      g.ignoreParentGroups = setting.ignoreParentGroups;
      g.SetEnabled(setting.enabled);
      innerGroup = &g;
    }
    EXPECT_NEAR(innerGroup->EffectiveAlpha(), c.alpha, 1e-6f) << c.name;
    EXPECT_EQ(innerGroup->EffectiveInteractable(), c.interactable) << c.name;
    EXPECT_EQ(innerGroup->EffectiveBlocksInput(), c.blocksInput) << c.name;
    // An element below the groups sees the same.
    EXPECT_NEAR(GroupAlpha::AlphaAt(leaf), c.alpha, 1e-6f) << c.name;
    EXPECT_EQ(GroupAlpha::InteractableAt(leaf), c.interactable) << c.name;
    EXPECT_EQ(GroupAlpha::BlocksInputAt(leaf), c.blocksInput) << c.name;
    outer.SetActive(false);  // out of the way of the next case
  }
}

}  // namespace
