// Blend-shape weights: clamped to 0..100, and indices out of range refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/BlendShapeMesh.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "support/HostFixture.h"

namespace {

class BlendShapeMeshTest : public testing_support::HostFixture {
 protected:
  BlendShapeMeshTest() {
    engine::BuildList list;
    list.Add("scenes/test/Face.scene", [this](engine::Scene& scene) {
      face = &scene.CreateObject("Face").AddComponent<engine::BlendShapeMesh>(
          std::vector<std::string>{"MouthOpen", "EyesClosed", "Breath"});
    });
    MakeHost(std::move(list));
    Host().Start(0);
  }
  engine::BlendShapeMesh* face = nullptr;
};

TEST_F(BlendShapeMeshTest, WeightsAreClampedToZeroToHundred) {
  struct Case {
    float set;
    float read;
  };
  const Case cases[] = {
      {50.f, 50.f}, {0.f, 0.f},     {100.f, 100.f},
      {-5.f, 0.f},  {150.f, 100.f}, {std::numeric_limits<float>::infinity(), 100.f},
  };
  for (const Case& c : cases) {
    face->SetWeight(1, c.set);
    EXPECT_EQ(face->GetWeight(1), c.read) << "set " << c.set;
  }
  // NaN is refused: the weight keeps its value.
  engine::LogCapture log;
  face->SetWeight(1, std::nanf(""));
  EXPECT_EQ(face->GetWeight(1), 100.f);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(BlendShapeMeshTest, IndexOutOfRangeWarnsAndChangesNothing) {
  face->SetWeight(0, 30.f);
  engine::LogCapture log;
  for (const int index : {-1, 3, 1000}) {
    face->SetWeight(index, 80.f);
    EXPECT_EQ(face->GetWeight(index), 0.f);
  }
  EXPECT_EQ(log.Lines().size(), 6u);
  for (const engine::LogLine& line : log.Lines())
    EXPECT_EQ(line.level, engine::LogLevel::Warning);
  EXPECT_EQ(face->Weights(), (std::vector<float>{30.f, 0.f, 0.f}));

  EXPECT_EQ(face->ShapeCount(), 3);
  EXPECT_EQ(face->FindShape("Breath"), 2);
  EXPECT_EQ(face->FindShape("Smile"), -1);
  EXPECT_EQ(face->ShapeName(0), "MouthOpen");
  EXPECT_EQ(face->ShapeName(7), "");
}

}  // namespace
