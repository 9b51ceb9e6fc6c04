#include "debug/FPSTracker.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/host/Environment.h"
#include "engine/host/Host.h"
#include "engine/ui/DebugGui.h"

std::string FPSTracker::Text() const {
  char buffer[32];
  return std::string(Format(buffer));
}

std::string_view FPSTracker::Format(char (&buffer)[32]) const {
  // Nothing measured yet reads 0; halves round away from zero.
  const long fps = m_ElapsedTime > 0.f ? std::lround(1.0 / static_cast<double>(m_ElapsedTime)) : 0;
  char* end = std::to_chars(buffer, buffer + 24, fps).ptr;
  std::memcpy(end, " fps", 4);
  return {buffer, static_cast<std::size_t>(end + 4 - buffer)};
}

void FPSTracker::OnFirstFrame() {
  if (!engine::Environment::DevelopmentBuild()) engine::Destroy(*this);
}

void FPSTracker::OnFrame() {
  const float dt = static_cast<float>(engine::Time().UnscaledDeltaTime());
  m_ElapsedTime += (dt - m_ElapsedTime) * 0.1f;
}

void FPSTracker::OnDebugGui() {
  engine::DebugGui* gui = engine::DebugGui::Current();
  // A component destroyed this frame still gets this frame's pass.
  if (!gui || !engine::Environment::DevelopmentBuild()) return;
  const glm::ivec2 screen = engine::Host::Current().ScreenSize();
  const int h = screen.y / 50;
  engine::GuiStyle style;
  style.fontSize = static_cast<float>(h);
  style.text = m_TextColor;
  style.background = engine::Color::Clear();
  // 40 pixels down from the top (the GUI's rectangles start at the bottom left).
  const engine::GuiRect rect{0.f, static_cast<float>(screen.y - 40 - h),
                             static_cast<float>(screen.x), static_cast<float>(h)};
  char buffer[32];
  gui->Label(rect, Format(buffer), style);
}
