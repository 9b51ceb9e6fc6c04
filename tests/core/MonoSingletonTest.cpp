// The singleton lookup and the scene search.
#include <gtest/gtest.h>

#include "core/MonoSingleton.h"
#include "core/SceneExtensions.h"
#include "engine/host/Environment.h"
#include "engine/log/Log.h"
#include "engine/scene/LoadedScenes.h"

namespace {

// Checks how a singleton is looked up and cached per type, and how a scene is searched for an
// interface. The fixture registers two scenes and gives each manager a number that tells its scene
// and place, so a test can see which instance was returned. Loading a scene, destroying an object
// and ending the frame are what make a cached instance go away. The small classes here exist to
// give the lookups something to find, or nothing.
class Manager : public MonoSingleton<Manager> {
 public:
  explicit Manager(int id = 0) : id(id) {}
  int id;
};
class SpecialManager : public Manager {
 public:
  SpecialManager() : Manager(99) {}
};
class Absent : public MonoSingleton<Absent> {};

// Deliberately not a component, so the search has to find it by casting. The virtual destructor
// makes the type polymorphic, which dynamic_cast needs.
struct IPanel {
  virtual ~IPanel() = default;
};
class Panel : public engine::Component, public IPanel {};

// Sets the editor flag for one scope. The destructor puts it back to false even when an assertion
// leaves the test early, so later tests do not run as if in the editor.
struct EditorFlag {
  explicit EditorFlag(bool inside) { engine::Environment::SetInsideEditor(inside); }
  ~EditorFlag() { engine::Environment::SetInsideEditor(false); }
};

struct SingletonFixture : ::testing::Test {
  engine::LoadedScenes scenes;
  // Read when a scene is built, so it must be changed before LoadNow.
  int managersPerScene = 1;

  void SetUp() override {
    for (int level = 0; level < 2; ++level) {
      scenes.Builds().Add("scenes/test/Level" + std::to_string(level) + ".scene",
                          [this, level](engine::Scene& s) {
                            for (int i = 0; i < managersPerScene; ++i) {
                              // The number is ten times the scene plus the place: the second
                              // manager of scene 1 would be 11.
                              s.CreateObject("M").AddComponent<Manager>(level * 10 + i);
                            }
                          });
    }
  }
};

TEST_F(SingletonFixture, TheCacheNeverOutlivesItsScene) {
  scenes.LoadNow(0);
  ASSERT_NE(Manager::Instance(), nullptr);
  EXPECT_EQ(Manager::Instance()->id, 0);
  scenes.LoadNow(1);
  ASSERT_NE(Manager::Instance(), nullptr);
  // 10 is the first manager of scene 1. A stale cache would still point to the one of scene 0.
  EXPECT_EQ(Manager::Instance()->id, 10);
}

TEST_F(SingletonFixture, DuplicatesGiveTheSameFirstOneEveryTimeAndWarnOnlyInTheEditor) {
  managersPerScene = 2;
  scenes.LoadNow(0);
  {
    engine::LogCapture log;
    EXPECT_EQ(Manager::Instance()->id, 0);
    // There are two managers here, but outside the editor the duplicate is passed over in silence.
    EXPECT_TRUE(log.Lines().empty());
  }
  // A destroyed instance drops the cache; the next lookup searches again, in the editor now.
  engine::Destroy(Manager::Instance()->Object());
  // Destruction is carried out at the end of the frame, so the lookup below no longer meets
  // manager 0.
  scenes.EndFrame();
  // Makes a duplicate again: 1 is left from the load and 5 is added after it, and the earlier one
  // must win.
  scenes.Active()->CreateObject("M").AddComponent<Manager>(5);
  EditorFlag editor(true);
  engine::LogCapture log;
  EXPECT_EQ(Manager::Instance()->id, 1);
  // The second call is answered from the cache, which is why one warning is expected and not two.
  EXPECT_EQ(Manager::Instance()->id, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "MULTIPLE instances of \"Manager\" in the scene"),
            1u);
}

TEST_F(SingletonFixture, NoInstanceKeepsSearchingOnEveryCall) {
  scenes.LoadNow(0);
  EditorFlag editor(true);
  engine::LogCapture log;
  EXPECT_EQ(Absent::Instance(), nullptr);
  EXPECT_EQ(Absent::Instance(), nullptr);
  // A failed search is not remembered, so two calls give two warnings, and an instance added later
  // is found at once.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "NO instance found for the type \"Absent\""), 2u);
  Absent& late = scenes.Active()->CreateObject("A").AddComponent<Absent>();
  EXPECT_EQ(Absent::Instance(), &late);
  // Inactive objects do not count.
  late.Object().SetActive(false);
  engine::Destroy(late.Object());
  scenes.EndFrame();
  EXPECT_EQ(Absent::Instance(), nullptr);
}

TEST_F(SingletonFixture, DerivedTypesFillTheirBaseSlot) {
  managersPerScene = 0;
  scenes.LoadNow(0);
  // The class derives from Manager and so shares its slot. Asking for a Manager finds it, with the
  // 99 its constructor passes on.
  scenes.Active()->CreateObject("S").AddComponent<SpecialManager>();
  ASSERT_NE(Manager::Instance(), nullptr);
  EXPECT_EQ(Manager::Instance()->id, 99);
}

TEST(SceneExtensions, FindInSceneSearchesRootsInOrderDepthFirstOnActiveObjects) {
  engine::LoadedScenes scenes;
  Panel* expected = nullptr;
  scenes.Builds().Add("scenes/test/Panels.scene", [&](engine::Scene& s) {
    // This root comes first and has a panel below it, but being inactive it takes its child out of
    // the search.
    engine::SceneObject& off = s.CreateObject("Off");
    s.CreateObject("Child", &off).AddComponent<Panel>();
    off.SetActive(false);
    engine::SceneObject& second = s.CreateObject("Second");
    // Deep lies two levels down. Depth first, the whole of Second is searched before Third, so
    // this panel wins over the one directly on a root.
    engine::SceneObject& deep = s.CreateObject("Deep", &s.CreateObject("Mid", &second));
    expected = &deep.AddComponent<Panel>();
    s.CreateObject("Third").AddComponent<Panel>();
  });
  scenes.LoadNow(0);
  EXPECT_EQ(SceneExtensions::FindInScene<IPanel>(*scenes.Active()), expected);
  expected->Object().SetActive(false);
  // The interface has no access to the scene object, so the result is cast across to Panel. With
  // Deep inactive, the search goes on to Third.
  EXPECT_EQ(&dynamic_cast<Panel*>(SceneExtensions::FindInScene<IPanel>(*scenes.Active()))->Object(),
            scenes.Active()->FindObject("Third"));
  EXPECT_EQ(SceneExtensions::FindInScene<Manager>(*scenes.Active()), nullptr);
}

}  // namespace
