// The order of creation, frame and destruction callbacks in a scene.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/scene/LoadedScenes.h"
#include "support/Recorder.h"

namespace {

using engine::LoadedScenes;
using engine::Scene;
using engine::SceneObject;
using testing_support::Journal;
using testing_support::Only;
using testing_support::Recorder;

// One frame of the passes that belong to scenes, in the host's order.
void StepFrame(LoadedScenes& scenes) {
  // Physics goes ahead of the first-frame pass, so a component still waiting for its first frame
  // gets no physics callback in that step. The exact journals below depend on this order.
  scenes.RunPhysicsStep();
  scenes.RunFirstFrame();
  scenes.RunFrame();
  scenes.RunAfterFrame();
  // Requested destructions and scene loads are carried out here, once all the passes above have
  // run.
  scenes.EndFrame();
}

// Calls a function on its first frame; for actions taken from inside a frame.
class OnFrameDo : public engine::Component {
 public:
  explicit OnFrameDo(std::function<void()> action) : m_Action(std::move(action)) {}

 protected:
  void OnFrame() override {
    // The exchange empties m_Action before the call, so the action runs once however many frames
    // follow. The callable itself lives in a temporary until the call returns.
    if (m_Action) std::exchange(m_Action, nullptr)();
  }

 private:
  std::function<void()> m_Action;
};

TEST(Lifecycle, CreationCallbacksRunAfterTheBuilderInTheOrderObjectsWereMade) {
  // Declared ahead of the scenes and so destroyed after them: recorders still write their disable
  // and destroyed entries while the scenes are torn down.
  Journal journal;
  bool emptyWhileBuilding = false;
  LoadedScenes scenes;
  scenes.Builds().Add("scenes/test/Order.scene", [&](Scene& s) {
    SceneObject& a = s.CreateObject("A");
    SceneObject& c = s.CreateObject("C");
    SceneObject& b = s.CreateObject("B", &a);  // made after C: called after C
    a.AddComponent<Recorder>(journal, "A");
    c.AddComponent<Recorder>(journal, "C");
    b.AddComponent<Recorder>(journal, "B1");
    b.AddComponent<Recorder>(journal, "B2");
    // Taken inside the builder, because by the time LoadNow returns the creation callbacks have
    // already filled the journal.
    emptyWhileBuilding = journal.empty();
  });
  ASSERT_TRUE(scenes.LoadNow(0));
  EXPECT_TRUE(emptyWhileBuilding);
  // Each component gets create and enable as a pair before the next one is touched. B is A's child
  // yet follows C, so the order is that of making, not of the hierarchy.
  EXPECT_EQ(journal, (Journal{"A.create", "A.enable", "C.create", "C.enable", "B1.create",
                              "B1.enable", "B2.create", "B2.enable"}));

  journal.clear();
  StepFrame(scenes);
  // Frame passes go the other way round from creation: one pass visits all four components before
  // the next pass begins. No physics entry appears, as nobody had started when that step ran.
  EXPECT_EQ(journal,
            (Journal{"A.first", "C.first", "B1.first", "B2.first", "A.frame", "C.frame", "B1.frame",
                     "B2.frame", "A.after", "C.after", "B1.after", "B2.after"}));
  journal.clear();
  StepFrame(scenes);
  EXPECT_EQ(Only(journal, "first"), Journal{});
  // One physics call for each of the four recorders, now that they have had their first frame.
  EXPECT_EQ(Only(journal, "physics").size(), 4u);
}

TEST(Lifecycle, InactiveObjectsAndDisabledComponentsWaitForTheirTurn) {
  Journal journal;
  LoadedScenes scenes;
  SceneObject* parent = nullptr;
  Recorder* off = nullptr;
  scenes.Builds().Add("scenes/test/Wait.scene", [&](Scene& s) {
    parent = &s.CreateObject("Parent");
    parent->SetActive(false);
    // The child is active itself; only its parent's flag holds it back.
    s.CreateObject("Child", parent).AddComponent<Recorder>(journal, "hidden");
    off = &s.CreateObject("Off").AddComponent<Recorder>(journal, "off");
    // Disabled while still building, so its create callback runs during the load but its enable
    // callback waits for SetEnabled(true).
    off->SetEnabled(false);
  });
  scenes.LoadNow(0);
  // A disabled component is still created; an inactive object's components are not.
  EXPECT_EQ(journal, Journal{"off.create"});
  StepFrame(scenes);
  EXPECT_EQ(journal, Journal{"off.create"});

  journal.clear();
  parent->SetActive(true);
  off->SetEnabled(true);
  // The callbacks run inside SetActive and SetEnabled themselves, with no frame in between. The
  // hidden one needs both create and enable, the other only enable.
  EXPECT_EQ(journal, (Journal{"hidden.create", "hidden.enable", "off.enable"}));
  journal.clear();
  StepFrame(scenes);
  // "off" was created back at the load, yet "hidden" has its first frame ahead of it.
  EXPECT_EQ(Only(journal, "first"), (Journal{"hidden.first", "off.first"}));

  journal.clear();
  parent->SetActive(false);
  off->SetEnabled(false);
  StepFrame(scenes);
  // The whole journal is compared, so this also shows that neither gets a physics, frame or after
  // callback once switched off.
  EXPECT_EQ(journal, (Journal{"hidden.disable", "off.disable"}));
}

TEST(Lifecycle, AComponentAddedDuringAFrameStartsOnTheNextFrame) {
  Journal journal;
  LoadedScenes scenes;
  scenes.Builds().Add("scenes/test/Add.scene", [&](Scene& s) {
    SceneObject& o = s.CreateObject("Adder");
    // Capturing o by reference binds to the scene's object, not to the builder's local name, so
    // the action can still use it after the builder has returned.
    o.AddComponent<OnFrameDo>([&journal, &o] { o.AddComponent<Recorder>(journal, "late"); });
  });
  scenes.LoadNow(0);
  StepFrame(scenes);
  // Created at once, inside AddComponent; no frame callbacks in the frame it was added.
  EXPECT_EQ(journal, (Journal{"late.create", "late.enable"}));
  journal.clear();
  StepFrame(scenes);
  // No physics step before its first frame either.
  EXPECT_EQ(journal, (Journal{"late.first", "late.frame", "late.after"}));
}

// Passes leave out the components that do not take part in them; the rest keep their order
// through the dropping, a re-enable, a destruction and a late addition.
class FrameOnly : public engine::Component {
 public:
  // Keeps a pointer to the journal, which must therefore outlive the component.
  FrameOnly(Journal& journal, std::string tag) : m_Journal(&journal), m_Tag(std::move(tag)) {}

 protected:
  void OnFrame() override { m_Journal->push_back(m_Tag + ".frame"); }

  Journal* m_Journal;
  std::string m_Tag;
};

class FrameAndAfter : public FrameOnly {
 public:
  using FrameOnly::FrameOnly;

 protected:
  void OnAfterFrame() override { m_Journal->push_back(m_Tag + ".after"); }
};

TEST(Lifecycle, PassesSkipComponentsThatSitThemOutAndKeepTheOthersInOrder) {
  Journal journal;
  LoadedScenes scenes;
  SceneObject* second = nullptr;
  FrameOnly* first = nullptr;
  scenes.Builds().Add("scenes/test/Passes.scene", [&](Scene& s) {
    SceneObject& o = s.CreateObject("O");
    // Overrides no callback, so it should leave no trace in the order of the others.
    o.AddComponent<engine::Component>();
    first = &o.AddComponent<FrameOnly>(journal, "a");
    second = &s.CreateObject("P");
    second->AddComponent<FrameAndAfter>(journal, "b");
    // Sits on the first object but is added after "b". Going object by object would give a, c, b
    // instead of the a, b, c expected below.
    o.AddComponent<FrameAndAfter>(journal, "c");
  });
  scenes.LoadNow(0);
  const Journal everyone{"a.frame", "b.frame", "c.frame", "b.after", "c.after"};
  // Several frames, because leaving components out of a pass must not cost the remaining ones a
  // call in the first frame or in later ones.
  for (int frame = 0; frame < 3; ++frame) {
    journal.clear();
    StepFrame(scenes);
    EXPECT_EQ(journal, everyone) << "frame " << frame;
  }
  first->SetEnabled(false);
  engine::Destroy(*second);
  journal.clear();
  StepFrame(scenes);  // the destruction is carried out at the end of this frame
  // Disabling drops "a" at once, while "b" still gets its full frame after the destroy request.
  EXPECT_EQ(journal, (Journal{"b.frame", "c.frame", "b.after", "c.after"}));
  first->SetEnabled(true);
  first->Object().AddComponent<FrameOnly>(journal, "d");
  journal.clear();
  StepFrame(scenes);
  // "a" returns to its old place at the front rather than joining at the end, and "d", added
  // between frames, starts in this one, last.
  EXPECT_EQ(journal, (Journal{"a.frame", "c.frame", "d.frame", "c.after"}));
}

TEST(Lifecycle, DestroyIsCarriedOutAtTheEndOfTheFrame) {
  Journal journal;
  LoadedScenes scenes;
  engine::Ref<SceneObject> doomed;
  engine::Ref<Recorder> child;
  bool stillThereAfterRequest = false;
  scenes.Builds().Add("scenes/test/Destroy.scene", [&](Scene& s) {
    SceneObject& d = s.CreateObject("Doomed");
    d.AddComponent<Recorder>(journal, "doomed");
    child = &s.CreateObject("Child", &d).AddComponent<Recorder>(journal, "child");
    doomed = &d;
    s.CreateObject("Killer").AddComponent<OnFrameDo>([&] {
      engine::Destroy(*doomed);
      // Evaluated right after the request, in the same frame: the object can still be found and
      // only its flag has changed.
      stillThereAfterRequest = scenes.FindObject("Doomed") != nullptr &&
                               scenes.FindFirst<Recorder>() != nullptr &&
                               doomed->IsDestroyRequested();
    });
  });
  scenes.LoadNow(0);
  StepFrame(scenes);  // first frame: the request, then the end of frame carries it out
  EXPECT_TRUE(stillThereAfterRequest);
  // The references empty themselves when their targets are destroyed, the child's component
  // included, though only the parent was named in the request.
  EXPECT_FALSE(doomed);
  EXPECT_FALSE(child);
  EXPECT_EQ(scenes.FindObject("Doomed"), nullptr);
  // Only Killer is left.
  EXPECT_EQ(scenes.Active()->RootObjects().size(), 1u);
  // The whole frame ran for both before they went; then each was disabled and destroyed.
  EXPECT_EQ(Only(journal, "after"), (Journal{"doomed.after", "child.after"}));
  const Journal tail(journal.end() - 4, journal.end());
  // The parent goes before the child, and each finishes both callbacks before the next begins.
  EXPECT_EQ(tail,
            (Journal{"doomed.disable", "doomed.destroyed", "child.disable", "child.destroyed"}));
}

TEST(Lifecycle, ASceneLoadRequestedMidFrameTakesEffectAtItsEndAndTheLastRequestWins) {
  Journal journal;
  LoadedScenes scenes;
  engine::Ref<SceneObject> survivor;
  scenes.Builds().Add("scenes/test/First.scene", [&](Scene& s) {
    s.CreateObject("Old").AddComponent<Recorder>(journal, "old");
    SceneObject& keep = s.CreateObject("Keeper");
    keep.AddComponent<Recorder>(journal, "kept");
    survivor = &keep;
    s.CreateObject("Loader").AddComponent<OnFrameDo>([&] {
      scenes.KeepAcrossLoads(*survivor);
      EXPECT_TRUE(scenes.Load("scenes/test/Second.scene"));
      EXPECT_TRUE(scenes.Load(2));  // the last request of the frame wins
      // An unknown path is refused and does not cancel the pending request: index 2 is still what
      // loads.
      EXPECT_FALSE(scenes.Load("scenes/test/Missing.scene"));
      EXPECT_EQ(scenes.Active()->Name(), "First");  // nothing changes before the end of frame
    });
  });
  scenes.Builds().Add("scenes/test/Second.scene", [&](Scene& s) {
    s.CreateObject("Second").AddComponent<Recorder>(journal, "second");
  });
  scenes.Builds().Add("scenes/test/Third.scene", [&](Scene& s) {
    s.CreateObject("Third").AddComponent<Recorder>(journal, "third");
  });
  scenes.LoadNow(0);
  // Drops the entries of the first load, so the only creation left to find is the one made by the
  // frame's end.
  journal.clear();
  StepFrame(scenes);

  EXPECT_EQ(scenes.Active()->Path(), "scenes/test/Third.scene");
  EXPECT_EQ(scenes.Active()->BuildIndex(), 2);
  EXPECT_TRUE(survivor);
  EXPECT_EQ(&survivor->GetScene(), &scenes.Survivors());
  EXPECT_EQ(Only(journal, "destroyed"), Journal{"old.destroyed"});
  // Second was requested and then replaced, so it is never built, not even briefly.
  EXPECT_EQ(Only(journal, "create"), Journal{"third.create"});

  journal.clear();
  StepFrame(scenes);
  EXPECT_EQ(Only(journal, "frame"), (Journal{"kept.frame", "third.frame"}));
}

// Keeps its object across scene loads as soon as it is created.
class Survivor : public engine::Component {
 protected:
  // Moves the object to the survivors' scene while the creation pass is still going through the
  // scene it leaves.
  void OnCreate() override { LoadedScenes::Current()->KeepAcrossLoads(Object()); }
};

TEST(Lifecycle, AnObjectLeavingItsSceneDuringCreationSkipsNoOtherObject) {
  Journal journal;
  LoadedScenes scenes;
  scenes.Builds().Add("scenes/test/Leave.scene", [&](Scene& s) {
    // Made first on purpose: its departure shifts the objects after it, and a pass counting by
    // position would then step over Next.
    s.CreateObject("Leaver").AddComponent<Survivor>();
    s.CreateObject("Next").AddComponent<Recorder>(journal, "next");
  });
  scenes.LoadNow(0);
  EXPECT_EQ(journal, (Journal{"next.create", "next.enable"}));
  EXPECT_EQ(scenes.Survivors().RootObjects().size(), 1u);
}

TEST(Lifecycle, AnAsyncLoadCompletesAtTheEndOfALaterFrame) {
  LoadedScenes scenes;
  scenes.Builds().Add("scenes/test/A.scene", [](Scene& s) { s.CreateObject("a"); });
  scenes.Builds().Add("scenes/test/B.scene", [](Scene& s) { s.CreateObject("b"); });
  scenes.LoadNow(0);
  // Found by bare name here, where the other loads use an index or a full path.
  auto progress = scenes.LoadAsync("B");
  EXPECT_FALSE(progress->isDone);
  StepFrame(scenes);
  // The end of the frame in which it was requested is not enough; the second one completes it.
  EXPECT_FALSE(progress->isDone);
  EXPECT_EQ(scenes.Active()->Name(), "A");
  StepFrame(scenes);
  EXPECT_TRUE(progress->isDone);
  EXPECT_EQ(progress->progress, 1.f);
  EXPECT_EQ(scenes.Active()->Name(), "B");
}

TEST(Lifecycle, QuitReachesEveryCreatedComponentAndTeardownDestroysThem) {
  // Outside the block below, so it can be read after the scenes have been destroyed.
  Journal journal;
  {
    LoadedScenes scenes;
    scenes.Builds().Add("scenes/test/Quit.scene", [&](Scene& s) {
      s.CreateObject("x").AddComponent<Recorder>(journal, "x");
      SceneObject& off = s.CreateObject("never");
      // Inactive from the start, so its recorder is never created and gets no quit, disable or
      // destroyed callback either.
      off.SetActive(false);
      off.AddComponent<Recorder>(journal, "never");
    });
    scenes.LoadNow(0);
    journal.clear();
    scenes.ApplicationQuit();
  }
  EXPECT_EQ(journal, (Journal{"x.quit", "x.disable", "x.destroyed"}));
}

}  // namespace
