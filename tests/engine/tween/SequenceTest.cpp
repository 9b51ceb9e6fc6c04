// Sequences: the timeline (append, insert, intervals, callbacks, delays), hand-over between
// tweens on one value, loops, completing and killing, owners and targets that go, and the rules
// for building one.
#include <gtest/gtest.h>

#include <string>

#include "TweenFixture.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace tween_test {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;

class SequenceTest : public TweenTest {
 protected:
  std::function<void()> Note(std::string what) {
    return [this, what] { journal.push_back(what + "@" + std::to_string(clock.FrameCount())); };
  }
  Tween MoveX(float x, float seconds) {
    return tweens.LocalMoveTo(BoxTransform(), {x, 0, 0}, seconds).SetEase(Ease::Linear);
  }
  float X() { return BoxTransform().LocalPosition().x; }
};

TEST_F(SequenceTest, StepsPlayInOrderOnOneTimeline) {
  // 0..1 move, "moved" at 1, 0.5 s of nothing, 1.5..2.5 level; "early" inserted at 0.25.
  Sequence sequence = tweens.NewSequence()
                          .Append(MoveX(1.f, 1.f))
                          .AppendCallback(Note("moved"))
                          .AppendInterval(0.5f)
                          .Append(Level(10.f, 1.f))
                          .InsertCallback(0.25f, Note("early"))
                          .OnComplete(Note("done"));
  StepFrames(5);
  EXPECT_NEAR(X(), 0.5f, 1e-5f);  // driven by the sequence alone, not also on its own
  StepFrames(7);
  EXPECT_EQ(gauge->level, 0.f);  // not started yet
  gauge->level = 4.f;
  StepFrames(8);
  EXPECT_NEAR(gauge->level, 7.f, 1e-4f);  // from where it was when its turn came
  EXPECT_NEAR(sequence.Elapsed(), 2.f, 1e-6f);
  StepFrames(5);
  EXPECT_EQ(journal, (Journal{"early@3", "moved@10", "done@25"}));
  EXPECT_EQ(gauge->level, 10.f);
  EXPECT_TRUE(sequence.IsComplete());
  EXPECT_EQ(tweens.PlayingCount(), 0u);
}

TEST_F(SequenceTest, InsertPlaysAlongsideAndDelaysPostponeTheStartValue) {
  // The sequence waits 0.5 s; its first tween waits 0.3 s more. The move runs 0.7 .. 1.1 s.
  tweens.NewSequence()
      .SetDelay(0.5f)
      .Append(Level(10.f, 1.f).SetDelay(0.3f))
      .Insert(0.2f, MoveX(2.f, 0.4f))
      .OnComplete(Note("done"));
  StepFrames(6);
  gauge->level = 2.f;  // read when the level tween starts, at 0.8 s
  BoxTransform().SetLocalPosition({-2, 0, 0});
  StepFrames(3);
  EXPECT_NEAR(X(), 0.f, 1e-5f);  // half way from -2
  StepFrames(4);
  EXPECT_NEAR(gauge->level, 6.f, 1e-4f);
  EXPECT_NEAR(X(), 2.f, 1e-5f);
  StepFrames(5);
  EXPECT_EQ(journal, (Journal{"done@18"}));
  EXPECT_EQ(gauge->level, 10.f);
}

TEST_F(SequenceTest, TweensOnOneValueHandOverInOrderEvenInOneLongFrame) {
  const auto build = [&] {
    gauge->level = 0.f;
    journal.clear();
    tweens.NewSequence()
        .Append(Level(5.f, 1.f).OnComplete(Note("first")))
        .AppendCallback(Note("between"))
        .Append(Level(10.f, 1.f).OnComplete(Note("second")))
        .OnComplete(Note("done"));
  };
  build();
  StepFrames(15);
  EXPECT_NEAR(gauge->level, 7.5f, 1e-4f);  // the second starts from the first's end
  StepFrames(5);
  EXPECT_EQ(journal, (Journal{"first@10", "between@10", "second@20", "done@20"}));

  build();
  StepFrame(3.0);
  EXPECT_EQ(gauge->level, 10.f);
  EXPECT_EQ(journal, (Journal{"first@21", "between@21", "second@21", "done@21"}));
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
  struct Case {
    LoopType type;
    float xAt1p25;
    float xAtEnd;
    int moveCompletions;  // forward passes over the move's end
  };
  const Case cases[] = {
      {LoopType::Restart, 0.25f, 1.f, 2},
      {LoopType::Yoyo, 0.75f, 0.f, 1},  // the second pass plays backwards
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type));
    BoxTransform().SetLocalPosition({0, 0, 0});
    int halves = 0, moveCompletions = 0, done = 0;
    tweens.NewSequence()
        .Append(MoveX(1.f, 1.f).OnComplete([&] { ++moveCompletions; }))
        .InsertCallback(0.5f, [&] { ++halves; })
        .SetLoops(2, c.type)
        .OnComplete([&] { ++done; });
    StepFrames(12);
    StepFrame(0.05);
    EXPECT_NEAR(X(), c.xAt1p25, 1e-5f);
    StepFrames(10);
    EXPECT_NEAR(X(), c.xAtEnd, 1e-5f);
    EXPECT_EQ(halves, 2);  // in both directions
    EXPECT_EQ(moveCompletions, c.moveCompletions);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(SequenceTest, CompleteRunsEveryStepOnceAndKillRunsNone) {
  Sequence completed = tweens.NewSequence()
                           .Append(MoveX(1.f, 1.f).OnComplete(Note("moved")))
                           .AppendCallback(Note("a"))
                           .Append(Level(10.f, 1.f))
                           .AppendCallback(Note("b"))
                           .OnComplete(Note("done"));
  StepFrames(3);
  completed.Complete();
  EXPECT_EQ(journal, (Journal{"moved@3", "a@3", "b@3", "done@3"}));
  EXPECT_EQ(X(), 1.f);
  EXPECT_EQ(gauge->level, 10.f);
  StepFrames(30);
  EXPECT_EQ(journal.size(), 4u);

  // Killed: neither it nor its tweens call back or move again.
  journal.clear();
  Tween move = MoveX(5.f, 1.f).OnComplete(Note("moved"));
  Sequence killed =
      tweens.NewSequence().Append(move).AppendCallback(Note("a")).OnComplete(Note("done"));
  StepFrames(5);
  killed.Kill();
  const float whereKilled = X();
  StepFrames(20);
  EXPECT_FALSE(move.IsPlaying());
  EXPECT_FALSE(killed.IsComplete());
  EXPECT_EQ(X(), whereKilled);
  EXPECT_TRUE(journal.empty());

  // A yoyo that ends on its way back completes to the start; an endless one ends its pass.
  BoxTransform().SetLocalPosition({0, 0, 0});
  tweens.NewSequence().Append(MoveX(1.f, 1.f)).SetLoops(2, LoopType::Yoyo).Complete();
  EXPECT_EQ(X(), 0.f);
  Sequence endless = tweens.NewSequence().Append(MoveX(1.f, 1.f)).SetLoops(-1);
  StepFrames(33);
  endless.Complete();
  EXPECT_EQ(X(), 1.f);
  EXPECT_TRUE(endless.IsComplete());
}

TEST_F(SequenceTest, StopsWithItsOwnerAndDropsTweensWhoseTargetGoes) {
  // Owned by the gauge: its callbacks may use it, so it goes with it.
  tweens.NewSequence(*gauge).AppendInterval(0.5f).AppendCallback(Note("owned"));
  // Not owned: it outlives the marker, whose tween stops.
  Tween onMarker = tweens.LocalMoveTo(marker->GetTransform(), {1, 0, 0}, 1.f);
  Sequence free =
      tweens.NewSequence().Append(onMarker).Append(MoveX(1.f, 0.5f)).OnComplete(Note("done"));
  StepFrames(2);
  engine::Destroy(*gauge);
  engine::Destroy(*marker);
  StepFrames(20);
  EXPECT_FALSE(onMarker.IsPlaying());
  EXPECT_TRUE(free.IsComplete());
  EXPECT_EQ(X(), 1.f);
  EXPECT_EQ(journal, (Journal{"done@15"}));
}

TEST_F(SequenceTest, KillByTargetCountsASequenceOnceAndCallbacksMayKillTheirOwn) {
  tweens.NewSequence(*gauge).Append(Level(3.f, 1.f)).Append(Level(4.f, 1.f));
  Level(1.f, 1.f);
  EXPECT_EQ(tweens.Kill(*gauge), 2);  // the sequence, and the tween on its own
  EXPECT_EQ(tweens.PlayingCount(), 0u);

  Sequence sequence;
  sequence = tweens.NewSequence()
                 .Append(MoveX(1.f, 1.f))
                 .InsertCallback(0.5f, [&] { sequence.Kill(); })
                 .InsertCallback(0.5f, Note("after the kill"))
                 .OnComplete(Note("done"));
  StepFrames(20);
  EXPECT_TRUE(journal.empty());
  EXPECT_NEAR(X(), 0.5f, 1e-5f);
  EXPECT_EQ(tweens.PlayingCount(), 0u);
}

TEST_F(SequenceTest, BuildingRulesAreWarnedAndRefused) {
  engine::LogCapture log;
  Tween playing = MoveX(1.f, 1.f);
  StepFrame();
  Tween inOne = Level(1.f, 1.f);
  Sequence sequence = tweens.NewSequence().Append(inOne).Append(playing);
  tweens.NewSequence().Append(inOne);
  StepFrame();
  sequence.AppendCallback(Note("late"));
  EXPECT_TRUE(log.Contains("Sequence: the tween to add is already playing on its own"));
  EXPECT_TRUE(log.Contains("Sequence: the tween to add is in a sequence already"));
  EXPECT_TRUE(log.Contains(
      "Sequence: steps can only be added before its first update; this one is ignored"));

  // An endless tween inside plays once.
  tweens.KillAll();
  log.Clear();
  gauge->level = 0.f;
  tweens.NewSequence().Append(Level(1.f, 1.f).SetLoops(-1)).OnComplete(Note("done"));
  StepFrames(10);
  EXPECT_EQ(gauge->level, 1.f);
  EXPECT_EQ(journal.size(), 1u);
  EXPECT_TRUE(log.Contains("Sequence: an endless tween in a sequence plays once"));
}

}  // namespace
}  // namespace tween_test
