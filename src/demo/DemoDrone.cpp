/*
 * Runs a game of tag as a state machine whose states steer the drone through its public methods.
 * OnCreate registers the states, links them with predicates and starts the patrol. A round ends
 * either in DroneChase's exit or in DroneRest's entry, and both go through EndRound, which feeds
 * the win rate that sets the next profile.
 */
#include "demo/DemoDrone.h"

#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "ai/StateMachine.h"
#include "camera/MainCamera.h"
#include "demo/DemoFrameRate.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"

float DemoDrone::WinRate() const {
  if (m_Rounds.empty()) return 0.5f;
  int won = 0;
  for (const bool playerWon : m_Rounds)
    won += playerWon ? 1 : 0;
  // Three wins in four rounds give 0.75, above the 0.6 threshold for ranking up; one in four gives
  // 0.25, below the 0.4 for ranking down.
  return static_cast<float>(won) / static_cast<float>(m_Rounds.size());
}

glm::vec3 DemoDrone::PlayerPosition() const {
  const engine::SceneObject* player = m_Player.Get();
  return player ? player->GetTransform().Position() : glm::vec3(1e6f);
}

float DemoDrone::PlayerDistance() const {
  const glm::vec3 offset = PlayerPosition() - GetTransform().Position();
  return glm::length(glm::vec2(offset.x, offset.z));
}

void DemoDrone::FlyTowards(glm::vec3 target, float speed) {
  engine::Transform& transform = GetTransform();
  const glm::vec3 from = transform.Position();
  glm::vec3 offset{target.x - from.x, 0.f, target.z - from.z};
  const float distance = glm::length(offset);
  const float step = speed * engine::Time().DeltaTime();
  // Within one step of the target the drone lands on it instead of overshooting. This branch also
  // takes a distance of zero, which keeps the division in the other one valid. At speed 3 and 60
  // frames a second a step is 0.05.
  glm::vec3 to =
      distance <= step ? glm::vec3(target.x, 0.f, target.z) : from + offset / distance * step;
  to.y = m_Height;
  transform.SetPosition(to);
  // On top of the target there is no direction to face, so the heading is kept.
  if (distance > 1e-4f) transform.LookAt({target.x, m_Height, target.z});
}

void DemoDrone::SetBodyColour(engine::Color colour) {
  if (engine::MeshRenderer* body = m_Body.Get()) body->material.color = colour;
}

void DemoDrone::EndRound(bool playerWon) {
  m_Rounds.push_back(playerWon);
  // Drops the oldest rounds: with four counted, the fifth pushes out the first. The caught and
  // escaped totals are not trimmed.
  while (static_cast<int>(m_Rounds.size()) > m_RoundsCounted)
    m_Rounds.pop_front();
  (playerWon ? m_Escaped : m_Caught) += 1;
  engine::Log::Info(playerWon ? "The player escaped the drone" : "The drone caught the player");
  // The round is already in m_Rounds, so the rate includes it; the status line comes after, since
  // the profile it names may just have changed.
  UpdateRank();
  ShowStatus();
}

void DemoDrone::ShowStatus() {
  engine::Label* label = m_StatusText.Get();
  if (!label) return;
  const std::string profile = Profile() ? Profile()->profileName : "?";
  label->text = "Drone: " + profile + "    caught " + std::to_string(m_Caught) + "    escaped " +
                std::to_string(m_Escaped);
}

void DemoDrone::OnCreate() {
  SetDemoFrameRate();
  // The saved rung is restored before the status line is written, so that the line names the right
  // profile from the start.
  RestoreDifficultyFromSave();
  ShowStatus();
  StateMachine* machine = GetComponent<StateMachine>();
  if (!machine) {
    engine::Log::Error("DemoDrone: no StateMachine on " + Object().Name());
    return;
  }
  DronePatrol* patrol = machine->RegisterState<DronePatrol>("patrol");
  DroneChase* chase = machine->RegisterState<DroneChase>("chase");
  DroneRest* rest = machine->RegisterState<DroneRest>("rest");
  // The predicates read the drone, so each is asked of the live values of the frame.
  patrol->AddTransition(std::make_shared<StateTransition>(StateTransition{
      "chase",
      [this](IState&) { return Profile() && PlayerDistance() <= Profile()->sightRadius; }}));
  chase->AddTransition(std::make_shared<StateTransition>(
      StateTransition{"rest", [this](IState&) { return PlayerDistance() <= m_CatchDistance; }}));
  // The chase ends farther out than it begins, so a player at the edge of sight does not make the
  // drone flicker between states: with a sight radius of 3 it starts at 3 and stops beyond 4.5.
  chase->AddTransition(std::make_shared<StateTransition>(StateTransition{
      "patrol",
      [this](IState&) { return !Profile() || PlayerDistance() > 1.5f * Profile()->sightRadius; }}));
  rest->AddTransition(std::make_shared<StateTransition>(StateTransition{
      "patrol", [](IState& state) { return static_cast<DroneRest&>(state).IsOver(); }}));
  // Started last, once every transition is in place.
  machine->ChangeState("patrol");
}

void DronePatrol::OnEnterState() {
  DroneState::OnEnterState();
  DemoDrone* drone = Drone();
  if (!drone) return;
  if (drone->Profile()) drone->SetBodyColour(drone->Profile()->colour);
  // Carry on round the circle from wherever it is.
  const glm::vec3 p = drone->GetTransform().Position();
  m_Angle = glm::degrees(std::atan2(p.z, p.x));
}

void DronePatrol::OnExecuteState() {
  DemoDrone* drone = Drone();
  if (!drone || !drone->Profile()) return;
  // At 1 metre a second on a radius of 3, the angle grows by a third of a radian, about 19
  // degrees, each second.
  const float radius = drone->m_PatrolRadius;
  // Angular speed from the ground speed, so that a wider circle is not a faster drone.
  m_Angle += glm::degrees(drone->Profile()->patrolSpeed / radius) * engine::Time().DeltaTime();
  const float a = glm::radians(m_Angle);
  // The point on the circle moves at patrol speed, so the drone needs the extra half to catch up
  // with it after a chase.
  drone->FlyTowards({radius * std::cos(a), 0.f, radius * std::sin(a)},
                    drone->Profile()->patrolSpeed * 1.5f);
}

void DroneChase::OnEnterState() {
  DroneState::OnEnterState();
  if (DemoDrone* drone = Drone()) drone->SetBodyColour(engine::Color::FromBytes(226, 58, 64));
}

void DroneChase::OnExecuteState() {
  DemoDrone* drone = Drone();
  if (drone && drone->Profile())
    drone->FlyTowards(drone->PlayerPosition(), drone->Profile()->chaseSpeed);
}

void DroneChase::OnExitState() {
  DroneState::OnExitState();
  DemoDrone* drone = Drone();
  // A chase that ends within catching distance is left to DroneRest's entry to record, so no round
  // is counted twice.
  if (drone && drone->PlayerDistance() > drone->m_CatchDistance) drone->EndRound(true);
}

void DroneRest::OnEnterState() {
  DroneState::OnEnterState();
  // The state object is used again for each rest, so the clock must restart here.
  m_Elapsed = 0.f;
  DemoDrone* drone = Drone();
  if (!drone) return;
  drone->SetBodyColour(engine::Color::FromBytes(128, 132, 144));
  if (MainCamera* camera = MainCamera::Instance()) camera->Shake();
  drone->EndRound(false);
}

void DroneRest::OnExecuteState() {
  m_Elapsed += engine::Time().DeltaTime();
}

bool DroneRest::IsOver() const {
  const DemoDrone* drone = Drone();
  return !drone || m_Elapsed >= drone->m_RestSeconds;
}
