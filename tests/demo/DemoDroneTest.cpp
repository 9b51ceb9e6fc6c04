// The demo's drone on its state machine and difficulty ladder: it patrols until the player comes
// into sight, chases, and a catch (a round lost) or an escape (a round won) re-ranks it.
#include <gtest/gtest.h>

#include "ai/StateMachine.h"
#include "demo/DemoDrone.h"
#include "engine/scene/Scene.h"
#include "support/HostFixture.h"

namespace {

class DemoDroneTest : public testing_support::HostFixture {
 protected:
  DemoDroneTest() {
    engine::BuildList list;
    list.Add("scenes/test/Tag.scene", [this](engine::Scene& s) {
      player = &s.CreateObject("Player");
      player->GetTransform().SetLocalPosition({0.f, 0.f, -20.f});  // out of sight
      engine::SceneObject& o = s.CreateObject("Drone");
      o.GetTransform().SetLocalPosition({3.f, 0.9f, 0.f});
      machine = &o.AddComponent<StateMachine>();
      drone = &o.AddComponent<DemoDrone>();
      for (const char* name : {"Easy", "Normal", "Hard"}) {
        DroneProfile p;
        p.profileName = name;
        p.chaseSpeed = 3.f;
        p.sightRadius = 2.f;
        drone->m_Profiles.push_back(p);
      }
      drone->m_Player = player;
    });
    MakeHost(std::move(list));
    Host().Start(0);
  }

  bool In(const char* id) {
    const IState* active = machine->ActiveState();
    if (std::string(id) == "patrol") return dynamic_cast<const DronePatrol*>(active) != nullptr;
    if (std::string(id) == "chase") return dynamic_cast<const DroneChase*>(active) != nullptr;
    return dynamic_cast<const DroneRest*>(active) != nullptr;
  }
  void PlaceNearDrone(float distance) {
    const glm::vec3 d = drone->GetTransform().Position();
    player->GetTransform().SetPosition({d.x + distance, 0.f, d.z});
  }

  engine::SceneObject* player = nullptr;
  StateMachine* machine = nullptr;
  DemoDrone* drone = nullptr;
};

TEST_F(DemoDroneTest, ItChasesWhatItSeesAndRanksByTheRoundsWonAndLost) {
  EXPECT_EQ(drone->Profile()->profileName, "Normal");  // nothing saved: the default
  StepSeconds(2.0);
  EXPECT_TRUE(In("patrol"));

  // In sight: chased and caught; the lost round ranks it down, saved, and it rests.
  PlaceNearDrone(1.9f);
  StepFrames(1);
  EXPECT_TRUE(In("chase"));
  StepSeconds(1.0);
  EXPECT_TRUE(In("rest"));
  EXPECT_EQ(drone->Difficulty(), 0);
  EXPECT_EQ(IALadder::GetSavedDifficulty("DemoDrone"), 0);
  player->GetTransform().SetPosition({0.f, 0.f, -20.f});
  StepSeconds(drone->m_RestSeconds + 0.1);
  EXPECT_TRUE(In("patrol"));

  // Seen, then out of reach: two rounds won of three ranks it up (2/3 >= 0.6).
  for (int round = 0; round < 2; ++round) {
    PlaceNearDrone(1.9f);
    StepFrames(1);
    ASSERT_TRUE(In("chase")) << round;
    player->GetTransform().SetPosition({0.f, 0.f, -20.f});
    StepFrames(1);
    EXPECT_TRUE(In("patrol")) << round;
  }
  EXPECT_FLOAT_EQ(drone->WinRate(), 2.f / 3.f);
  EXPECT_EQ(drone->Difficulty(), 1);  // the first escape (1 of 2) left it, the second moved it
}

}  // namespace
