// A host whose scene has the real camera (Camera + CameraBrain) and three virtual cameras, and a
// Step that runs the camera update after each frame (after its end, so destroyed things are gone).
#pragma once

#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Euler.h"
#include "engine/scene/Scene.h"
#include "support/HostFixture.h"

namespace camera_testing {

class BrainFixture : public testing_support::HostFixture {
 protected:
  BrainFixture() {
    // Frames of exactly 100 000 us, so that blend fractions come out exact.
    frameSeconds = 0.1;
    engine::BuildList list;
    list.Add("scenes/test/Cameras.scene", [this](engine::Scene& s) {
      engine::SceneObject& main = s.CreateObject("Main Camera");
      camera = &main.AddComponent<engine::Camera>();
      brain = &main.AddComponent<engine::CameraBrain>();
      brain->OnLiveCameraChanged.Subscribe(
          [this](engine::VirtualCamera* v) { changes.push_back(v); });
      a = &MakeVirtual(s, "A", {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 40.f);
      b = &MakeVirtual(s, "B", {10.f, 4.f, -2.f}, {0.f, 90.f, 0.f}, 80.f);
      c = &MakeVirtual(s, "C", {-6.f, 1.f, 3.f}, {30.f, 0.f, 0.f}, 50.f);
      b->SetEnabled(false);
      c->SetEnabled(false);
    });
    MakeHost(std::move(list));
    Host().Start(0);
  }

  static engine::VirtualCamera& MakeVirtual(engine::Scene& s, const char* name, glm::vec3 position,
                                            glm::vec3 euler, float fov) {
    engine::SceneObject& o = s.CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetEulerAngles(euler);
    auto& v = o.AddComponent<engine::VirtualCamera>();
    v.fieldOfView = fov;
    return v;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      StepFrames(1);
      engine::CameraBrain::UpdateAll(Host().Scenes(), Host().Time());
    }
  }

  glm::vec3 CameraPosition() const { return camera->GetTransform().Position(); }
  glm::quat CameraRotation() const { return camera->GetTransform().Rotation(); }

  engine::Camera* camera = nullptr;
  engine::CameraBrain* brain = nullptr;
  engine::VirtualCamera* a = nullptr;
  engine::VirtualCamera* b = nullptr;
  engine::VirtualCamera* c = nullptr;
  std::vector<engine::VirtualCamera*> changes;
};

// The steepest a noise channel can change per unit of phase, from its three waves (rates up to
// 1.2 × 1, 2.13 and 3.71, weights 1, 1/2, 1/3, normalised): 2π Σ w·r / Σ w.
inline constexpr float kNoiseMaxSlope =
    6.2832f * 1.2f * (1.f + 2.13f / 2.f + 3.71f / 3.f) / (1.f + 1.f / 2.f + 1.f / 3.f);

// The angle between two rotations, in degrees.
inline float AngleBetween(const glm::quat& p, const glm::quat& q) {
  const float d = std::abs(glm::dot(glm::normalize(p), glm::normalize(q)));
  return glm::degrees(2.f * std::acos(d > 1.f ? 1.f : d));
}

}  // namespace camera_testing
