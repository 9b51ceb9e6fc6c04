// The car levels' cameras stand outside the car, and so do the straight lines the main camera
// blends along from one to the next: no frame of the opening shows the inside of the shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "content/GameScenes.h"
#include "content/doll/Car.h"
#include "engine/host/Host.h"
#include "support/HostFixture.h"

namespace {

using glm::vec3;

class CarLevelCameras : public testing_support::HostFixture,
                        public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    content::GameSettings settings;
    settings.assetsFolder = engine::DefaultAssetsFolder();
    std::string error;
    std::optional<engine::BuildList> list = content::GameScenes(settings, error);
    ASSERT_TRUE(list) << error;
    MakeHost(std::move(*list)).Start(GetParam());
  }

  vec3 InCar(const char* name) {
    // Active or not: each camera's object is on only while its step wants it.
    const engine::Scene& scene = *Host().Scenes().Active();
    const engine::SceneObject* o = scene.FindObject(name);
    const engine::SceneObject* car = scene.FindObject("Car");
    EXPECT_TRUE(o && car) << name;
    if (!o || !car) return vec3(0.f);
    return car->GetTransform().InverseTransformPoint(o->GetTransform().Position());
  }
};

// Whether the segment from a to b meets the box [low, high] (slab test).
bool Crosses(const vec3& a, const vec3& b, const vec3& low, const vec3& high) {
  float enter = 0.f, leave = 1.f;
  const vec3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-6f) {
      if (a[i] < low[i] || a[i] > high[i]) return false;
      continue;
    }
    float t0 = (low[i] - a[i]) / d[i], t1 = (high[i] - a[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

TEST_P(CarLevelCameras, TheOpeningCamerasAndTheBlendsBetweenThemStayOutsideTheCar) {
  using S = content::CarSize;
  // The car's whole look (bonnet, boot, bumpers, mirrors, wheels) in its frame, a camera's near
  // plane round it, and everything over it: a camera just over the roof sees nothing but roof.
  const float margin = 0.3f;
  const vec3 low{-S::kHalfWidth - 0.1f - margin, -margin, -S::kHalfLength - 0.5f - margin};
  const vec3 high{S::kHalfWidth + 0.1f + margin, 100.f, S::kHalfLength + 0.7f + margin};
  // In the order the level shows them.
  const char* cameras[] = {"OverviewCamera", "IntroCamera", "DoorCam", "DoorOpeningCam",
                           "PullOutCam"};
  for (std::size_t i = 0; i + 1 < std::size(cameras); ++i) {
    SCOPED_TRACE(std::string(cameras[i]) + " to " + cameras[i + 1]);
    EXPECT_FALSE(Crosses(InCar(cameras[i]), InCar(cameras[i + 1]), low, high));
  }
}

INSTANTIATE_TEST_SUITE_P(CarLevels, CarLevelCameras,
                         testing::Values("scenes/levels/Street1.scene",
                                         "scenes/levels/Parking1.scene"));

}  // namespace
