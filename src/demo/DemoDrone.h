// The demo's opponent: a drone that plays tag with the player. Its behaviour is a StateMachine of
// three states on its own object, and how hard it plays is an IABase ladder of three profiles,
// re-ranked by the player's win rate after every round.
//
//   state    what it does                                leaves for
//   patrol   circles the arena's middle at patrol speed  chase: the player within sight
//   chase    flies at the player at chase speed          rest: caught (a round lost, the camera
//                                                        shakes); patrol: the player got past
//                                                        1.5 x sight (a round won)
//   rest     hovers, dimmed, for m_RestSeconds            patrol: the rest is over
//
// The win rate is over the last m_RoundsCounted rounds of this session; the ladder's rung is
// saved as "IA_DIFFICULTY_DemoDrone" and taken back at the next start.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "ai/IABase.h"
#include "ai/MonoStateMachineState.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

struct DroneProfile : IAProfileBase {
  float patrolSpeed = 1.f;  // metres a second
  float chaseSpeed = 2.f;
  float sightRadius = 3.f;  // metres, on the ground
  engine::Color colour;     // of its body while it patrols and chases
};

class DemoDrone : public IABase<DroneProfile> {
 public:
  std::vector<DroneProfile> m_Profiles;  // easiest first
  std::string m_DefaultProfile = "Normal";
  engine::Ref<engine::SceneObject> m_Player;
  engine::Ref<engine::MeshRenderer> m_Body;
  engine::Ref<engine::Label> m_StatusText;
  float m_CatchDistance = 0.8f;
  float m_RestSeconds = 2.f;
  float m_PatrolRadius = 3.f;
  float m_Height = 0.9f;
  int m_RoundsCounted = 4;

  std::string Identifier() const override { return "DemoDrone"; }
  const std::vector<DroneProfile>& Profiles() const override { return m_Profiles; }
  std::string DefaultProfile() const override { return m_DefaultProfile; }
  float RankUpWinRateThreshold() const override { return 0.6f; }
  float RankDownWinRateThreshold() const override { return 0.4f; }
  // The share of the counted rounds the player won; 0.5 (no change) before any round.
  float WinRate() const override;

  // Ground distance to the player (far away when there is none).
  float PlayerDistance() const;
  glm::vec3 PlayerPosition() const;
  // Flies towards `target` (ground x, z) at `speed`, at its hover height.
  void FlyTowards(glm::vec3 target, float speed);
  void SetBodyColour(engine::Color colour);
  // The end of a round: counted, logged, the ladder re-ranked and the status line rewritten.
  void EndRound(bool playerWon);

 protected:
  void OnCreate() override;

 private:
  void ShowStatus();

  std::deque<bool> m_Rounds;  // true: the player won
  int m_Caught = 0;
  int m_Escaped = 0;
};

// The drone's states: each reaches its drone on the same object.
class DroneState : public MonoStateMachineState {
 protected:
  DemoDrone* Drone() const { return GetComponent<DemoDrone>(); }
};

class DronePatrol : public DroneState {
 public:
  void OnEnterState() override;
  void OnExecuteState() override;

 private:
  float m_Angle = 0.f;  // degrees round the middle
};

class DroneChase : public DroneState {
 public:
  void OnEnterState() override;
  void OnExecuteState() override;
  // Left with the player out of reach: a round the player won.
  void OnExitState() override;
};

class DroneRest : public DroneState {
 public:
  void OnEnterState() override;
  void OnExecuteState() override;
  bool IsOver() const;

 private:
  float m_Elapsed = 0.f;
};
