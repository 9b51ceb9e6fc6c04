// The light's shadows: how the shadow map is fitted to the view (it covers the view out to the
// shadow distance and moves only in whole texels), and frames drawn with it (a box shadows the
// ground on the far side from the light, only within the distance, and lit ground stays as lit).
#include <gtest/gtest.h>

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "RenderFixture.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShadowMap.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

using engine::Color;
using engine::ShadowMap;

const glm::vec3 kLight{0.3f, -1.f, 0.6f};

glm::mat4 ViewFrom(glm::vec3 eye, glm::vec3 target) {
  return glm::lookAtLH(eye, target, glm::vec3{0.f, 1.f, 0.f});
}

glm::vec3 ToLightClip(const ShadowMap::Frame& frame, glm::vec3 world) {
  const glm::vec4 p = frame.lightViewProjection * glm::vec4(world, 1.f);
  return glm::vec3(p) / p.w;
}

TEST(ShadowMapFit, CoversTheViewOutToTheDistanceAndMovesInWholeTexels) {
  const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.f), 0.5625f, 0.3f, 1000.f);
  const glm::vec3 eye{0.f, 3.f, -2.f}, target{0.f, 0.f, 1.f};
  const glm::mat4 view = ViewFrom(eye, target);
  const glm::vec3 forward = glm::normalize(target - eye);
  for (const float distance : {10.f, 50.f}) {
    const ShadowMap::Frame frame = ShadowMap::Fit(view, projection, kLight, distance);
    // Points along the view axis up to the distance are inside the map, depth included.
    for (const float along : {0.5f, distance * 0.5f, distance * 0.95f}) {
      const glm::vec3 p = ToLightClip(frame, eye + forward * along);
      EXPECT_LE(glm::max(glm::abs(p.x), glm::max(glm::abs(p.y), glm::abs(p.z))), 1.f)
          << distance << " m, " << along << " m out";
    }
    // A shorter reach spreads the map over less ground.
    EXPECT_GT(frame.texelMetres, 0.f);
    EXPECT_LT(frame.texelMetres, distance / 1000.f);
  }
  // Moving the camera by less than a texel moves the map by whole texels or not at all: a fixed
  // point keeps its place within its texel, so shadow edges do not crawl.
  const ShadowMap::Frame first = ShadowMap::Fit(view, projection, kLight, 50.f);
  const glm::vec3 point{0.4f, 0.f, 2.f};
  const auto texelFraction = [&](const ShadowMap::Frame& frame) {
    const glm::vec3 p = ToLightClip(frame, point);
    const glm::vec2 texels = (glm::vec2(p) * 0.5f + 0.5f) * static_cast<float>(ShadowMap::kSide);
    return texels - glm::floor(texels);
  };
  const glm::vec2 before = texelFraction(first);
  for (int step = 1; step <= 5; ++step) {
    const glm::vec3 moved = eye + glm::vec3{0.013f, 0.002f, 0.007f} * static_cast<float>(step);
    const ShadowMap::Frame frame =
        ShadowMap::Fit(ViewFrom(moved, moved + (target - eye)), projection, kLight, 50.f);
    const glm::vec2 after = texelFraction(frame);
    for (int axis = 0; axis < 2; ++axis) {
      const float d = std::abs(after[axis] - before[axis]);
      EXPECT_LT(std::min(d, 1.f - d), 0.01f) << "step " << step << ", axis " << axis;
    }
  }
}

struct ShadowTest : render_test::RenderFixture {
  engine::Camera* camera = nullptr;

  // The reach is one setting for the whole game: give it back for the tests after this one.
  void TearDown() override {
    engine::QualitySettings::SetShadowDistance(engine::QualitySettings::kDefaultShadowDistance);
    RenderFixture::TearDown();
  }

  // A box on a green plane seen from behind and above; the light travels down and away (+x, +z),
  // so the box's shadow falls beyond it, to the right.
  void MakeBoxScene() {
    MakeSceneHost([this](engine::Scene& scene) {
      scene.CreateObject("Settings")
          .AddComponent<engine::RenderSettings>()
          .lighting.lightDirection = kLight;
      scene.CreateObject("Ground").AddComponent<engine::MeshRenderer>(
          engine::PrimitiveShape::Plane, engine::Material{Color{0.3f, 0.7f, 0.3f}});
      engine::SceneObject& box = scene.CreateObject("Box");
      box.GetTransform().SetLocalPosition({0.f, 0.5f, 0.f});
      box.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box,
                                             engine::Material{Color{0.9f, 0.1f, 0.1f}});
      engine::SceneObject& eye = scene.CreateObject("Camera");
      eye.GetTransform().SetLocalPosition({0.f, 6.f, -8.f});
      eye.GetTransform().LookAt({0.f, 0.f, 0.f});
      camera = &eye.AddComponent<engine::Camera>();
    });
  }

  std::array<int, 4> Ground(glm::vec3 world) const {
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    return At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

TEST_F(ShadowTest, BoxShadowsTheGroundBeyondItOnlyWithinTheShadowDistance) {
  RENDER_TEST_NEEDS_CONTEXT();
  MakeBoxScene();
  // Under the box's top face as the light sees it, and just right of the box as the camera does.
  const glm::vec3 shadowed{0.65f, 0.f, 0.6f};
  // In the light, towards the camera and to the left.
  const glm::vec3 lit{-2.f, 0.f, -1.f};
  engine::QualitySettings::SetShadowDistance(0.f);
  Draw();
  const auto shadowedWithout = Ground(shadowed), litWithout = Ground(lit);

  struct Case {
    float distance;
    bool shadow;  // both points are about 10 m from the camera
  };
  for (const Case c : {Case{50.f, true}, Case{15.f, true}, Case{5.f, false}}) {
    engine::QualitySettings::SetShadowDistance(c.distance);
    Draw();
    const auto s = Ground(shadowed);
    if (c.shadow) {
      EXPECT_LT(s[1], shadowedWithout[1] - 40) << c.distance << " m";
    } else {
      EXPECT_NEAR(s[1], shadowedWithout[1], 2) << c.distance << " m";
    }
    // No speckle of the ground shadowing itself where nothing stands in the light.
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(Ground(lit)[k], litWithout[k], 2) << c.distance << " m";
  }
}

}  // namespace
