// Blend-shape weights: clamped to 0..100, and indices out of range refused; the deformed mesh:
// base vertices moved by the weighted shapes, normals following, shapes given after their base.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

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
      ball = &scene.CreateObject("Ball").AddComponent<engine::BlendShapeMesh>(
          engine::PrimitiveShape::Sphere, engine::Material{});
    });
    MakeHost(std::move(list));
    Host().Start(0);
  }
  engine::BlendShapeMesh* face = nullptr;
  engine::BlendShapeMesh* ball = nullptr;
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

TEST_F(BlendShapeMeshTest, WeightsMoveTheBaseVerticesByTheirShapesOffsets) {
  const std::vector<engine::MeshVertex> base =
      engine::PrimitiveMesh::Build(engine::PrimitiveShape::Sphere).vertices;
  const auto lift = [](glm::vec3 p, glm::vec3) {
    return glm::vec3{0.f, p.y > 0.f ? 0.2f : 0.f, 0.f};
  };
  const auto swell = [](glm::vec3, glm::vec3 n) { return n * 0.1f; };
  EXPECT_EQ(ball->AddShape("Lift", lift), 0);
  EXPECT_EQ(ball->AddShape("Swell", swell), 1);
  EXPECT_EQ(ball->FindShape("Swell"), 1);
  ASSERT_EQ(ball->DeformedVertices().size(), base.size());

  struct Case {
    float lift;
    float swell;
  };
  // In sequence on one mesh: each change of weight must show in the next read.
  for (const Case c :
       {Case{100.f, 0.f}, Case{50.f, 0.f}, Case{100.f, 100.f}, Case{0.f, 30.f}, Case{0.f, 0.f}}) {
    ball->SetWeight(0, c.lift);
    ball->SetWeight(1, c.swell);
    const std::vector<engine::MeshVertex>& moved = ball->DeformedVertices();
    float worst = 0.f;
    for (std::size_t v = 0; v < base.size(); ++v) {
      const glm::vec3 expected = base[v].position +
                                 lift(base[v].position, base[v].normal) * (c.lift / 100.f) +
                                 swell(base[v].position, base[v].normal) * (c.swell / 100.f);
      worst = std::max(worst, glm::length(moved[v].position - expected));
    }
    EXPECT_LT(worst, 1e-4f) << "lift " << c.lift << ", swell " << c.swell;
  }
}

TEST_F(BlendShapeMeshTest, NormalsFollowTheMovedSurface) {
  // Squashed to half its height, the ball's sides face more up and down; swollen evenly, they
  // face as before.
  ball->AddShape("Squash", [](glm::vec3 p, glm::vec3) { return glm::vec3{0.f, -0.5f * p.y, 0.f}; });
  ball->AddShape("Swell", [](glm::vec3, glm::vec3 n) { return n * 0.2f; });
  const std::vector<engine::MeshVertex> base = ball->DeformedVertices();
  ball->SetWeight(0, 100.f);
  int steeper = 0, sides = 0;
  for (std::size_t v = 0; v < base.size(); ++v) {
    const glm::vec3 n = ball->DeformedVertices()[v].normal;
    EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
    if (std::abs(base[v].normal.y) < 0.2f || std::abs(base[v].normal.y) > 0.8f) continue;
    ++sides;
    steeper += std::abs(n.y) > std::abs(base[v].normal.y) + 0.1f;
  }
  EXPECT_GT(sides, 0);
  EXPECT_EQ(steeper, sides);
  ball->SetWeight(0, 0.f);
  ball->SetWeight(1, 100.f);
  for (std::size_t v = 0; v < base.size(); ++v)
    EXPECT_LT(glm::length(ball->DeformedVertices()[v].normal - base[v].normal), 0.02f) << v;
}

TEST_F(BlendShapeMeshTest, ShapesAreGivenAfterTheirBaseMesh) {
  const auto open = [](glm::vec3, glm::vec3) { return glm::vec3{0.f, -0.1f, 0.f}; };
  // The face has named shapes but no mesh: offsets have nothing to move, and it draws nothing.
  {
    engine::LogCapture log;
    face->SetShapeOffsets(0, open);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  EXPECT_FALSE(face->HasBaseMesh());
  EXPECT_FALSE(face->HasOffsets(0));
  EXPECT_TRUE(face->DeformedVertices().empty());

  face->SetBaseMesh(engine::PrimitiveShape::Box);
  face->SetShapeOffsets(0, open);
  face->SetWeight(0, 100.f);
  EXPECT_TRUE(face->HasOffsets(0));
  EXPECT_FLOAT_EQ(
      face->DeformedVertices()[0].position.y,
      engine::PrimitiveMesh::Build(engine::PrimitiveShape::Box).vertices[0].position.y - 0.1f);
  // A new base drops the offsets worked out for the old one; names and weights stay.
  face->SetBaseMesh(engine::PrimitiveShape::Sphere);
  EXPECT_FALSE(face->HasOffsets(0));
  EXPECT_EQ(face->GetWeight(0), 100.f);
  EXPECT_EQ(face->ShapeName(0), "MouthOpen");
  EXPECT_EQ(face->DeformedVertices()[0].position,
            engine::PrimitiveMesh::Build(engine::PrimitiveShape::Sphere).vertices[0].position);
  // Added to shapes that were only named, a shape takes the next index.
  EXPECT_EQ(face->AddShape("Smile", open), 3);
  EXPECT_EQ(face->ShapeName(3), "Smile");
}

}  // namespace
