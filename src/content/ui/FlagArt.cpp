// Each flag fills the middle of its square cell at 3:2, with clear bands above and below, and a
// thin dark border so that a pale flag still reads on a pale panel.
#include "content/ui/FlagArt.h"

#include <algorithm>
#include <array>

#include <glm/vec2.hpp>

#include "engine/math/Color.h"
#include "engine/render/SignedDistance.h"
#include "engine/render/SpriteArt.h"

namespace content::ui {
namespace {

using glm::vec2;
using engine::Color;
using namespace engine::sdf;

constexpr float kHalfW = 0.92f;             // the flag's half width in the canvas's units
constexpr float kHalfH = kHalfW * 2.f / 3.f;  // 3:2
constexpr Color kBorder{0.15f, 0.15f, 0.2f, 1.f};

float Field(vec2 p) {
  return RoundedBox(p, {0.f, 0.f}, {kHalfW, kHalfH}, 0.04f);
}

// A band of the flag: [x0, x1] x [y0, y1] in fractions of the flag (0..1 from the bottom left),
// cut to the flag's rounded outline.
void Band(engine::SpriteCanvas& c, vec2 low, vec2 high, const Color& colour) {
  const vec2 a{-kHalfW + low.x * 2.f * kHalfW, -kHalfH + low.y * 2.f * kHalfH};
  const vec2 b{-kHalfW + high.x * 2.f * kHalfW, -kHalfH + high.y * 2.f * kHalfH};
  const vec2 centre = 0.5f * (a + b), half = 0.5f * (b - a);
  c.Fill([&](vec2 p) { return std::max(RoundedBox(p, centre, half, 0.f), Field(p)); }, colour);
}

void Border(engine::SpriteCanvas& c) {
  c.Fill([](vec2 p) { return Outline(Field(p), 0.025f); }, kBorder);
}

void DrawStripesUp(engine::SpriteCanvas& c) {
  Band(c, {0.f, 0.f}, {1.f / 3.f, 1.f}, {0.45f, 0.24f, 0.62f, 1.f});
  Band(c, {1.f / 3.f, 0.f}, {2.f / 3.f, 1.f}, {0.97f, 0.96f, 0.92f, 1.f});
  Band(c, {2.f / 3.f, 0.f}, {1.f, 1.f}, {0.95f, 0.72f, 0.2f, 1.f});
  Border(c);
}

void DrawStripesAcross(engine::SpriteCanvas& c) {
  Band(c, {0.f, 0.f}, {1.f, 1.f / 3.f}, {0.1f, 0.55f, 0.55f, 1.f});
  Band(c, {0.f, 1.f / 3.f}, {1.f, 2.f / 3.f}, {0.97f, 0.96f, 0.92f, 1.f});
  Band(c, {0.f, 2.f / 3.f}, {1.f, 1.f}, {0.96f, 0.5f, 0.42f, 1.f});
  Border(c);
}

void DrawSun(engine::SpriteCanvas& c) {
  Band(c, {0.f, 0.f}, {1.f, 1.f}, {0.12f, 0.2f, 0.42f, 1.f});
  c.Fill([](vec2 p) { return Circle(p, {0.f, 0.f}, 0.3f); }, {0.98f, 0.58f, 0.16f, 1.f});
  Border(c);
}

void DrawCross(engine::SpriteCanvas& c) {
  Band(c, {0.f, 0.f}, {1.f, 1.f}, {0.2f, 0.52f, 0.3f, 1.f});
  const Color gold{0.98f, 0.84f, 0.3f, 1.f};
  Band(c, {0.44f, 0.f}, {0.56f, 1.f}, gold);
  Band(c, {0.f, 0.42f}, {1.f, 0.58f}, gold);
  Border(c);
}

constexpr std::array<std::string_view, 4> kNames = {"flags/stripes_up", "flags/stripes_across",
                                                    "flags/sun", "flags/cross"};

const std::array<engine::SpriteArt, 4> kArt = {{
    {kNames[0], {1, 1}, DrawStripesUp, false},
    {kNames[1], {1, 1}, DrawStripesAcross, false},
    {kNames[2], {1, 1}, DrawSun, false},
    {kNames[3], {1, 1}, DrawCross, false},
}};

const bool kAdded = (engine::AddSpriteArt(kArt), true);

}  // namespace

std::span<const std::string_view> FlagArt::Names() {
  (void)kAdded;
  return kNames;
}

}  // namespace content::ui
