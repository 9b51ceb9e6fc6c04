// Finding components: by class or interface over the loaded scenes, and up and down a hierarchy;
// and references that go dead with their target.
#include <gtest/gtest.h>

#include "engine/scene/LoadedScenes.h"

namespace {

using engine::LoadedScenes;
using engine::Scene;
using engine::SceneObject;

// Builds a small scene and checks what lookups return as components are added, switched off or
// destroyed. The fixture tests start from QueryFixture, whose build callback stores raw pointers
// to the objects it makes, so they are set once LoadNow has returned. IGreeter does not derive
// from Component, so a lookup by it has to cross from one base of Derived to another. Destroy only
// takes effect in EndFrame, which is why tests look on both sides of that call. The BuildList test
// needs no scene.
struct IGreeter {
  virtual ~IGreeter() = default;
  virtual int Id() const = 0;
};

class Base : public engine::Component {};
class Derived : public Base, public IGreeter {
 public:
  explicit Derived(int id) : m_Id(id) {}
  int Id() const override { return m_Id; }

 private:
  int m_Id;
};

struct QueryFixture : ::testing::Test {
  LoadedScenes scenes;
  SceneObject* root = nullptr;
  SceneObject* middle = nullptr;
  SceneObject* leaf = nullptr;
  SceneObject* hidden = nullptr;

  void SetUp() override {
    scenes.Builds().Add("scenes/test/Query.scene", [this](Scene& s) {
      root = &s.CreateObject("Root");
      middle = &s.CreateObject("Middle", root);
      leaf = &s.CreateObject("Leaf", middle);
      hidden = &s.CreateObject("Hidden");
      root->AddComponent<Base>();
      leaf->AddComponent<Derived>(1);
      hidden->AddComponent<Derived>(2);
      hidden->SetActive(false);
      // Added after the leaf's on purpose: add order gives ids 1, 3 while a walk down from the
      // root meets 3 first, so the tests can tell the two orders apart.
      middle->AddComponent<Derived>(3);
    });
    scenes.LoadNow(0);
  }
};

TEST_F(QueryFixture, FindAllTakesDerivedClassesAndInterfacesOnActiveObjectsInAddOrder) {
  std::vector<Base*> bases;
  scenes.FindAll(bases);
  // The root's Base and the Derived with ids 1 and 3; id 2 sits on the inactive object and is left
  // out.
  ASSERT_EQ(bases.size(), 3u);
  EXPECT_EQ(&bases[0]->Object(), root);
  std::vector<IGreeter*> greeters;
  scenes.FindAll(greeters);
  ASSERT_EQ(greeters.size(), 2u);
  EXPECT_EQ(greeters[0]->Id(), 1);
  EXPECT_EQ(greeters[1]->Id(), 3);
  // Survivors count as loaded.
  scenes.KeepAcrossLoads(*hidden);
  hidden->SetActive(true);
  greeters.clear();
  scenes.FindAll(greeters);
  EXPECT_EQ(greeters.size(), 3u);
}

TEST_F(QueryFixture, QueriesFollowComponentsAddedAndDestroyedAfterTheFirstAsk) {
  std::vector<IGreeter*> greeters;
  scenes.FindAll(greeters);  // the type's list is made here, and kept up to date from now on
  ASSERT_EQ(greeters.size(), 2u);
  Derived& late = root->AddComponent<Derived>(4);
  scenes.Active()->CreateObject("Later").AddComponent<Derived>(5);
  // Id 1 is marked while the list already exists, so the next query sees ids 1, 3, 4 and 5, and
  // the one after EndFrame sees 3, 4 and 5.
  engine::Destroy(*leaf->GetComponent<Derived>());
  greeters.clear();
  scenes.FindAll(greeters);
  EXPECT_EQ(greeters.size(), 4u) << "the destroyed one stays until the end of the frame";
  scenes.EndFrame();
  greeters.clear();
  scenes.FindAll(greeters);
  ASSERT_EQ(greeters.size(), 3u);
  EXPECT_EQ(greeters[0]->Id(), 3);
  EXPECT_EQ(greeters[1], &late);
  EXPECT_EQ(greeters[2]->Id(), 5);
  engine::Destroy(late);
  scenes.EndFrame();
  greeters.clear();
  scenes.FindAll(greeters);
  ASSERT_EQ(greeters.size(), 2u);
  // With ids 1 and 4 gone, the oldest remaining greeter is the middle's.
  EXPECT_EQ(scenes.FindFirst<IGreeter>()->Id(), 3);

  // Another set of loaded scenes keeps lists of its own.
  LoadedScenes other;
  other.Builds().Add("scenes/test/Other.scene",
                     [](Scene& s) { s.CreateObject("Solo").AddComponent<Derived>(9); });
  other.LoadNow(0);
  EXPECT_EQ(other.FindFirst<IGreeter>()->Id(), 9);
  greeters.clear();
  other.FindAll(greeters);
  EXPECT_EQ(greeters.size(), 1u);
  greeters.clear();
  scenes.FindAll(greeters);
  EXPECT_EQ(greeters.size(), 2u);
}

TEST_F(QueryFixture, HierarchyLookupsWalkUpAndDown) {
  // The search starts at the object itself, so the leaf's own Derived wins over those on the
  // middle and the root.
  EXPECT_EQ(leaf->GetComponentInParent<Base>(), leaf->GetComponent<Derived>());
  EXPECT_EQ(leaf->GetComponentInParent<IGreeter>()->Id(), 1);
  EXPECT_EQ(root->GetComponentInChildren<IGreeter>()->Id(), 3);  // depth first: middle first
  middle->GetComponent<Derived>()->SetEnabled(false);  // disabled components are still found
  EXPECT_EQ(root->GetComponentInChildren<IGreeter>()->Id(), 3);
  middle->SetActive(false);
  // Switching off the middle also takes the leaf below it out of the search, and the root's own
  // Base is no IGreeter. Passing true below lets inactive objects back in.
  EXPECT_EQ(root->GetComponentInChildren<IGreeter>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<IGreeter>(true)->Id(), 3);
  EXPECT_EQ(root->FindChild("Middle/Leaf"), leaf);
  EXPECT_EQ(root->FindChild("Middle/Nope"), nullptr);
}

TEST_F(QueryFixture, ReferencesToAnInterfaceGoDeadWithTheirComponent) {
  engine::Ref<IGreeter> greeter = leaf->GetComponent<Derived>();
  engine::Ref<SceneObject> object = leaf;
  ASSERT_TRUE(greeter);
  // Destroying the object takes its components along, so one call has to end both the interface
  // reference and the object reference.
  engine::Destroy(*leaf);
  EXPECT_TRUE(greeter);  // until the end of the frame
  scenes.EndFrame();
  EXPECT_FALSE(greeter);
  EXPECT_FALSE(object);
  // A new object that reuses the freed slot is not mistaken for the old one.
  scenes.Active()->CreateObject("New");
  EXPECT_FALSE(object);
}

TEST_F(QueryFixture, ADestroyedComponentLeavesItsObjectAtTheEndOfTheFrame) {
  Derived* d = leaf->GetComponent<Derived>();
  engine::Ref<Derived> ref = d;
  engine::Destroy(*d);
  EXPECT_EQ(leaf->GetComponent<Derived>(), d);
  scenes.EndFrame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(leaf->GetComponent<Derived>(), nullptr);
  // The Derived was the leaf's only component, so the list itself must shrink, not just stop
  // matching by type.
  EXPECT_TRUE(leaf->Components().empty());
}

TEST(BuildList, FindsByIndexPathAndUniqueBareName) {
  engine::BuildList list;
  // Null build callbacks will do here because nothing is loaded. Indices follow the order of Add,
  // so the valid ones are 0 to 2.
  list.Add("scenes/levels/Street1.scene", nullptr);
  list.Add("scenes/levels/Park.scene", nullptr);
  list.Add("scenes/bonus/Park.scene", nullptr);
  EXPECT_EQ(list.Find(0)->path, "scenes/levels/Street1.scene");
  EXPECT_EQ(list.Find(3), nullptr);
  EXPECT_EQ(list.Find(-1), nullptr);
  EXPECT_EQ(list.Find("Street1")->index, 0);
  // A full path still resolves when the bare name is shared.
  EXPECT_EQ(list.Find("scenes/bonus/Park.scene")->index, 2);
  EXPECT_EQ(list.Find("Park"), nullptr);  // two scenes share it
  EXPECT_EQ(engine::Scene::NameOf("scenes/levels/Street1.scene"), "Street1");
}

}  // namespace
