// Named pools in one scene on the host's frame: misuse answered with a log line and no instance,
// pools that run dry with and without growth, typed pools, and copies given back after a delay.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "support/HostFixture.h"
#include "utils/DelayedPoolRecycle.h"
#include "utils/PoolingManager.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;

// Takes copies from named pools and gives them back, checking the log as closely as the copies,
// because the manager answers misuse with a log line and a null or an unchanged pool. The fixture
// builds one template and a scene with the manager and two spare parents, and each test creates
// its own pools from that template. A copy handed out is activated and moves from the pool's
// FreeStack to its ActiveList, and freeing it does the reverse. Typed pools work the same way but
// deal in one component of the copy instead of the object.
class Bullet : public engine::Component {
 public:
  int hits = 0;
};
// On no template here, so asking a pool for it is a request for the wrong type.
class Spark : public engine::Component {};

class PoolingTest : public testing_support::HostFixture {
 protected:
  PoolingTest() {
    // Twenty frames a second: the 2.9 s stepped in the recycle test are 58 frames.
    frameSeconds = 0.05;
    bullet = std::make_unique<engine::ObjectTemplate>("Bullet", [](SceneObject& root) {
      root.AddComponent<Bullet>();
      // Each copy carries its own recycler, so a test can arm the one on the copy it holds.
      root.AddComponent<DelayedPoolRecycle>();
    });
    engine::BuildList list;
    list.Add("scenes/test/Pools.scene", [this](engine::Scene& s) {
      manager = &s.CreateObject("Pools").AddComponent<PoolingManager>();
      magazine = &s.CreateObject("Magazine");
      elsewhere = &s.CreateObject("Elsewhere");
    });
    MakeHost(std::move(list));
    Host().Start(0);
  }

  // Only for a pool that is alive: FindPool gives null once a pool is deleted, and this
  // dereferences it.
  const PoolingManager::Pool& PoolOf(const char* name) { return *manager->FindPool(name); }
  const SceneObject& Template() const { return bullet->Root(); }

  std::unique_ptr<engine::ObjectTemplate> bullet;
  PoolingManager* manager = nullptr;
  SceneObject* magazine = nullptr;
  SceneObject* elsewhere = nullptr;
};

TEST_F(PoolingTest, BadParametersCreateNoPool) {
  struct Case {
    const char* name;
    int size;
    bool withTemplate;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"", 2, true, "A pool has tried to init with an EMPTY NAME, creation canceled."},
      {"zero", 0, true, "A pool has tried to init with a NULL or NEGATIVE size, creation canceled."},
      {"minus", -1, true,
       "A pool has tried to init with a NULL or NEGATIVE size, creation canceled."},
      {"none", 2, false, "A pool has tried to init with NO TEMPLATE, creation canceled."},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so the count of one line covers that case alone.
    engine::LogCapture log;
    manager->CreatePool(c.name, c.withTemplate ? &Template() : nullptr, c.size, true);
    // A refused creation does not use up the name, unlike the deletion of a pool that did exist.
    EXPECT_FALSE(manager->CheckPoolExistence(c.name)) << c.name;
    ASSERT_EQ(log.Lines().size(), 1u) << c.name;
    EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1u) << c.name;
  }
  // No copy was made before the parameters were turned down.
  EXPECT_TRUE(manager->Object().Children().empty());
}

TEST_F(PoolingTest, ANameIsTakenForGoodEvenAfterItsPoolIsDeleted) {
  manager->CreatePool("shots", &Template(), 2, false);
  engine::LogCapture log;
  manager->CreatePool("shots", &Template(), 5, true);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "A pool with this identifier already exists : shots, creation of the pool "
                      "canceled."),
            1u);
  // The refused second call asked for 5 growing copies. The first pool still has its 2.
  EXPECT_EQ(PoolOf("shots").FreeStack.size(), 2u);

  SceneObject* taken = manager->GetInstance("shots");
  // One copy is out and one is free at this point. Deleting destroys the free one and leaves the
  // other to whoever holds it.
  manager->DeletePool("shots");
  EXPECT_TRUE(manager->CheckPoolExistence("shots"));
  // The destroyed copy leaves the manager's children only after a frame.
  StepFrames(1);
  ASSERT_EQ(manager->Object().Children().size(), 1u);  // the free copy went, the taken one stays
  EXPECT_EQ(manager->Object().Children()[0], taken);

  log.Clear();
  manager->CreatePool("shots", &Template(), 1, false);
  // The name still counts as existing, so the new pool was refused, yet there is no pool behind it
  // to find.
  EXPECT_EQ(manager->FindPool("shots"), nullptr);
  EXPECT_EQ(manager->GetInstance("shots"), nullptr);
  manager->FreeInstance("shots", taken);
  manager->DeletePool("never");
  // Five calls since the clear but four lines, in call order: create, get, free, delete. FindPool
  // answers null without logging.
  const std::vector<std::string> expected = {
      "A pool with this identifier already exists : shots, creation of the pool canceled.",
      "The pool \"shots\" does not exist or has been deleted.",
      "The pool \"shots\" does not exist or has been deleted.",
      "No pool found for the identifier : never"};
  ASSERT_EQ(log.Lines().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.Lines()[i].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[i].text, expected[i]);
  }
}

TEST_F(PoolingTest, AFixedPoolRunsDryAndTheLastFreedIsTakenFirst) {
  manager->CreatePool("fixed", &Template(), 2, false, magazine);
  ASSERT_EQ(magazine->Children().size(), 2u);
  // Copies are named by the order they were made in, counting from 0, and wait inactive under the
  // parent given to CreatePool.
  EXPECT_EQ(magazine->Children()[0]->Name(), "0");
  EXPECT_EQ(magazine->Children()[1]->Name(), "1");
  EXPECT_FALSE(magazine->Children()[0]->ActiveSelf());

  SceneObject* a = manager->GetInstance("fixed");
  SceneObject* b = manager->GetInstance("fixed");
  ASSERT_TRUE(a && b);
  // "0" was pushed first and "1" after it, so "1" comes off first.
  EXPECT_EQ(a->Name(), "1");  // the top of the stack
  EXPECT_TRUE(a->ActiveSelf());
  engine::LogCapture log;
  EXPECT_EQ(manager->GetInstance("fixed"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "No free instance available in pool : fixed"), 1u);

  manager->FreeInstance("fixed", a);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(manager->GetInstance("fixed"), a);
  // Still the same two copies: running dry created nothing, and neither taking nor freeing moved
  // one to another parent.
  EXPECT_EQ(magazine->Children().size(), 2u);
}

TEST_F(PoolingTest, AnExtensiblePoolGrowsByOneNamedCopy) {
  manager->CreatePool("grow", &Template(), 1, true);
  SceneObject* first = manager->GetInstance("grow");
  engine::LogCapture log;
  SceneObject* second = manager->GetInstance("grow");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  // The new copy takes the next number: one existed, named "0", so this is "1".
  EXPECT_EQ(second->Name(), "1");
  EXPECT_TRUE(second->ActiveSelf());
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "No free instance available in pool : grow, but pool is extensible > "
                      "capacity increased."),
            1u);
  EXPECT_EQ(PoolOf("grow").ActiveList.size(), 2u);
  // The added copy goes straight to the caller, so nothing is left waiting.
  EXPECT_TRUE(PoolOf("grow").FreeStack.empty());
}

TEST_F(PoolingTest, FreeingWhatIsNotTakenIsReportedAndChangesNothing) {
  manager->CreatePool("shots", &Template(), 2, false);
  SceneObject* a = manager->GetInstance("shots");
  manager->FreeInstance("shots", a);
  engine::LogCapture log;
  // The copy is already free. Pushing it again would put it on the stack twice, and two later
  // callers would be handed the same object.
  manager->FreeInstance("shots", a);
  manager->FreeInstance("shots", static_cast<SceneObject*>(nullptr));
  manager->FreeInstance("nope", a);
  EXPECT_EQ(manager->GetInstance("nope"), nullptr);
  // A missing pool is an error when freeing but only a warning when taking, so the levels are
  // compared along with the texts.
  const std::vector<engine::LogLine> expected = {
      {LogLevel::Error,
       "The specified instance of the pooled object you are trying to free, cannot be found in "
       "this pool's active instances."},
      {LogLevel::Warning,
       "The specified instance of the pooled object you are trying to free, is null."},
      {LogLevel::Error,
       "Pool \"nope\" not found, please check you are not freeing a pooled SceneObject as a "
       "Component or vice versa."},
      {LogLevel::Warning, "Pool \"nope\" not found."}};
  ASSERT_EQ(log.Lines().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.Lines()[i].level, expected[i].level) << i;
    EXPECT_EQ(log.Lines()[i].text, expected[i].text) << i;
  }
  // Both copies are still free and neither is counted twice.
  EXPECT_EQ(PoolOf("shots").FreeStack.size(), 2u);
}

TEST_F(PoolingTest, ATypedPoolHandsOutItsComponentAndTakesOnlyThatBack) {
  manager->CreatePool<Bullet>("typed", Template().GetComponent<Bullet>(), 1, false);
  engine::LogCapture log;
  // The pool holds a single copy, so if the failed request had used it up, the correct request
  // below would get null.
  EXPECT_EQ(manager->GetInstance<Spark>("typed"), nullptr);  // a wrong type loses no copy
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(PoolOf("typed").FreeStack.size(), 1u);

  Bullet* b = manager->GetInstance<Bullet>("typed");
  ASSERT_NE(b, nullptr);
  // The component belongs to the copy. The template's own one is never handed out.
  EXPECT_NE(b, Template().GetComponent<Bullet>());
  log.Clear();
  manager->FreeInstance("typed", &b->Object());  // the object, not the component
  // Another component of the very same object is refused too: the pool compares against the
  // component it handed out, not the object that carries it.
  manager->FreeInstance<engine::Component>("typed", b->GetComponent<DelayedPoolRecycle>());
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(b->Object().ActiveSelf());
  manager->FreeInstance("typed", b);
  EXPECT_FALSE(b->Object().ActiveSelf());
  // The two refusals and the proper return left the pool's one copy usable.
  EXPECT_EQ(manager->GetInstance<Bullet>("typed"), b);
}

TEST_F(PoolingTest, ResetParentPutsTheCopyBackUnderThePoolKeepingItsWorldPose) {
  manager->CreatePool("shots", &Template(), 1, false, magazine);
  // Moved away from the origin so that world and local positions differ. Back under it, a copy at
  // world x = 3 has the local x = -7, so a pose kept in local terms would fail the last check.
  magazine->GetTransform().SetPosition({10.f, 0.f, 0.f});
  SceneObject* a = manager->GetInstance("shots");
  a->SetParent(elsewhere);
  a->GetTransform().SetPosition({3.f, 4.f, 5.f});
  manager->FreeInstance("shots", a, true);
  EXPECT_EQ(a->Parent(), magazine);
  EXPECT_EQ(a->GetTransform().Position(), glm::vec3(3.f, 4.f, 5.f));
}

TEST_F(PoolingTest, ACopyDestroyedWhileFreeIsNeverHandedOut) {
  manager->CreatePool("shots", &Template(), 2, false);
  // Child 1 is the copy on top of the stack, the very one the next request would take.
  engine::Destroy(*manager->Object().Children()[1]);
  StepFrames(1);
  SceneObject* a = manager->GetInstance("shots");
  ASSERT_NE(a, nullptr);
  // The request passes over the dead entry and takes the one beneath it.
  EXPECT_EQ(a->Name(), "0");
  // Of two copies one is destroyed and one is out. The pool may not grow, so it is dry.
  EXPECT_EQ(manager->GetInstance("shots"), nullptr);
}

TEST_F(PoolingTest, DelayedRecycleGivesTheCopyBackAfterItsDefaultDelay) {
  manager->CreatePool("shots", &Template(), 1, false);
  SceneObject* a = manager->GetInstance("shots");
  int resets = 0;
  auto* recycle = a->GetComponent<DelayedPoolRecycle>();
  // A delay of 0 does not mean at once: it selects the recycler's default of 3 s.
  recycle->Init("shots", [&resets] { ++resets; }, 0.f);
  EXPECT_FLOAT_EQ(recycle->FinalRecycleDelay(), 3.f);
  StepSeconds(2.9);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(resets, 0);
  // 2.9 + 0.15 = 3.05 s, just past the delay.
  StepSeconds(0.15);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(resets, 1);
  // The copy went back into the pool and was not merely switched off.
  EXPECT_EQ(manager->GetInstance("shots"), a);
}

TEST_F(PoolingTest, DelayedRecycleGivesATypedCopyBackThroughItsComponent) {
  manager->CreatePool<Bullet>("typed", Template().GetComponent<Bullet>(), 1, false);
  Bullet* b = manager->GetInstance<Bullet>("typed");
  // The component goes along with the name because a typed pool refuses the bare object. The empty
  // callback shows that the reset step is optional.
  b->GetComponent<DelayedPoolRecycle>()->Init("typed", b, {}, 0.5f);
  engine::LogCapture log;
  StepSeconds(0.55);
  EXPECT_FALSE(b->Object().ActiveSelf());
  // A refused return would have logged a line, so silence shows that the pool took the component
  // back.
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
