// The doll, the car and the hands as the renderer draws them, seen from the cameras a level uses:
// the face shows its eyes, the car stands on visible wheels, the placed hands show on the chest.
// With FIRSTAID_ART_PREVIEW=<folder> every shot is also saved there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/Palette.h"
#include "content/doll/Car.h"
#include "content/doll/Doll.h"
#include "content/doll/Hands.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Layers.h"

namespace {

using glm::vec3;

class ArtPreview : public render_test::RenderFixture {
 protected:
  content::DollParts doll;
  content::CarParts car;
  content::HandsParts hands;
  engine::Camera* camera = nullptr;

  static constexpr vec3 kCarAt{4.f, 0.f, 3.f};

  void BuildScene() {
    MakeSceneHost([this](engine::Scene& s) {
      s.CreateObject("Settings").AddComponent<engine::RenderSettings>().lighting.skyColor =
          content::palette::kSkyDay;
      engine::SceneObject& ground = s.CreateObject("Ground");
      ground.SetLayer(engine::Layers::ToIndex("Ground"));
      ground.GetTransform().SetLocalPosition({0.f, -0.25f, 0.f});
      ground.AddComponent<engine::BoxCollider>().size = {40.f, 0.5f, 40.f};
      engine::SceneObject& floor = s.CreateObject("Floor");
      floor.GetTransform().SetLocalScale(vec3(4.f));
      floor.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Plane,
                                               engine::Material{content::palette::kGrass});
      doll = content::BuildDoll(s, nullptr, content::DollPose::OnBack, {0.f, 0.02f, 0.f});
      car = content::BuildCar(s, nullptr, kCarAt, -20.f);
      hands = content::BuildHands(s, &s.CreateObject("Rescuer"));
      camera = &s.CreateObject("Camera").AddComponent<engine::Camera>();
    });
    StepSeconds(1.5);  // the doll settles
    hands.PlaceHands(doll.parts[content::kChest]->GetTransform().TransformPoint({0, 0.11f, 0}),
                     false);
    StepFrames(1);
  }

  // Draws the scene from `from` looking at `at`, saved as `name`.png when previews are asked for.
  void Shoot(const char* name, const vec3& from, const vec3& at, float fieldOfView = 50.f) {
    camera->fieldOfView = fieldOfView;
    camera->GetTransform().SetPosition(from);
    camera->GetTransform().LookAt(at);
    Draw();
    if (const char* folder = std::getenv("FIRSTAID_ART_PREVIEW")) {
      EXPECT_TRUE(
          renderer->CapturePng(std::filesystem::path(folder) / (std::string(name) + ".png"), size));
    }
  }

  std::array<int, 4> AtWorld(const vec3& world) {
    const vec3 p = camera->WorldToScreenPoint(world);
    return At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static int Brightness(const std::array<int, 4>& px) { return px[0] + px[1] + px[2]; }
};

TEST_F(ArtPreview, TheDollHasAFaceTheCarWheelsAndTheHandsFingers) {
  size = {540, 960};
  RENDER_TEST_NEEDS_CONTEXT();
  BuildScene();
  const engine::Transform& head = doll.parts[content::kHead]->GetTransform();

  Shoot("overview", {1.6f, 2.1f, 1.9f}, {0.f, 0.1f, 0.1f}, 55.f);

  // Straight down onto the face: both eyes are dark spots on the skin.
  Shoot("face", head.Position() + vec3(0.f, 0.6f, 0.f) + head.Forward() * 0.01f, head.Position(),
        35.f);
  const int skin = Brightness(AtWorld(head.TransformPoint({0.f, 0.11f, 0.f})));
  for (const auto& eye : doll.eyes) {
    ASSERT_TRUE(eye);
    EXPECT_LT(Brightness(AtWorld(eye->GetTransform().Position())), skin - 200) << eye->Name();
  }

  // The car from the door side: the wheels stand out dark under the body.
  const engine::Transform& carFrame = car.root->GetTransform();
  const auto carShot = [&](const char* name) {
    Shoot(name, carFrame.TransformPoint({-5.2f, 2.4f, 5.6f}),
          carFrame.TransformPoint({0.f, 0.6f, 0.f}), 45.f);
  };
  carShot("car");
  EXPECT_LT(Brightness(AtWorld(carFrame.TransformPoint({-0.86f, 0.12f, 1.68f}))), 200);

  // The hands stacked on the chest, seen from beside the doll: fingers of skin on the shirt.
  const vec3 chest = doll.parts[content::kChest]->GetTransform().Position();
  Shoot("hands", chest + vec3(0.35f, 0.55f, -0.55f), chest, 40.f);
  const vec3 fingers = hands.right->GetTransform().TransformPoint({0.08f, 0.f, 0.f});
  const auto px = AtWorld(fingers);
  EXPECT_GT(px[0], px[2] + 40) << "skin, not shirt";

  car.OpenDoor(0.5f);
  StepSeconds(1.0);
  carShot("car_open");
}

}  // namespace
