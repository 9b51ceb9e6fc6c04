#include "debug/FPSTracker.h"

#include <cmath>
#include <cstdio>

#include "engine/host/Environment.h"
#include "engine/host/Host.h"
#include "engine/ui/DebugGui.h"

std::string FPSTracker::Text() const {
  if (m_ElapsedTime <= 0.f) return "0 fps";  // nothing measured yet
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f fps", 1.0 / static_cast<double>(m_ElapsedTime));
  return buffer;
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
  m_Text = Text();
  gui->Label(rect, m_Text, style);
}
