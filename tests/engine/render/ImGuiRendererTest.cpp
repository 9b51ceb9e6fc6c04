// The debug overlay's panels drawn offscreen: nothing at all while they are hidden, and while
// shown, the panels over the frame and nothing outside them; the frame after them is whole again.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RenderFixture.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/host/Environment.h"
#include "engine/render/ImGuiRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace {

struct ImGuiRendererTest : render_test::RenderFixture {
  std::unique_ptr<engine::ImGuiRenderer> panels;

  void SetUp() override { engine::Environment::SetDevelopmentBuild(true); }
  void TearDown() override {
    if (context) context->Bind();
    panels.reset();
    RenderFixture::TearDown();
    engine::Environment::SetDevelopmentBuild(false);
  }

  // The frame as the app draws it: the scene and the DebugGui's items, then the panels.
  std::vector<std::uint8_t> DrawFrame() {
    context->Bind();
    renderer->Render(Host().Scenes(), size, Host().Gui().DrawnItems());
    panels->Render(Host().Overlay(), size);
    renderer->ReadPixels(size, pixels);
    return pixels;
  }
  void PressF1() {
    Host().Input().Push({engine::InputEvent::Type::Key, {}, "F1"});
    StepFrames(1);
  }
  // Pixels of rows [y0, y1) that differ between two frames.
  int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int y0,
                int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < size.x; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * size.x + x) * 4;
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
      }
    return n;
  }
};

TEST_F(ImGuiRendererTest, DrawsThePanelsOnlyWhileShown) {
  RENDER_TEST_NEEDS_CONTEXT();
  panels = engine::ImGuiRenderer::Create();
  ASSERT_NE(panels, nullptr);
  MakeSceneHost([](engine::Scene& scene) {
    scene.CreateObject("Ground").AddComponent<engine::MeshRenderer>(
        engine::PrimitiveShape::Plane, engine::Material{engine::Color{0.3f, 0.7f, 0.3f}});
  });
  const std::vector<std::uint8_t> hidden = DrawFrame();
  context->Bind();
  renderer->Render(Host().Scenes(), size, Host().Gui().DrawnItems());
  renderer->ReadPixels(size, pixels);
  EXPECT_EQ(pixels, hidden) << "hidden, the overlay draws nothing";

  PressF1();
  const std::vector<std::uint8_t> shown = DrawFrame();
  // The hierarchy fills the upper half under the toggle button, the store the next third; the
  // bottom sixth of the screen stays the game's.
  const int bottom = size.y / 6;
  EXPECT_GT(Differing(hidden, shown, size.y / 2, size.y * 9 / 10), size.x * size.y / 4);
  EXPECT_EQ(Differing(hidden, shown, 0, bottom), 0);

  // Hidden again, the frame is whole: no scissor or state of the panels is left behind.
  PressF1();
  EXPECT_EQ(DrawFrame(), hidden);
}

}  // namespace
