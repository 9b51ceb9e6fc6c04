// Copies of object templates and live objects: fields, references and creation callbacks.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/scene/ObjectTemplate.h"
#include "support/Recorder.h"

namespace {

using engine::LoadedScenes;
using engine::ObjectTemplate;
using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using testing_support::Journal;
using testing_support::Recorder;

// References into its own subtree and out of it, plus a plain field.
class Wiring : public engine::Component {
 public:
  int speed = 1;
  Ref<SceneObject> handle;   // a child of the template
  Ref<Recorder> recorder;    // a component on that child
  Ref<SceneObject> outside;  // an object of the scene, not of the template
  std::vector<Ref<SceneObject>> list;
  bool referencesSetAtCreation = false;

 protected:
  void OnCreate() override { referencesSetAtCreation = handle && handle->GetScene().IsRunning(); }
};

class Uncopyable : public engine::Component {
 public:
  Uncopyable() = default;
  Uncopyable(const Uncopyable&) = delete;
};

struct TemplateFixture : ::testing::Test {
  Journal journal;
  LoadedScenes scenes;
  SceneObject* ground = nullptr;

  void SetUp() override {
    scenes.Builds().Add("scenes/test/T.scene",
                        [this](Scene& s) { ground = &s.CreateObject("Ground"); });
    scenes.LoadNow(0);
  }
};

TEST_F(TemplateFixture, ACopyPointsIntoItselfAndKeepsOutsideReferences) {
  ObjectTemplate doll("Doll", [&](SceneObject& root) {
    SceneObject& hand = root.GetScene().CreateObject("Hand", &root);
    hand.GetTransform().SetLocalPosition({1, 2, 3});
    hand.SetLayer(4);
    Recorder& r = hand.AddComponent<Recorder>(journal, "hand");
    Wiring& w = root.AddComponent<Wiring>();
    w.speed = 7;
    w.handle = &hand;
    w.recorder = &r;
    w.outside = ground;
    w.list = {&hand, &root};
  });
  // The template's own components never run.
  EXPECT_TRUE(journal.empty());

  SceneObject& copy = doll.Instantiate();
  EXPECT_EQ(&copy.GetScene(), scenes.Active());
  EXPECT_EQ(journal, (Journal{"hand.create", "hand.enable"}));

  Wiring* w = copy.GetComponent<Wiring>();
  ASSERT_NE(w, nullptr);
  SceneObject* hand = copy.FindChild("Hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(w->speed, 7);
  EXPECT_EQ(w->handle.Get(), hand);
  EXPECT_EQ(w->recorder.Get(), hand->GetComponent<Recorder>());
  EXPECT_EQ(w->outside.Get(), ground);
  ASSERT_EQ(w->list.size(), 2u);
  EXPECT_EQ(w->list[0].Get(), hand);
  EXPECT_EQ(w->list[1].Get(), &copy);
  EXPECT_TRUE(w->referencesSetAtCreation);
  EXPECT_EQ(hand->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(hand->Layer(), 4);

  // The template itself is untouched and a second copy is independent of the first.
  Wiring* original = doll.Root().GetComponent<Wiring>();
  EXPECT_EQ(original->handle->GetScene().Owner(), nullptr);
  SceneObject& second = doll.Instantiate(ground);
  EXPECT_EQ(second.Parent(), ground);
  EXPECT_EQ(second.GetComponent<Wiring>()->handle.Get(), second.FindChild("Hand"));
}

TEST_F(TemplateFixture, CopiesOfLiveObjectsKeepActiveFlagsAndSkipUncopyableComponents) {
  SceneObject& live = scenes.Active()->CreateObject("Live");
  live.AddComponent<Uncopyable>();
  SceneObject& off = scenes.Active()->CreateObject("Off", &live);
  off.SetActive(false);
  off.AddComponent<Recorder>(journal, "off");

  engine::LogCapture log;
  SceneObject& copy = engine::Instantiate(live);
  EXPECT_EQ(copy.GetComponent<Uncopyable>(), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  SceneObject* copiedOff = copy.FindChild("Off");
  ASSERT_NE(copiedOff, nullptr);
  EXPECT_FALSE(copiedOff->ActiveSelf());
  EXPECT_TRUE(journal.empty());  // inactive: not created until activated
  copiedOff->SetActive(true);
  EXPECT_EQ(journal, (Journal{"off.create", "off.enable"}));
}

}  // namespace

namespace {

// Each link points at the next one made: references across a subtree large enough that the copy
// looks them up among dozens of mappings.
class Link : public engine::Component {
 public:
  Ref<SceneObject> next;
  Ref<Link> nextLink;
};

}  // namespace

TEST_F(TemplateFixture, ReferencesAcrossALargeSubtreeFindTheirCopies) {
  constexpr int kLinks = 60;
  ObjectTemplate chain("Chain", [&](SceneObject& root) {
    std::vector<SceneObject*> objects{&root};
    for (int i = 1; i < kLinks; ++i)
      objects.push_back(&root.GetScene().CreateObject("L" + std::to_string(i), objects.back()));
    std::vector<Link*> links;
    for (SceneObject* o : objects)
      links.push_back(&o->AddComponent<Link>());
    for (int i = 0; i + 1 < kLinks; ++i) {
      links[i]->next = objects[i + 1];
      links[i]->nextLink = links[i + 1];
    }
    links.back()->next = ground;  // outside the template: kept as it is
  });

  for (int round = 0; round < 3; ++round) {  // later copies reuse the freed copies' memory
    SceneObject& copy = chain.Instantiate();
    SceneObject* o = &copy;
    for (int i = 0; i + 1 < kLinks; ++i) {
      Link* link = o->GetComponent<Link>();
      ASSERT_NE(link, nullptr);
      ASSERT_EQ(o->Children().size(), 1u);
      SceneObject* child = o->Children().front();
      EXPECT_EQ(link->next.Get(), child) << "link " << i;
      EXPECT_EQ(link->nextLink.Get(), child->GetComponent<Link>()) << "link " << i;
      o = child;
    }
    EXPECT_EQ(o->GetComponent<Link>()->next.Get(), ground);
    engine::Destroy(copy);
    scenes.EndFrame();
  }
}
