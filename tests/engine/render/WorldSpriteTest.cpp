// World sprites: turned to face a point they read the right way round from it (wherever the point
// is), one facing the camera ignores its object's rotation, and drawn they show their sprite's
// shape in their colour.
#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "RenderFixture.h"
#include "engine/render/WorldSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

using engine::Color;
using engine::WorldSprite;

// Corners as seen by an eye at `eye` looking at `target`, in normalised device x, y.
std::array<glm::vec2, 4> SeenFrom(glm::vec3 eye, glm::vec3 target,
                                  const std::array<glm::vec3, 4>& corners) {
  const glm::vec3 forward = glm::normalize(target - eye);
  const glm::vec3 up =
      std::abs(forward.y) > 0.99f ? glm::vec3{0.f, 0.f, 1.f} : glm::vec3{0.f, 1.f, 0.f};
  const glm::mat4 viewProjection =
      glm::perspectiveLH_NO(glm::radians(60.f), 1.f, 0.1f, 100.f) * glm::lookAtLH(eye, target, up);
  std::array<glm::vec2, 4> out;
  for (int i = 0; i < 4; ++i) {
    const glm::vec4 p = viewProjection * glm::vec4(corners[i], 1.f);
    out[i] = glm::vec2(p) / p.w;
  }
  return out;
}

struct WorldSpriteTest : render_test::RenderFixture {
  WorldSprite* sprite = nullptr;

  void MakeSpriteScene(glm::vec3 at) {
    MakeSceneHost([this, at](engine::Scene& scene) {
      engine::SceneObject& o = scene.CreateObject("Marker");
      o.GetTransform().SetLocalPosition(at);
      sprite = &o.AddComponent<WorldSprite>("circle", Color{1.f, 1.f, 0.f, 1.f});
    });
  }
};

TEST_F(WorldSpriteTest, LookAtTurnsItToReadTheRightWayRoundFromThePoint) {
  const glm::vec3 at{1.f, 2.f, 3.f};
  MakeSpriteScene(at);
  sprite->size = {0.4f, 0.2f};
  // In front, behind, to a side, from above, from straight above and below (no up to keep).
  for (const glm::vec3 offset :
       {glm::vec3{0.f, 0.f, -3.f}, glm::vec3{0.f, 0.f, 3.f}, glm::vec3{-3.f, 0.5f, 0.f},
        glm::vec3{2.f, 4.f, -1.f}, glm::vec3{0.f, 5.f, 0.f}, glm::vec3{0.f, -5.f, 0.f}}) {
    const glm::vec3 point = at + offset;
    sprite->LookAt(point);
    const auto seen = SeenFrom(point, at, sprite->WorldCorners(point));
    // Bottom left, bottom right, top right, top left: counter-clockwise on screen, so not
    // mirrored, and as wide and tall as its size (an eye 3 to 5 m away sees it small).
    EXPECT_LT(seen[0].x, seen[1].x) << offset.x << ", " << offset.y << ", " << offset.z;
    EXPECT_LT(seen[1].y, seen[2].y) << offset.x << ", " << offset.y << ", " << offset.z;
    EXPECT_GT(seen[2].x, seen[3].x) << offset.x << ", " << offset.y << ", " << offset.z;
    EXPECT_NEAR(glm::length(sprite->WorldCorners(point)[1] - sprite->WorldCorners(point)[0]), 0.4f,
                1e-5f);
  }
  // A point on the sprite itself leaves it as it was.
  const glm::quat before = sprite->GetTransform().Rotation();
  sprite->LookAt(at);
  EXPECT_EQ(sprite->GetTransform().Rotation(), before);

  // Facing the camera, the object's own rotation does not count.
  sprite->facesCamera = true;
  sprite->GetTransform().SetRotation(glm::angleAxis(1.f, glm::normalize(glm::vec3{1.f, 2.f, 0.f})));
  const glm::vec3 camera = at + glm::vec3{0.f, 1.f, -4.f};
  const auto seen = SeenFrom(camera, at, sprite->WorldCorners(camera));
  EXPECT_NEAR(seen[0].y, seen[1].y, 1e-4f);
  EXPECT_LT(seen[0].x, seen[1].x);
}

TEST_F(WorldSpriteTest, DrawsItsSpriteInItsColourFacingTheCamera) {
  RENDER_TEST_NEEDS_CONTEXT();
  MakeSpriteScene({0.f, 0.f, 0.f});
  sprite->size = {2.f, 2.f};
  sprite->facesCamera = true;
  // Edge on to the default view (from behind and above) if it were not facing the camera.
  sprite->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.f), glm::vec3{0.f, 1.f, 0.f}));
  Draw();
  EXPECT_EQ(At(size.x / 2, size.y / 2), (std::array<int, 4>{255, 255, 0, 255}));
  // 2 m at 10 m is about 83 pixels across: 30 pixels out is still on the disc, its corner is not.
  EXPECT_EQ(At(size.x / 2 + 30, size.y / 2), (std::array<int, 4>{255, 255, 0, 255}));
  EXPECT_EQ(At(size.x / 2 + 36, size.y / 2 + 36), (std::array<int, 4>{150, 200, 240, 255}));
}

}  // namespace
