// The camera blur: which Blur a frame uses, and frames drawn offscreen with it: a softer edge in
// the 3D part, an unchanged picture when it is off, and a UI that stays sharp over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/render/Blur.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRectangle.h"

namespace {

using engine::Blur;
using engine::Color;
using engine::Scene;
using engine::SceneObject;

struct BlurTest : render_test::RenderFixture {
  Blur* blur = nullptr;  // on the "Effects" object of the fixed scene, off until a test sets it

  // A red box on a green plane under the default view, and a black UI panel over the sky whose
  // right edge is at x = 135 pixels, y 400..450.
  void MakeFixedScene() {
    MakeSceneHost([this](Scene& scene) {
      scene.CreateObject("Ground").AddComponent<engine::MeshRenderer>(
          engine::PrimitiveShape::Plane, engine::Material{Color{0.3f, 0.7f, 0.3f}});
      SceneObject& box = scene.CreateObject("Box");
      box.GetTransform().SetLocalPosition({0.f, 0.5f, 0.f});
      box.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box,
                                             engine::Material{Color{0.9f, 0.1f, 0.1f}});
      blur = &scene.CreateObject("Effects").AddComponent<Blur>();
      SceneObject& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      SceneObject& panel = scene.CreateObject("Panel", &canvas);
      auto& r = panel.AddComponent<engine::LayoutRectangle>();
      r.anchorMin = r.anchorMax = glm::vec2{0.f};
      r.anchoredPosition = {270.f, 1700.f};  // reference units: x 0..540, y 1600..1800
      r.size = {540.f, 200.f};
      panel.AddComponent<engine::Image>().color = Color::Black();
    });
  }

  // The largest change between neighbouring pixels (any colour channel) along row y, x0..x1.
  int RowContrast(int y, int x0, int x1) const {
    int most = 0;
    for (int x = x0; x < x1; ++x) {
      const auto a = At(x, y), b = At(x + 1, y);
      for (int k = 0; k < 3; ++k)
        most = std::max(most, std::abs(a[k] - b[k]));
    }
    return most;
  }
  // Across the box's sides at the screen's centre row: red box against green ground.
  int BoxContrast() const { return RowContrast(size.y / 2, 0, size.x - 1); }
  // Across the panel's right edge: black against sky.
  int PanelContrast() const { return RowContrast(425, 100, 170); }
};

TEST_F(BlurTest, FrameUsesTheMainCamerasBlurOrWithoutACameraTheFirstThatIsOn) {
  // Headless: only which component counts.
  struct Case {
    const char* name;
    bool camera;      // the scene has a camera, with "A" on its object
    int iterationsA;  // on the camera's object, or the first object without a camera
    bool enabledA;
    int iterationsB;       // on a second object
    const char* expected;  // "A", "B" or null
  };
  const Case cases[] = {
      {"camera's blur wins", true, 2, true, 3, "A"},
      {"camera's off blur hides another's", true, 0, true, 3, nullptr},
      {"camera's disabled blur hides another's", true, 2, false, 3, nullptr},
      {"no camera: the first that is on", false, 2, true, 3, "A"},
      {"no camera: skips one with no steps", false, 0, true, 3, "B"},
      {"no camera: skips a disabled one", false, 2, false, 3, "B"},
      {"no camera: none on", false, 0, true, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Blur* a = nullptr;
    Blur* b = nullptr;
    MakeSceneHost([&](Scene& scene) {
      SceneObject& first = scene.CreateObject("A");
      if (c.camera) first.AddComponent<engine::Camera>();
      a = &first.AddComponent<Blur>();
      a->blurIterations = c.iterationsA;
      a->SetEnabled(c.enabledA);
      b = &scene.CreateObject("B").AddComponent<Blur>();
      b->blurIterations = c.iterationsB;
    });
    std::vector<Blur*> scratch;
    const Blur* found = Blur::ForFrame(Host().Scenes(), scratch);
    const Blur* expected = !c.expected ? nullptr : std::string(c.expected) == "A" ? a : b;
    EXPECT_EQ(found, expected);
  }
}

TEST_F(BlurTest, BlurSoftensTheBoxEdgesAndKeepsFlatAreasTheirColour) {
  RENDER_TEST_NEEDS_CONTEXT();
  MakeFixedScene();
  Draw();
  const int sharp = BoxContrast();
  ASSERT_GT(sharp, 60) << "the fixed scene lost its box edge";
  const auto sky = At(5, size.y - 5);

  struct Case {
    int iterations, downsample;
    float spread;
    bool skyKept;  // false where the downsampled image is too small to hold a flat sky area
  };
  // Out-of-range downsamples are clamped, never a crash or an empty target: 99 works on a 1 x 1
  // image, the whole frame's average.
  const Case cases[] = {{1, 0, 0.6f, true},
                        {1, 1, 0.6f, true},
                        {3, 2, 1.f, true},
                        {2, 99, 0.6f, false},
                        {2, -4, 0.6f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.iterations << " steps, downsample " << c.downsample);
    blur->blurIterations = c.iterations;
    blur->downsample = c.downsample;
    blur->blurSpread = c.spread;
    Draw();
    EXPECT_LT(BoxContrast(), sharp * 2 / 3);
    if (!c.skyKept) continue;
    // The sky far from any edge: the weights sum to one and alpha stays opaque.
    const auto blurredSky = At(5, size.y - 5);
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(blurredSky[k], sky[k], 2) << "channel " << k;
  }

  // More steps blur more.
  blur->downsample = 1;
  blur->blurIterations = 1;
  Draw();
  const int oneStep = BoxContrast();
  blur->blurIterations = 4;
  Draw();
  EXPECT_LT(BoxContrast(), oneStep);
}

TEST_F(BlurTest, BlurThatIsOffLeavesThePixelsExactlyAsWithoutOne) {
  RENDER_TEST_NEEDS_CONTEXT();
  MakeFixedScene();
  Draw();
  const std::vector<std::uint8_t> without = pixels;
  struct Case {
    const char* name;
    int iterations;
    bool enabled;
    const char* shader;
    bool warns;
  };
  const Case cases[] = {
      {"no steps", 0, true, Blur::kDefaultShader, false},
      {"negative steps", -2, true, Blur::kDefaultShader, false},
      {"disabled", 3, false, Blur::kDefaultShader, false},
      {"a shader we do not have", 3, true, "Hidden/Missing", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    blur->blurIterations = c.iterations;
    blur->SetEnabled(c.enabled);
    blur->blurShader = c.shader;
    engine::LogCapture log;
    Draw();
    EXPECT_TRUE(pixels == without);
    const bool warned = std::any_of(log.Lines().begin(), log.Lines().end(), [](const auto& l) {
      return l.level == engine::LogLevel::Warning &&
             l.text.find("Hidden/Missing") != std::string::npos;
    });
    EXPECT_EQ(warned, c.warns);
  }
}

TEST_F(BlurTest, UiDrawnAfterTheBlurKeepsItsSharpEdge) {
  RENDER_TEST_NEEDS_CONTEXT();
  MakeFixedScene();
  Draw();
  const int sharp = PanelContrast();
  ASSERT_GT(sharp, 150) << "the panel's edge is missing";
  blur->blurIterations = 4;
  blur->downsample = 2;
  Draw();
  EXPECT_GE(PanelContrast(), sharp - 3);
  EXPECT_EQ(At(130, 425), (std::array<int, 4>{0, 0, 0, 255}));
}

TEST_F(BlurTest, ScreenSizeChangeRemakesTheTargetsWithoutStalePixels) {
  RENDER_TEST_NEEDS_CONTEXT();
  MakeFixedScene();
  blur->blurIterations = 2;
  Draw();
  const std::vector<std::uint8_t> first = pixels;
  // A half-size frame in the same framebuffer must match one from a renderer that never saw the
  // full size: targets left at the old size blur in pixels from outside the frame.
  const glm::ivec2 half = size / 2;
  const auto drawHalf = [&](engine::Renderer& r) {
    context->Bind();
    r.Render(Host().Scenes(), half, {});
    std::vector<std::uint8_t> out;
    r.ReadPixels(half, out);
    return out;
  };
  const std::vector<std::uint8_t> resized = drawHalf(*renderer);
  {
    const std::unique_ptr<engine::Renderer> fresh = engine::Renderer::Create();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(drawHalf(*fresh) == resized);
  }
  // And back at the full size, the first picture again.
  Draw();
  EXPECT_TRUE(pixels == first);
}

}  // namespace
