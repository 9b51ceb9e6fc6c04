// The camera's lens queries: pixels to rays and back, the projection's conventions, looking down,
// and which camera is the main one.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "engine/camera/Camera.h"
#include "engine/math/Euler.h"
#include "engine/scene/LoadedScenes.h"

namespace {

// These tests check a camera's conversions between pixels, viewport points and world points
// against each other and against the axes of its own transform. The fixture loads a scene holding
// one camera, and each lens test fixes the pixel size through screenSizeOverride, so the expected
// numbers do not depend on a real screen. The last test loads four cameras instead and removes
// them one at a time to see which one Main falls back to. Vectors are compared component by
// component, so a failure names the axis that is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct LensTest : ::testing::Test {
  engine::LoadedScenes scenes;
  engine::Camera* camera = nullptr;

  // The builder runs during LoadNow, so `camera` stays null until then and points at a component
  // of the loaded scene afterwards.
  void SetUp() override {
    scenes.Builds().Add("scenes/test/Lens.scene", [this](engine::Scene& s) {
      engine::SceneObject& o = s.CreateObject("Camera");
      // Off the origin and turned, so that a missing inverse or a swapped axis shows.
      o.GetTransform().SetPosition({1.f, 2.f, -3.f});
      o.GetTransform().SetEulerAngles({20.f, 30.f, 0.f});
      camera = &o.AddComponent<engine::Camera>();
    });
    scenes.LoadNow(0);
  }
};

TEST_F(LensTest, PixelsToRaysAndBackAtTwoScreenSizes) {
  const glm::ivec2 sizes[] = {{1080, 1920}, {1920, 1080}};
  for (const glm::ivec2 size : sizes) {
    SCOPED_TRACE(::testing::Message() << size.x << " x " << size.y);
    camera->screenSizeOverride = size;
    const glm::vec2 w(size);
    // The last pixel is deliberately off both centre lines: on 1080 x 1920 it is (270, 1728), so a
    // flipped y would come back as 192 and show, which the centre pixel alone would hide.
    const glm::vec2 pixels[] = {{0.f, 0.f}, w * 0.5f, {w.x, w.y}, {0.25f * w.x, 0.9f * w.y}};
    for (const glm::vec2 p : pixels) {
      const engine::Ray ray = camera->ScreenPointToRay(p);
      EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
      for (const float distance : {0.f, 2.5f, 40.f}) {
        const glm::vec3 world = ray.PointAt(distance);
        const glm::vec3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, p.x, 0.05f);
        EXPECT_NEAR(back.y, p.y, 0.05f);
        // z is the depth along the view axis, not the distance along the ray.
        const float depth =
            glm::dot(world - camera->GetTransform().Position(), camera->GetTransform().Forward());
        // On 1080 x 1920 the corner ray at distance 40 lies only about 33.6 deep: it starts 0.3
        // deep on the near plane and leans away from the axis.
        EXPECT_NEAR(back.z, depth, 1e-3f);
      }
    }
    // The ray starts on the near plane.
    const engine::Ray centre = camera->ScreenPointToRay(w * 0.5f);
    ExpectNear(centre.direction, camera->GetTransform().Forward(), 1e-5f);
    // The fixture sets neither clip plane nor field of view, so the 0.3 here and the 30 degrees
    // below rest on the camera's defaults and must change along with them.
    ExpectNear(centre.origin,
               camera->GetTransform().Position() + camera->GetTransform().Forward() * 0.3f, 1e-5f);
    // The top edge is half the vertical field of view off the axis, whatever the aspect.
    const engine::Ray top = camera->ScreenPointToRay({w.x * 0.5f, w.y});
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, centre.direction))), 30.f, 1e-3f);
  }
}

TEST_F(LensTest, ScreenAxesFollowTheCameraAndTheOriginIsBottomLeft) {
  camera->screenSizeOverride = {1080, 1920};
  const engine::Transform& t = camera->GetTransform();
  const glm::vec3 ahead = t.Position() + t.Forward() * 10.f;
  const glm::vec3 v = camera->WorldToViewportPoint(ahead);
  ExpectNear(v, {0.5f, 0.5f, 10.f}, 1e-5f);
  EXPECT_GT(camera->WorldToViewportPoint(ahead + t.Right()).x, 0.5f);
  EXPECT_GT(camera->WorldToViewportPoint(ahead + t.Up()).y, 0.5f);
  // The sign of z is what tells a point behind the camera from one in front.
  EXPECT_LT(camera->WorldToViewportPoint(t.Position() - t.Forward() * 5.f).z, 0.f);
  // Pixel (0, 0) is the bottom left corner.
  const glm::vec3 corner = camera->ScreenPointToRay({0.f, 0.f}).direction;
  EXPECT_LT(glm::dot(corner, t.Right()), 0.f);
  EXPECT_LT(glm::dot(corner, t.Up()), 0.f);
}

TEST_F(LensTest, MatricesAgreeWithTheViewportQuery) {
  camera->screenSizeOverride = {720, 1280};
  camera->nearClip = 0.5f;
  camera->farClip = 100.f;
  const glm::mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
  const engine::Transform& t = camera->GetTransform();
  for (const float depth : {0.5f, 7.f, 100.f}) {
    // The sideways shift keeps x and y off the centre, where an error in scale would go unnoticed.
    // At depth 0.5 it even leaves the view, with a viewport x of about 1.12, so both routes must
    // agree without clamping to 0..1.
    const glm::vec3 world = t.Position() + t.Forward() * depth + t.Right() * 0.2f - t.Up() * 0.1f;
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.f);
    // The projection carries the view depth in w, and dividing by it gives the perspective; a w of
    // the wrong sign would mirror the image.
    EXPECT_NEAR(clip.w, depth, 1e-4f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const glm::vec3 v = camera->WorldToViewportPoint(world);
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-5f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-5f);
    // GL style depth: the near plane at -1, the far plane at +1.
    if (depth == 0.5f) {
      EXPECT_NEAR(ndc.z, -1.f, 1e-4f);
    } else if (depth == 100.f) {
      EXPECT_NEAR(ndc.z, 1.f, 1e-4f);
    }
  }
}

TEST_F(LensTest, PitchedNinetyDegreesItLooksStraightDown) {
  engine::Transform& t = camera->GetTransform();
  t.SetPosition({0.f, 10.f, 0.f});
  // A positive pitch tips the view downwards. At 90 degrees Forward is (0, -1, 0) and Up has swung
  // round to world forward, which leaves the screen a defined top.
  t.SetEulerAngles({90.f, 0.f, 0.f});
  camera->screenSizeOverride = {1080, 1920};
  // (540, 960) is the centre of the overridden screen, so its ray is the view axis itself; the
  // origin, 10 below the camera, then lies at depth 10.
  ExpectNear(camera->ScreenPointToRay({540.f, 960.f}).direction, {0.f, -1.f, 0.f}, 1e-5f);
  ExpectNear(camera->WorldToViewportPoint({0.f, 0.f, 0.f}), {0.5f, 0.5f, 10.f}, 1e-5f);
  // World forward is the top of the screen, world right its right.
  EXPECT_GT(camera->WorldToViewportPoint({0.f, 0.f, 1.f}).y, 0.5f);
  EXPECT_GT(camera->WorldToViewportPoint({1.f, 0.f, 0.f}).x, 0.5f);
}

TEST(CameraMain, TheEnabledCameraWithTheHighestDepthOnAnActiveObject) {
  engine::LoadedScenes scenes;
  engine::Camera* low = nullptr;
  engine::Camera* high = nullptr;
  engine::Camera* highest = nullptr;
  engine::Camera* twin = nullptr;
  scenes.Builds().Add("scenes/test/Cameras.scene", [&](engine::Scene& s) {
    low = &s.CreateObject("Low").AddComponent<engine::Camera>();
    high = &s.CreateObject("High").AddComponent<engine::Camera>();
    // Twin must be created after High: they share depth 5, and the tie below is expected to go to
    // the earlier one.
    twin = &s.CreateObject("Twin").AddComponent<engine::Camera>();
    highest = &s.CreateObject("Highest").AddComponent<engine::Camera>();
    low->depth = -1.f;
    high->depth = 5.f;
    twin->depth = 5.f;
    highest->depth = 9.f;
  });
  EXPECT_EQ(engine::Camera::Main(), nullptr);
  scenes.LoadNow(0);
  EXPECT_EQ(engine::Camera::Main(), highest);
  highest->SetEnabled(false);
  EXPECT_EQ(engine::Camera::Main(), high);  // the earlier of two equal depths
  // This deactivates the object and leaves the component enabled, so the fallback to the twin
  // shows that both states count.
  high->Object().SetActive(false);
  EXPECT_EQ(engine::Camera::Main(), twin);
  twin->SetEnabled(false);
  // A depth of -1 is no bar to being the main camera; it only ranks below the others.
  EXPECT_EQ(engine::Camera::Main(), low);
  low->SetEnabled(false);
  EXPECT_EQ(engine::Camera::Main(), nullptr);
}

}  // namespace
