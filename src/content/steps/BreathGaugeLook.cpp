#include "content/steps/BreathGaugeLook.h"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

#include "engine/host/Host.h"
#include "engine/scene/SceneObject.h"

namespace content {
namespace {

struct Hsv {
  float h;  // degrees, 0..360
  float s;
  float v;
};

Hsv ToHsv(const engine::Color& c) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float d = max - min;
  float h = 0.f;
  if (d > 0.f) {
    if (max == c.r) {
      h = 60.f * std::fmod((c.g - c.b) / d, 6.f);
    } else if (max == c.g) {
      h = 60.f * ((c.b - c.r) / d + 2.f);
    } else {
      h = 60.f * ((c.r - c.g) / d + 4.f);
    }
  }
  if (h < 0.f) h += 360.f;
  return {h, max > 0.f ? d / max : 0.f, max};
}

engine::Color FromHsv(const Hsv& hsv, float alpha) {
  const float c = hsv.v * hsv.s;
  const float h = std::fmod(hsv.h, 360.f) / 60.f;
  const float x = c * (1.f - std::abs(std::fmod(h, 2.f) - 1.f));
  float r = 0.f, g = 0.f, b = 0.f;
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  const float m = hsv.v - c;
  return {r + m, g + m, b + m, alpha};
}

// Seconds for the button to fade in or out.
constexpr float kButtonFadeSeconds = 0.12f;
// Over-inflation (gauge past full, 0..1 at twice full) at which the fill is Caution, and at
// which the halo is fully shown.
constexpr float kCautionAt = 0.1f;
constexpr float kHaloFullAt = 0.35f;

}  // namespace

engine::Color BreathGaugeLook::BlendHue(const engine::Color& a, const engine::Color& b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  const Hsv from = ToHsv(a);
  const Hsv to = ToHsv(b);
  float turn = to.h - from.h;
  if (turn > 180.f) turn -= 360.f;
  if (turn < -180.f) turn += 360.f;
  float h = from.h + turn * t;
  if (h < 0.f) h += 360.f;
  const Hsv mixed{h, from.s + (to.s - from.s) * t, from.v + (to.v - from.v) * t};
  return FromHsv(mixed, a.a + (b.a - a.a) * t);
}

void BreathGaugeLook::OnAfterFrame() {
  const BreathManager* gauge = Gauge.Get();
  if (!gauge) return;
  const float dt = engine::Time().DeltaTime();
  const float over = std::clamp(gauge->CurrentFill() - 1.f, 0.f, 1.f);

  // Faster as the lungs fill further: from two throbs a second at full to six at twice full.
  _throb = over > 0.f ? std::fmod(_throb + dt * (2.f + 4.f * over), 1.f) : 0.f;
  const float throb = 0.5f - 0.5f * std::cos(2.f * 3.14159265f * _throb);  // 0..1..0

  // Past full the fill turns Caution at once (in a quarter of a second of holding), then runs on
  // through orange to Warning.
  const engine::Color tint =
      over < kCautionAt ? BlendHue(Calm, Caution, over / kCautionAt)
                        : BlendHue(Caution, Warning, (over - kCautionAt) / (1.f - kCautionAt));
  if (engine::Image* fill = Fill.Get()) fill->color = tint;

  if (engine::Image* halo = Halo.Get()) {
    const float shown = std::min(over / kHaloFullAt, 1.f);
    halo->color = tint.WithAlpha(shown * (0.45f + 0.45f * throb));
    halo->GetTransform().SetLocalScale(glm::vec3(1.f + 0.25f * over + 0.08f * throb * shown));
  }

  if (engine::GroupAlpha* button = Button.Get()) {
    // What to do now: hold or let go. While the gauge drains after a breath there is nothing.
    const bool show = gauge->Started() && gauge->Exhale();
    const float step = dt / kButtonFadeSeconds;
    button->alpha =
        show ? std::min(button->alpha + step, 1.f) : std::max(button->alpha - step, 0.f);
    button->GetTransform().SetLocalScale(glm::vec3(1.f + 0.1f * throb * std::min(over * 4.f, 1.f)));
  }
  if (engine::Image* backing = ButtonImage.Get()) backing->color = over > 0.f ? tint : ButtonColor;
}

}  // namespace content
