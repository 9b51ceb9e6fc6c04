// The doll on the ground: it settles like a limp body, in both poses, without exploding or
// coming apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include <glm/geometric.hpp>

#include "content/doll/Doll.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/Layers.h"
#include "support/HostFixture.h"

namespace {

using content::DollParts;

class DollOnGround : public testing_support::HostFixture,
                     public testing::WithParamInterface<content::DollPose> {
 protected:
  DollParts doll;
  // Each joint's point in its parent part's frame, as built.
  std::array<glm::vec3, content::kDollPartCount> jointInParent{};

  void SetUp() override {
    frameSeconds = 0.02;
    engine::BuildList list;
    list.Add("scenes/test/Ground.scene", [this](engine::Scene& s) {
      engine::SceneObject& ground = s.CreateObject("Ground");
      ground.SetLayer(engine::Layers::ToIndex("Ground"));
      ground.GetTransform().SetLocalPosition({0.f, -0.1f, 0.f});
      ground.AddComponent<engine::BoxCollider>().size = {20.f, 0.2f, 20.f};
      doll = content::BuildDoll(s, nullptr, GetParam(), {0.f, 0.25f, 0.f}, 30.f);
    });
    MakeHost(std::move(list)).Start(0);
    for (int i = 1; i < content::kDollPartCount; ++i) {
      jointInParent[i] = Parent(i).GetTransform().InverseTransformPoint(JointPoint(i));
    }
  }

  static int ParentIndex(int part) {
    static const int kParent[] = {-1, 0, 1, 1, 3, 1, 5, 0, 7, 0, 9};
    return kParent[part];
  }
  engine::SceneObject& Parent(int part) { return *doll.parts[ParentIndex(part)]; }
  // Where the part's joint is, as the part itself carries it.
  glm::vec3 JointPoint(int part) {
    const auto* joint = doll.parts[part]->GetComponent<engine::ConfigurableJoint>();
    return doll.parts[part]->GetTransform().TransformPoint(joint->anchor);
  }
  // How far apart the two halves of a joint have drifted (0 for the hips, which have none).
  float JointGap(int part) {
    if (ParentIndex(part) < 0) return 0.f;
    return glm::distance(JointPoint(part),
                         Parent(part).GetTransform().TransformPoint(jointInParent[part]));
  }

  engine::RigidBody& Body(int part) { return *doll.parts[part]->GetComponent<engine::RigidBody>(); }
  bool Asleep() {
    for (const auto& part : doll.parts)
      if (!part->GetComponent<engine::RigidBody>()->IsSleeping()) return false;
    return true;
  }
  // Seconds of stepping until every part sleeps, or `limit` when they do not.
  double SecondsUntilAsleep(double limit) {
    double waited = 0.0;
    for (; waited < limit && !Asleep(); waited += frameSeconds)
      StepFrames(1);
    return waited;
  }
  // A kinematic handle on a spring, as the drag steps make them, carries `part` by `by` over
  // `seconds` and lets go.
  void Pull(int part, const glm::vec3& by, double seconds) {
    engine::SceneObject& limb = *doll.parts[part];
    engine::SceneObject& handle = Host().Scenes().Active()->CreateObject("Handle");
    const glm::vec3 start = limb.GetTransform().Position();
    handle.GetTransform().SetPosition(start);
    auto& body = handle.AddComponent<engine::RigidBody>();
    body.isKinematic = true;
    auto& spring = limb.AddComponent<engine::SpringJoint>();
    spring.connectedBody = &body;
    spring.spring = 400.f;
    spring.damper = 20.f;
    const int frames = static_cast<int>(seconds / frameSeconds);
    for (int i = 1; i <= frames; ++i) {
      body.MovePosition(start + by * (static_cast<float>(i) / static_cast<float>(frames)));
      StepFrames(1);
    }
    spring.connectedBody = nullptr;
  }
};

TEST_P(DollOnGround, SettlesWithinThreeSecondsInOnePiece) {
  const float dropped = doll.parts[content::kHips]->GetTransform().Position().y;
  StepSeconds(3.0);
  // It fell the quarter metre it was dropped from and lies on the ground.
  EXPECT_LT(doll.parts[content::kHips]->GetTransform().Position().y, dropped - 0.2f);
  for (int i = 0; i < content::kDollPartCount; ++i) {
    SCOPED_TRACE(doll.parts[i]->Name());
    const glm::vec3 p = doll.parts[i]->GetTransform().Position();
    EXPECT_GT(p.y, -0.02f);  // not through the ground
    EXPECT_LT(p.y, 0.5f);    // lying, not thrown up
    EXPECT_LT(glm::length(p), 2.f);
    const auto* body = doll.parts[i]->GetComponent<engine::RigidBody>();
    EXPECT_LT(glm::length(body->Velocity()), 0.15f);  // at rest
    EXPECT_LT(JointGap(i), 0.03f);                    // joints held together
  }
  for (const auto& hair : doll.hairs)
    EXPECT_LT(glm::distance(hair->GetTransform().Position(),
                            doll.parts[content::kHead]->GetTransform().Position()),
              0.3f);
}

// Left alone it comes to rest and stays there: no part creeps along the ground or rises, and the
// neck keeps its length, however long it waits (the hair once walked the whole body off in half a
// minute).
TEST_P(DollOnGround, LeftAloneItLiesStill) {
  StepSeconds(8.0);  // the fall and the limbs' flop after it
  std::array<glm::vec3, content::kDollPartCount> settled{};
  for (int i = 0; i < content::kDollPartCount; ++i)
    settled[i] = doll.parts[i]->GetTransform().Position();
  const auto neck = [this] {
    return glm::distance(doll.parts[content::kHead]->GetTransform().Position(),
                         doll.parts[content::kChest]->GetTransform().Position());
  };
  const float neckSettled = neck();
  StepSeconds(20.0);
  std::array<glm::vec3, content::kDollPartCount> resting{};
  for (int i = 0; i < content::kDollPartCount; ++i) {
    SCOPED_TRACE(doll.parts[i]->Name());
    resting[i] = doll.parts[i]->GetTransform().Position();
    // A splayed arm may still slide a little as it settles.
    EXPECT_LT(glm::distance(resting[i], settled[i]), 0.02f);
  }
  StepSeconds(30.0);
  for (int i = 0; i < content::kDollPartCount; ++i) {
    SCOPED_TRACE(doll.parts[i]->Name());
    EXPECT_LT(glm::distance(doll.parts[i]->GetTransform().Position(), resting[i]), 0.002f);
  }
  EXPECT_NEAR(neck(), neckSettled, 0.005f);
}

TEST_P(DollOnGround, ALimbDraggedByAHandleFollowsAcrossTheGround) {
  StepSeconds(1.0);
  engine::SceneObject& hand = *doll.parts[content::kLowerArmRight];
  // A kinematic handle, as the drag steps use, pulling the forearm by a spring.
  engine::SceneObject& handle = Host().Scenes().Active()->CreateObject("Handle");
  handle.GetTransform().SetPosition(hand.GetTransform().Position() + glm::vec3(0.f, 0.1f, 0.f));
  auto& body = handle.AddComponent<engine::RigidBody>();
  body.isKinematic = true;
  auto& spring = hand.AddComponent<engine::SpringJoint>();
  spring.connectedBody = &body;
  spring.spring = 400.f;
  spring.damper = 20.f;
  const glm::vec3 start = handle.GetTransform().Position();
  const glm::vec3 end = start + glm::vec3(0.8f, 0.f, 0.f);
  for (int i = 1; i <= 50; ++i) {  // 1 m/s for a second, like a finger across the screen
    body.MovePosition(start + (end - start) * (static_cast<float>(i) / 50.f));
    StepFrames(1);
  }
  StepSeconds(1.0);
  EXPECT_LT(glm::distance(hand.GetTransform().Position(), end), 0.35f);
  EXPECT_GT(spring.CurrentForceMagnitude(), 0.f);
  // The rest of the body came along a little and stayed in one piece.
  for (int i = 0; i < content::kDollPartCount; ++i) {
    EXPECT_LT(JointGap(i), 0.05f) << doll.parts[i]->Name();
  }
}

TEST_P(DollOnGround, ItLiesFaceUpWithBothEyesOnTheFace) {
  StepSeconds(3.0);
  const glm::vec3 head = doll.parts[content::kHead]->GetTransform().Position();
  ASSERT_TRUE(doll.mouth);
  EXPECT_GT(doll.mouth->GetTransform().Position().y, head.y + 0.05f);
  for (const auto& eye : doll.eyes) {
    ASSERT_TRUE(eye);
    EXPECT_GT(eye->GetTransform().Position().y, head.y + 0.05f) << eye->Name();
  }
  // Apart across the face, not stacked.
  EXPECT_GT(glm::distance(doll.eyes[0]->GetTransform().Position(),
                          doll.eyes[1]->GetTransform().Position()),
            0.05f);
}

// Left alone after a pull it comes to rest and sleeps, whichever way the limb was thrown; and
// asleep, it wakes at once for whatever acts on it.
TEST_P(DollOnGround, PulledAndDroppedItSleepsWithinSeconds) {
  struct Case {
    const char* what;
    int part;
    glm::vec3 by;
  };
  // A forearm thrown up over the chest (the elbow bent past its limit as it lands), a leg lifted
  // high and dropped, the head pulled aside.
  for (const Case& c :
       {Case{"forearm over the chest", content::kLowerArmRight, {-0.5f, 0.5f, 0.2f}},
        Case{"leg lifted", content::kLowerLegLeft, {0.2f, 0.6f, 0.f}},
        Case{"head aside", content::kHead, {0.3f, 0.2f, 0.f}}}) {
    SCOPED_TRACE(c.what);
    StepSeconds(1.0);
    Pull(c.part, c.by, 0.6);
    EXPECT_LT(SecondsUntilAsleep(8.0), 6.0);
    // Asleep where it would rest awake too, not frozen in a pose it was still leaving.
    std::array<glm::vec3, content::kDollPartCount> asleep{};
    for (int i = 0; i < content::kDollPartCount; ++i) {
      asleep[i] = doll.parts[i]->GetTransform().Position();
      Body(i).WakeUp();
    }
    StepSeconds(1.0);
    for (int i = 0; i < content::kDollPartCount; ++i) {
      SCOPED_TRACE(doll.parts[i]->Name());
      EXPECT_GT(asleep[i].y, -0.02f);
      EXPECT_LT(glm::distance(doll.parts[i]->GetTransform().Position(), asleep[i]), 0.01f);
      EXPECT_LT(JointGap(i), 0.01f);
    }
  }
}

TEST_P(DollOnGround, ASleepingDollWakesForWhatActsOnIt) {
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"pushed",
       [&] {
         Body(content::kChest).AddForce({600.f, 0.f, 0.f});
       }},
      {"struck",
       [&] {
         Body(content::kLowerArmRight).AddImpulse({0.f, 1.f, 0.f});
       }},
      {"grabbed",
       [&] {
         Pull(content::kLowerArmLeft, {0.f, 0.3f, 0.f}, 0.2);
       }},
      {"a joint retuned",
       [&] {
         doll.parts[content::kLowerLegRight]
             ->GetComponent<engine::ConfigurableJoint>()
             ->highAngularXLimit.limit = -60.f;
       }},
      {"put back",
       [&] {
         doll.parts[content::kHips]->GetTransform().SetPosition({0.f, 0.4f, 0.f});
       }},
  };
  StepSeconds(1.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_LT(SecondsUntilAsleep(8.0), 8.0);
    std::array<glm::vec3, content::kDollPartCount> before{};
    for (int i = 0; i < content::kDollPartCount; ++i)
      before[i] = doll.parts[i]->GetTransform().Position();
    c.act();
    StepFrames(3);
    float moved = 0.f;
    for (int i = 0; i < content::kDollPartCount; ++i)
      moved = std::max(moved, glm::distance(doll.parts[i]->GetTransform().Position(), before[i]));
    EXPECT_GT(moved, 0.005f);
    EXPECT_FALSE(Asleep());
  }
}

INSTANTIATE_TEST_SUITE_P(Poses, DollOnGround,
                         testing::Values(content::DollPose::OnBack,
                                         content::DollPose::OnBackMirrored));

TEST_P(DollOnGround, TheMirroredPoseSplaysTheOtherArm) {
  // In the doll's own frame the splayed arm lies further from the body than the other.
  const auto sideOf = [&](int part) {
    return doll.root->GetTransform()
        .InverseTransformPoint(doll.parts[part]->GetTransform().Position())
        .x;
  };
  const float left = std::abs(sideOf(content::kLowerArmLeft));
  const float right = std::abs(sideOf(content::kLowerArmRight));
  if (GetParam() == content::DollPose::OnBack) {
    EXPECT_GT(left, right + 0.05f);
    EXPECT_LT(sideOf(content::kLowerArmLeft), 0.f);
  } else {
    EXPECT_GT(left, right + 0.05f);
    EXPECT_GT(sideOf(content::kLowerArmLeft), 0.f);  // the sides swapped
  }
}

}  // namespace
