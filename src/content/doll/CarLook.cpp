// Car frame as in Car.h: ground at y 0, front towards +z, the door on the -x side. The bodywork
// reaches past the shell's ends (bonnet, boot, bumpers) and the wheels stand at its corners.
#include "content/doll/CarLook.h"

#include "content/Palette.h"
#include "content/doll/Car.h"
#include "content/doll/Dressing.h"

namespace content {
namespace {

using engine::PrimitiveShape;
using engine::SceneObject;
using glm::vec3;
using namespace palette;
using S = CarSize;

constexpr float kBeltLine = 0.84f;  // m: paint below, windows above
constexpr float kRail = 0.06f;      // m, the frame over the windows
constexpr float kPillar = 0.1f;     // m, wide
constexpr float kWheelRadius = 0.3f;
constexpr float kWheelWidth = 0.22f;
constexpr float kFrontWheelZ = 1.68f;
constexpr float kRearWheelZ = -1.56f;

// A box between two corners of the car frame, as a child of `parent` whose origin sits at
// `origin` of the car frame (unturned).
SceneObject& AddPanel(engine::Scene& scene, SceneObject& parent, const vec3& origin,
                      const char* name, const vec3& low, const vec3& high, engine::Color colour) {
  return AddShape(scene, parent, name, PrimitiveShape::Box, 0.5f * (low + high) - origin,
                  high - low, colour);
}

}  // namespace

void DressCabinWall(engine::Scene& scene, SceneObject& wall, const vec3& low, const vec3& high,
                    CabinWall kind) {
  const vec3 origin = 0.5f * (low + high);
  // Along: the axis the wall runs on (z for a side, x for an end); across: its thickness.
  const int along = kind == CabinWall::Side ? 2 : 0;
  const int across = 2 - along;
  const float rail = high.y - kRail;
  const auto box = [&](const char* name, float from, float to, float bottom, float top, float inset,
                       engine::Color colour) {
    vec3 a = low, b = high;
    a[along] = from;
    b[along] = to;
    a.y = bottom;
    b.y = top;
    a[across] += inset;
    b[across] -= inset;
    return &AddPanel(scene, wall, origin, name, a, b, colour);
  };
  box("Visual", low[along], high[along], low.y, kBeltLine, 0.f, kCarBody);
  box("Rail", low[along], high[along], rail, high.y, 0.f, kCarBody);
  // Pillars at both ends, and on a side one between the two doors' windows.
  std::vector<float> pillars = {low[along], high[along] - kPillar};
  if (kind == CabinWall::Side) pillars.insert(pillars.begin() + 1, origin[along] - 0.5f * kPillar);
  for (std::size_t i = 0; i < pillars.size(); ++i) {
    box("Pillar", pillars[i], pillars[i] + kPillar, kBeltLine, rail, 0.f, kCarBody);
    if (i + 1 < pillars.size()) {
      // Glass set back from the paint, so that the frame stands proud of it.
      const float thickness = high[across] - low[across];
      box("Glass", pillars[i] + kPillar, pillars[i + 1], kBeltLine, rail, 0.2f * thickness,
          kCarGlass);
    }
  }
  if (kind == CabinWall::End) return;
  // The seam between the two doors and a handle on each, on the outer face.
  const float outward = origin.x < 0.f ? -1.f : 1.f;
  const float face = outward < 0.f ? low.x : high.x;
  const float middle = origin.z;
  AddPanel(scene, wall, origin, "Seam", {face - 0.006f, low.y + 0.04f, middle - 0.008f},
           {face + 0.006f, kBeltLine, middle + 0.008f}, kCarTrim);
  for (const float z : {middle + 0.18f, low.z + 0.3f}) {
    const float x = face + outward * 0.012f;
    AddPanel(scene, wall, origin, "Handle", {x - 0.012f, kBeltLine - 0.12f, z - 0.08f},
             {x + 0.012f, kBeltLine - 0.08f, z + 0.08f}, kCarTrim);
  }
}

void DressCarBody(engine::Scene& scene, SceneObject& root) {
  SceneObject& body = scene.CreateObject("Bodywork", &root);
  const vec3 o{0.f};
  const float w = S::kHalfWidth, l = S::kHalfLength;
  // Under the shell a dark sill; ahead of it the bonnet, behind it the boot, each with a bumper.
  AddPanel(scene, body, o, "Sill", {-w + 0.01f, 0.18f, -l + 0.02f}, {w - 0.01f, S::kFloorTop, l},
           kCarTrim);
  AddPanel(scene, body, o, "Bonnet", {-w + 0.02f, 0.22f, l}, {w - 0.02f, 0.8f, l + 0.58f},
           kCarBody);
  AddPanel(scene, body, o, "Boot", {-w + 0.02f, 0.22f, -l - 0.38f}, {w - 0.02f, kBeltLine, -l},
           kCarBody);
  AddPanel(scene, body, o, "Bumper", {-w, 0.18f, l + 0.56f}, {w, 0.42f, l + 0.66f}, kCarTrim);
  AddPanel(scene, body, o, "Bumper", {-w, 0.18f, -l - 0.46f}, {w, 0.42f, -l - 0.36f}, kCarTrim);
  AddPanel(scene, body, o, "Grille", {-0.32f, 0.5f, l + 0.57f}, {0.32f, 0.7f, l + 0.59f}, kCarTrim);
  for (const float side : {-1.f, 1.f}) {
    AddShape(scene, body, "Headlight", PrimitiveShape::Cylinder, {side * 0.58f, 0.62f, l + 0.58f},
             {0.17f, 0.03f, 0.17f}, kHeadlight, {90.f, 0.f, 0.f});
    AddPanel(scene, body, o, "Indicator", {side * 0.74f - 0.04f, 0.47f, l + 0.575f},
             {side * 0.74f + 0.04f, 0.52f, l + 0.595f}, kIndicator);
    AddPanel(scene, body, o, "TailLight", {side * 0.6f - 0.12f, 0.64f, -l - 0.395f},
             {side * 0.6f + 0.12f, 0.78f, -l - 0.37f}, kTailLight);
    AddPanel(scene, body, o, "Mirror", {side * (w + 0.02f) - 0.06f, 0.9f, l - 0.12f},
             {side * (w + 0.02f) + 0.06f, 0.98f, l - 0.04f}, kCarBody);
    // The wheels stand a little proud of the body, so that their faces show over its sides.
    for (const float z : {kFrontWheelZ, kRearWheelZ}) {
      const float x = side * (w + 0.02f - 0.5f * kWheelWidth);
      AddShape(scene, body, "Wheel", PrimitiveShape::Cylinder, {x, kWheelRadius, z},
               {2.f * kWheelRadius, kWheelWidth, 2.f * kWheelRadius}, kTyre, {0.f, 0.f, 90.f});
      AddShape(scene, body, "Hubcap", PrimitiveShape::Cylinder,
               {x + side * 0.5f * kWheelWidth, kWheelRadius, z}, {0.3f, 0.02f, 0.3f}, kHubcap,
               {0.f, 0.f, 90.f});
    }
  }
}

}  // namespace content
