/*
 * Turns the stick's start, move and end callbacks into steps of the player's position; the start
 * decides once whose drag it is, and the other two follow that choice.
 */
#include "demo/PlayerControls.h"

#include <algorithm>
#include <cstdio>

#include "demo/DemoFrameRate.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"

void PlayerControls::OnCreate() {
  SetDemoFrameRate();
}

void PlayerControls::OnStartStick(glm::vec2) {
  m_StickOnUi = engine::Host::Current().Ui().PointerOverUi();
  m_Driving = !m_StickOnUi;
}

void PlayerControls::OnMoveStick(glm::vec2 _CenterOffset) {
  if (m_StickOnUi) return;
  // The offset is not normalised: 0.5 at the default speed of 50 gives 25 metres a second.
  m_Direction = {_CenterOffset.x, 0.f, _CenterOffset.y};
  engine::Transform& transform = GetTransform();
  glm::vec3 position = transform.Position() + m_Direction * m_Speed * engine::Time().DeltaTime();
  // std::clamp needs its low end no greater than its high end, so m_Bounds must not be negative.
  position.x = std::clamp(position.x, -m_Bounds.x, m_Bounds.x);
  position.z = std::clamp(position.z, -m_Bounds.y, m_Bounds.y);
  transform.SetPosition(position);
}

void PlayerControls::OnEndStick(glm::vec2) {
  m_Driving = false;
  if (m_StickOnUi) return;
  const glm::vec3 p = GetTransform().Position();
  char text[64];
  std::snprintf(text, sizeof text, "Player stopped at (%.2f, %.2f)", p.x, p.z);
  engine::Log::Info(text);
}
