// The string-keyed state machine: states are components on its own object, the first transition
// whose predicate holds picks the next state once a frame, and misuse is logged and ignored.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/MonoStateMachineState.h"
#include "ai/StateMachine.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "support/HostFixture.h"

namespace {

// Writes what it is told into a shared journal, so that the order of the callbacks shows.
class JournalState : public MonoStateMachineState {
 public:
  std::string tag = "?";
  // Not owned. Note writes nothing while this is null; the fixture points it at its own vector,
  // which all three states share.
  std::vector<std::string>* journal = nullptr;
  int executions = 0;

  void OnEnterState() override {
    MonoStateMachineState::OnEnterState();
    Note("enter " + tag);
  }
  // Counted as well as noted, so a test can tell how often the state ran without reading the
  // journal.
  void OnExecuteState() override {
    ++executions;
    Note("execute " + tag);
  }
  void OnExitState() override {
    MonoStateMachineState::OnExitState();
    Note("exit " + tag);
  }

 private:
  void Note(const std::string& line) {
    if (journal) journal->push_back(line);
  }
};
// Three distinct types, because ids registered for the same type share one component: with a
// single type the three ids would all name one state.
class Patrol : public JournalState {};
class Chase : public JournalState {};
class Flee : public JournalState {};

// Each call makes a new object, so two transitions with the same target and predicate still count
// as different ones.
std::shared_ptr<StateTransition> To(std::string to, std::function<bool(IState&)> when) {
  return std::make_shared<StateTransition>(StateTransition{std::move(to), std::move(when)});
}

class StateMachineTest : public testing_support::HostFixture {
 protected:
  // Starting the host runs the scene callback, which fills object and machine; only then can the
  // states be registered. No state is entered here, so each test begins with an empty journal.
  StateMachineTest() {
    engine::BuildList list;
    list.Add("scenes/test/Machine.scene", [this](engine::Scene& s) {
      object = &s.CreateObject("Guard");
      machine = &object->AddComponent<StateMachine>();
    });
    MakeHost(std::move(list));
    Host().Start(0);
    patrol = machine->RegisterState<Patrol>("patrol");
    chase = machine->RegisterState<Chase>("chase");
    flee = machine->RegisterState<Flee>("flee");
    // Each tag equals the id the state was registered under, so journal lines can be read as ids.
    // Spelling out the pair type on the first entry lets the bare braces after it convert to the
    // same type.
    for (auto [state, tag] : {std::pair<JournalState*, const char*>{patrol, "patrol"},
                              {chase, "chase"},
                              {flee, "flee"}}) {
      state->tag = tag;
      state->journal = &journal;
    }
  }

  engine::SceneObject* object = nullptr;
  StateMachine* machine = nullptr;
  JournalState* patrol = nullptr;
  JournalState* chase = nullptr;
  JournalState* flee = nullptr;
  std::vector<std::string> journal;
};

TEST_F(StateMachineTest, StatesAreComponentsOfTheMachinesObjectAndStartUnentered) {
  EXPECT_EQ(&patrol->Object(), object);
  EXPECT_EQ(machine->ActiveState(), nullptr);
  // A second id of a registered type shares its component.
  EXPECT_EQ(machine->RegisterState<Patrol>("patrol again"), patrol);
  engine::LogCapture log;
  // The id is taken, so null comes back and one error is logged, even though the type is the one
  // already registered under it.
  EXPECT_EQ(machine->RegisterState<Chase>("chase"), nullptr);
  EXPECT_EQ(
      log.Count(engine::LogLevel::Error, "State machine already contains state with id chase"), 1u);
  // Registering alone runs nothing: two frames pass without a callback.
  StepFrames(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(patrol->IsActive());
}

TEST_F(StateMachineTest, TheFirstTransitionThatHoldsPicksTheNextStateOnceAFrame) {
  bool seen = false;
  IState* askedOf = nullptr;
  // Comes first but does not hold, so a machine that looked only at the first transition would
  // stay in patrol.
  patrol->AddTransition(To("flee", [](IState&) { return false; }));
  patrol->AddTransition(To("chase", [&](IState& s) {
    askedOf = &s;
    return seen;
  }));
  patrol->AddTransition(To("flee", [&](IState&) { return seen; }));  // holds too, comes later
  // Holds in every frame. If the machine kept following transitions within one frame, it would
  // bounce straight back to patrol instead of executing chase.
  chase->AddTransition(To("patrol", [](IState&) { return true; }));
  machine->ChangeState("patrol");
  StepFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter patrol", "execute patrol"}));
  EXPECT_EQ(askedOf, static_cast<IState*>(patrol));  // the predicate is asked of the active state

  journal.clear();
  // The predicates capture this by reference, so flipping it here changes their answer from the
  // next frame on.
  seen = true;
  StepFrames(1);
  // One transition a frame, then the new state executes in the same frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"exit patrol", "enter chase", "execute chase"}));
  EXPECT_TRUE(chase->IsActive());
  EXPECT_FALSE(patrol->IsActive());
  // The last transition to flee held in the same frame as the one to chase; no execution of flee
  // shows that the earlier entry won.
  EXPECT_EQ(flee->executions, 0);

  journal.clear();
  StepFrames(1);  // chase always goes back to patrol
  EXPECT_EQ(journal, (std::vector<std::string>{"exit chase", "enter patrol", "execute patrol"}));
}

TEST_F(StateMachineTest, PauseStopsTransitionsAndExecutionUntilRun) {
  // Holds from the start, so only the pause can keep the machine in patrol during the three
  // frames.
  patrol->AddTransition(To("chase", [](IState&) { return true; }));
  machine->ChangeState("patrol");
  machine->Pause();
  StepFrames(3);
  EXPECT_EQ(machine->ActiveState(), static_cast<IState*>(patrol));
  EXPECT_EQ(patrol->executions, 0);
  machine->Run();
  StepFrames(1);
  // The transition held back by the pause is taken in the first frame after Run, and chase
  // executes in that same frame.
  EXPECT_EQ(machine->ActiveState(), static_cast<IState*>(chase));
  EXPECT_EQ(chase->executions, 1);
}

TEST_F(StateMachineTest, ChangingToTheActiveStateReentersIt) {
  // No frame is stepped in this test: ChangeState calls the exit and enter callbacks at once, and
  // nothing executes in between.
  machine->ChangeState("chase");
  machine->ChangeState("chase");
  EXPECT_EQ(journal, (std::vector<std::string>{"enter chase", "exit chase", "enter chase"}));
}

TEST_F(StateMachineTest, TheSameTransitionObjectIsAddedOnce) {
  // Kept in a variable so that the very same pointer can be added twice.
  const auto back = To("patrol", [](IState&) { return true; });
  chase->AddTransition(back);
  chase->AddTransition(back);
  chase->AddTransition(To("patrol", [](IState&) { return true; }));  // an equal one is another
  // Three additions leave two: the repeated pointer counts once and the separate, equal transition
  // once more.
  EXPECT_EQ(chase->Transitions().size(), 2u);
}

TEST_F(StateMachineTest, UnknownIdsAreLoggedAndChangeNothing) {
  machine->ChangeState("patrol");
  engine::LogCapture log;
  machine->ChangeState("sleep");
  machine->RemoveState("sleep");
  // The two errors are worded differently, so each is counted by its own text.
  EXPECT_EQ(
      log.Count(engine::LogLevel::Error, "State machine does not contains state with id sleep"),
      1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "State machine does not contain state sleep"), 1u);
  EXPECT_EQ(machine->ActiveState(), static_cast<IState*>(patrol));
  EXPECT_TRUE(patrol->IsActive());
}

TEST_F(StateMachineTest, RemovingAStateExitsAndDestroysItButNotTheMachine) {
  machine->RegisterState<Patrol>("patrol again");
  machine->ChangeState("chase");
  machine->RemoveState("chase");
  // The exit is noted before any frame is stepped, so removing the active state exits it inside
  // the call.
  EXPECT_EQ(journal.back(), "exit chase");
  machine->RemoveState("patrol again");  // patrol still has its first id: its component stays
  // The component is looked up only after a frame has passed, which gives the requested
  // destruction time to happen. The chase pointer must not be used after this.
  StepFrames(1);
  EXPECT_FALSE(machine->HasState("chase"));
  EXPECT_EQ(object->GetComponent<Chase>(), nullptr);
  EXPECT_NE(object->GetComponent<Patrol>(), nullptr);
  EXPECT_NE(object->GetComponent<StateMachine>(), nullptr);
  EXPECT_EQ(machine->ActiveState(), nullptr);  // the removed state is gone
  machine->ChangeState("patrol");
  EXPECT_TRUE(patrol->IsActive());
}

}  // namespace
