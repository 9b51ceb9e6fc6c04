// Frames drawn offscreen: a small fixed scene against its stored reference picture, plus pixel
// probes that hold whatever the reference says (sky, lit box, fills, transparency), what the
// camera's mask and disabling hide, and blend-shape meshes drawn deformed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#if __has_include(<stb/stb_image.h>)
#include <stb/stb_image.h>
#else
#include <stb_image.h>
#endif

#include "RenderFixture.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/camera/Camera.h"
#include "engine/render/GlApi.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"

namespace {

using engine::Color;
using engine::Image;
using engine::MeshRenderer;
using engine::PrimitiveShape;
using engine::Scene;
using engine::SceneObject;

const std::filesystem::path kReferenceFolder =
    std::filesystem::path(__FILE__).parent_path() / "reference";

// Bottom-left anchored, so `centre` is in reference units from the screen's bottom left.
SceneObject& MakeElement(Scene& scene, SceneObject& parent, const char* name, glm::vec2 centre,
                         glm::vec2 size) {
  SceneObject& o = scene.CreateObject(name, &parent);
  auto& r = o.AddComponent<engine::LayoutRectangle>();
  r.anchorMin = r.anchorMax = glm::vec2{0.f};
  r.anchoredPosition = centre;
  r.size = size;
  return o;
}

// A red box on a green plane under the default view; a blue bar filled halfway from the left at
// the top; a white label under it.
void BuildFixedScene(Scene& scene) {
  scene.CreateObject("Ground").AddComponent<MeshRenderer>(
      PrimitiveShape::Plane, engine::Material{Color{0.3f, 0.7f, 0.3f}});
  SceneObject& box = scene.CreateObject("Box");
  box.GetTransform().SetLocalPosition({0.f, 0.5f, 0.f});
  box.AddComponent<MeshRenderer>(PrimitiveShape::Box, engine::Material{Color{0.9f, 0.1f, 0.1f}});
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& bar =
      MakeElement(scene, canvas, "Bar", {540.f, 1700.f}, {800.f, 120.f}).AddComponent<Image>();
  bar.sprite = "rounded_panel";
  bar.color = Color{0.1f, 0.2f, 0.9f};
  bar.fillMethod = Image::FillMethod::Horizontal;
  bar.fillAmount = 0.5f;
  auto& label = MakeElement(scene, canvas, "Title", {540.f, 1450.f}, {1000.f, 200.f})
                    .AddComponent<engine::Label>();
  label.text = "TAP TO PLAY";
  label.fontSize = 120.f;
  label.color = Color::White();
}

std::filesystem::path WritePng(const std::filesystem::path& file, engine::Renderer& renderer,
                               glm::ivec2 size) {
  EXPECT_TRUE(renderer.CapturePng(file, size));
  return file;
}

struct RendererTest : render_test::RenderFixture {};

// The phone's build must really draw with ES: a context quietly of another kind (or none, which
// would skip every picture test) would pass its reference check without proving anything.
TEST_F(RendererTest, TheGlesBuildDrawsWithAnEs3Context) {
#ifdef FIRSTAID_GLES
  ASSERT_TRUE(MakeRenderer()) << "no OpenGL ES 3.0 context here";
  EXPECT_TRUE(engine::gl::IsEs());
#else
  GTEST_SKIP() << "the desktop build takes either kind of context";
#endif
}

TEST_F(RendererTest, FixedSceneMatchesItsReference) {
  RENDER_TEST_NEEDS_CONTEXT();
  MakeSceneHost(BuildFixedScene);
  Draw();

  const std::filesystem::path reference = kReferenceFolder / "fixed_scene.png";
  const char* update = std::getenv("FIRSTAID_UPDATE_REFERENCES");
  if (update && std::string(update) == "1") {
    WritePng(reference, *renderer, size);
    GTEST_SKIP() << "reference written: " << reference;
  }
  ASSERT_TRUE(std::filesystem::exists(reference))
      << reference << " is missing: run once with FIRSTAID_UPDATE_REFERENCES=1";
  int w = 0, h = 0, channels = 0;
  stbi_set_flip_vertically_on_load(1);  // our rows run bottom first
  unsigned char* expected = stbi_load(reference.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(expected, nullptr);
  ASSERT_EQ(w, size.x);
  ASSERT_EQ(h, size.y);
  double total = 0.0;
  for (std::size_t i = 0; i < pixels.size(); ++i)
    total += std::abs(int(pixels[i]) - int(expected[i]));
  stbi_image_free(expected);
  // Per channel, 0..255: small driver differences pass, a lost mesh, fill or label does not.
  const double meanDifference = total / static_cast<double>(pixels.size());
  EXPECT_LT(meanDifference, 1.5) << "compare with " << reference;
}

TEST_F(RendererTest, FixedSceneShowsSkyLitBoxHalfFilledBarAndText) {
  RENDER_TEST_NEEDS_CONTEXT();
  MakeSceneHost(BuildFixedScene);
  Draw();
  // Reference units to pixels: 270 / 1080 = 0.25 at this screen.
  const auto sky = At(5, size.y - 5);
  EXPECT_EQ(sky, (std::array<int, 4>{150, 200, 240, 255}));
  // The box sits at the origin, which the default view puts at the screen's centre.
  const auto box = At(size.x / 2, size.y / 2);
  EXPECT_GT(box[0], 120);
  EXPECT_LT(box[1], 60);
  const auto ground = At(size.x / 2, 40);
  EXPECT_GT(ground[1], ground[0]);
  // The bar spans x 35..235 at y 425; half filled from the left.
  const auto filled = At(80, 425);
  const auto unfilled = At(190, 425);
  EXPECT_GT(filled[2], 180);
  EXPECT_LT(filled[0], 60);
  EXPECT_EQ(unfilled, sky);
  // Some text pixels are white inside the title's box (y 362 +- 25).
  int white = 0;
  for (int y = 345; y < 380; ++y)
    for (int x = 20; x < 250; ++x)
      if (At(x, y)[0] > 240 && At(x, y)[1] > 240 && At(x, y)[2] > 240) ++white;
  EXPECT_GT(white, 100);
}

TEST_F(RendererTest, TransparentSkyKeepsAlphaZeroAroundOpaqueMeshes) {
  RENDER_TEST_NEEDS_CONTEXT();
  MakeSceneHost([](Scene& scene) {
    scene.CreateObject("Settings").AddComponent<engine::RenderSettings>().lighting.skyColor =
        Color{0.2f, 0.4f, 0.9f, 0.f};
    scene.CreateObject("Box").AddComponent<MeshRenderer>(PrimitiveShape::Sphere,
                                                         engine::Material{Color::White()});
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& glass =
        MakeElement(scene, canvas, "Glass", {100.f, 100.f}, {200.f, 200.f}).AddComponent<Image>();
    glass.color = Color{1.f, 0.f, 0.f, 0.5f};
  });
  Draw();
  for (auto [x, y] :
       {std::pair{0, 0}, {size.x - 1, 0}, {0, size.y - 1}, {size.x - 1, size.y - 1}}) {
    if (x == 0 && y == 0) continue;  // under the glass
    EXPECT_EQ(At(x, y)[3], 0) << x << ", " << y;
  }
  EXPECT_EQ(At(size.x / 2, size.y / 2)[3], 255);
  // Half-transparent red over nothing reads back as straight red at half alpha.
  const auto glassPixel = At(10, 10);
  EXPECT_NEAR(glassPixel[0], 255, 2);
  EXPECT_NEAR(glassPixel[3], 128, 2);

  // And the PNG keeps it.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "firstaid_alpha.png";
  WritePng(file, *renderer, size);
  int w = 0, h = 0, channels = 0;
  stbi_set_flip_vertically_on_load(0);  // the file's own order: the top row first
  unsigned char* png = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(channels, 4);
  EXPECT_EQ(png[3], 0);                                                // top-left corner
  EXPECT_EQ(png[(static_cast<std::size_t>(h - 1) * w) * 4 + 3], 128);  // bottom left: the glass
  stbi_image_free(png);
  std::filesystem::remove(file);
}

TEST_F(RendererTest, RadialFillDrawsOnlyItsSweep) {
  RENDER_TEST_NEEDS_CONTEXT();
  Image* dial = nullptr;
  MakeSceneHost([&dial](Scene& scene) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    dial =
        &MakeElement(scene, canvas, "Dial", {540.f, 960.f}, {800.f, 800.f}).AddComponent<Image>();
    dial->color = Color::Black();
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->fillAmount = 0.3f;
  });
  Draw();
  const engine::ImageVisiblePart part = dial->VisiblePart(size);
  ASSERT_TRUE(part.radial);
  const glm::vec2 centre = part.rect.Center();
  const auto probe = [&](float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec2 p = centre + 60.f * glm::vec2{std::cos(a), std::sin(a)};
    return At(static_cast<int>(p.x), static_cast<int>(p.y))[0];
  };
  const float s = part.startDegrees, sweep = part.sweepDegrees;
  EXPECT_LT(probe(s + sweep * 0.5f), 20) << "inside the sweep";
  EXPECT_GT(probe(s + sweep + (sweep > 0 ? 1.f : -1.f) * (360.f - std::abs(sweep)) * 0.5f), 100)
      << "outside the sweep";
}

TEST_F(RendererTest, OnlyEnabledThingsOnActiveObjectsOnLayersInTheCameraMaskAreDrawn) {
  RENDER_TEST_NEEDS_CONTEXT();
  constexpr int kLayer = 5;
  enum class Kind { Mesh, BlendMesh, Sprite, Particles };
  enum class Hide { None, LayerOutOfMask, Disabled, Inactive };
  engine::Camera* camera = nullptr;
  engine::Component* drawn = nullptr;
  Kind kind = Kind::Mesh;
  MakeSceneHost([&](Scene& scene) {
    SceneObject& eye = scene.CreateObject("Camera");
    eye.GetTransform().SetLocalPosition({0.f, 6.f, -8.f});
    eye.GetTransform().LookAt({0.f, 0.f, 0.f});
    camera = &eye.AddComponent<engine::Camera>();
  });
  for (const Kind k : {Kind::Mesh, Kind::BlendMesh, Kind::Sprite, Kind::Particles}) {
    for (const Hide hide : {Hide::None, Hide::LayerOutOfMask, Hide::Disabled, Hide::Inactive}) {
      kind = k;
      SceneObject& o = Host().Scenes().Active()->CreateObject("Thing");
      o.SetLayer(kLayer);
      switch (kind) {
        case Kind::Mesh:
          drawn = &o.AddComponent<MeshRenderer>(PrimitiveShape::Sphere);
          break;
        case Kind::BlendMesh:
          drawn = &o.AddComponent<engine::BlendShapeMesh>(PrimitiveShape::Sphere,
                                                          engine::Material{Color::White()});
          break;
        case Kind::Sprite:
          drawn = &o.AddComponent<engine::WorldSprite>("circle", Color::White());
          break;
        case Kind::Particles: {
          auto& effect = o.AddComponent<engine::ParticleEffect>(1);
          effect.burstCount = 1;
          effect.startSpeedMin = effect.startSpeedMax = 0.f;
          effect.startSizeMin = effect.startSizeMax = 1.f;
          effect.lifetime = 100.f;
          effect.colorOverLifeStart = effect.colorOverLifeEnd = Color::White();
          effect.playOnCreate = true;
          drawn = &effect;
          break;
        }
      }
      StepFrames(1);  // particles burst at their first frame
      camera->cullingMask = ~engine::LayerMask{0};
      if (hide == Hide::LayerOutOfMask) camera->cullingMask &= ~(engine::LayerMask{1} << kLayer);
      if (hide == Hide::Disabled) drawn->SetEnabled(false);
      if (hide == Hide::Inactive) o.SetActive(false);
      Draw();
      const bool sky = At(size.x / 2, size.y / 2) == std::array<int, 4>{150, 200, 240, 255};
      EXPECT_EQ(sky, hide != Hide::None)
          << "kind " << static_cast<int>(kind) << ", hidden by " << static_cast<int>(hide);
      engine::Destroy(o);
      StepFrames(1);
    }
  }
}

TEST_F(RendererTest, BlendShapeMeshIsDrawnDeformedByItsWeights) {
  RENDER_TEST_NEEDS_CONTEXT();
  engine::BlendShapeMesh* ball = nullptr;
  MakeSceneHost([&ball](Scene& scene) {
    ball = &scene.CreateObject("Ball").AddComponent<engine::BlendShapeMesh>(
        PrimitiveShape::Sphere, engine::Material{Color{0.9f, 0.1f, 0.1f}});
    ball->AddShape("Swell", [](glm::vec3, glm::vec3 normal) { return normal * 0.5f; });
  });
  // The default view is 10 m from the origin: a metre there is about 42 pixels. The ball's edge
  // is 0.5 m out, 1 m when swollen; probe between.
  const int probe = size.x / 2 + 31;
  Draw();
  EXPECT_EQ(At(probe, size.y / 2), (std::array<int, 4>{150, 200, 240, 255}));
  EXPECT_GT(At(size.x / 2, size.y / 2)[0], 120);
  ball->SetWeight(0, 100.f);
  Draw();
  EXPECT_GT(At(probe, size.y / 2)[0], 120);
  EXPECT_LT(At(probe, size.y / 2)[1], 60);
  ball->SetWeight(0, 0.f);
  Draw();
  EXPECT_EQ(At(probe, size.y / 2), (std::array<int, 4>{150, 200, 240, 255}));
}

TEST_F(RendererTest, ParticlesDrawAsBlendedRoundQuadsAtTheirPositions) {
  RENDER_TEST_NEEDS_CONTEXT();
  engine::ParticleEffect* effect = nullptr;
  MakeSceneHost([&effect](Scene& scene) {
    effect = &scene.CreateObject("Puff").AddComponent<engine::ParticleEffect>(1);
    effect->burstCount = 1;
    effect->startSpeedMin = effect->startSpeedMax = 0.f;
    effect->startSizeMin = effect->startSizeMax = 2.f;  // metres: about a third of the screen
    effect->lifetime = 100.f;
    effect->colorOverLifeStart = effect->colorOverLifeEnd = Color{1.f, 1.f, 0.f, 0.5f};
    effect->playOnCreate = true;
  });
  StepFrames(1);
  ASSERT_EQ(effect->Particles().size(), 1u);
  Draw();
  // Yellow at half alpha over the light blue sky at the origin's pixel...
  const auto centre = At(size.x / 2, size.y / 2);
  EXPECT_NEAR(centre[0], (255 + 150) / 2, 3);
  EXPECT_NEAR(centre[1], (255 + 200) / 2, 3);
  EXPECT_NEAR(centre[2], 240 / 2, 3);
  // ...round: the quad's corner region stays sky. 2 m at 8 m away fills about 88 pixels across.
  EXPECT_EQ(At(size.x / 2 + 40, size.y / 2 + 40), (std::array<int, 4>{150, 200, 240, 255}));
}

TEST_F(RendererTest, OverlayButtonsDrawTheirBackgroundAndCentredTextOverTheScene) {
  RENDER_TEST_NEEDS_CONTEXT();
  MakeSceneHost(BuildFixedScene);
  engine::GuiDrawItem button;
  button.kind = engine::GuiDrawItem::Kind::Button;
  button.rect = {35.f, 400.f, 200.f, 50.f};  // right over the blue bar
  button.text = "I";
  button.style.fontSize = 40.f;
  button.style.background = Color::Black();
  // A narrow button with a long text, in the sky: the text must not spill out of it.
  engine::GuiDrawItem narrow = button;
  narrow.rect = {100.f, 300.f, 60.f, 40.f};
  narrow.text = "IIIIIIIIIIIIIIIIIIII";
  const engine::GuiDrawItem items[] = {button, narrow};
  Draw();
  const std::vector<std::uint8_t> sceneOnly = pixels;
  renderer->Render(Host().Scenes(), size, items);
  renderer->ReadPixels(size, pixels);
  EXPECT_EQ(At(40, 405), (std::array<int, 4>{0, 0, 0, 255}));
  int whiteAtCentre = 0;  // the letter's bar, white, at the button's centre
  for (int x = 130; x <= 140; ++x)
    whiteAtCentre += At(x, 425)[0] == 255 && At(x, 425)[2] == 255;
  EXPECT_GE(whiteAtCentre, 2);
  EXPECT_EQ(At(180, 425), (std::array<int, 4>{0, 0, 0, 255}));
  const std::vector<std::uint8_t> withOverlay = pixels;
  for (int x : {60, 90, 170, 200}) {
    const auto overlaid = At(x, 320);
    pixels = sceneOnly;
    EXPECT_EQ(overlaid, At(x, 320)) << x;
    pixels = withOverlay;
  }
}

}  // namespace

// Sprites and glyphs go into their textures when a frame first shows them, and the shadow map is
// made by the first frame with meshes. A sprite, text and meshes that appear only on a later
// frame (beside ones already drawn) must look as they do when a new renderer shows them on its
// first frame, and must be there at all.
TEST_F(RendererTest, SpritesGlyphsAndShadowsFirstShownLateLookAsOnAFirstFrame) {
  RENDER_TEST_NEEDS_CONTEXT();
  Image* late = nullptr;
  engine::Label* label = nullptr;
  SceneObject* meshes = nullptr;
  MakeSceneHost([&](Scene& scene) {
    meshes = &scene.CreateObject("Meshes");
    scene.CreateObject("Ground", meshes)
        .AddComponent<MeshRenderer>(PrimitiveShape::Plane,
                                    engine::Material{Color{0.3f, 0.7f, 0.3f}});
    SceneObject& box = scene.CreateObject("Box", meshes);
    box.GetTransform().SetLocalPosition({0.f, 0.5f, 0.f});
    box.AddComponent<MeshRenderer>(PrimitiveShape::Box, engine::Material{Color{0.9f, 0.1f, 0.1f}});
    meshes->SetActive(false);
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& early =
        MakeElement(scene, canvas, "Early", {300.f, 1500.f}, {300.f, 300.f}).AddComponent<Image>();
    early.sprite = "circle";
    late =
        &MakeElement(scene, canvas, "Late", {780.f, 1500.f}, {300.f, 300.f}).AddComponent<Image>();
    late->sprite = "star";
    late->color = Color{0.9f, 0.8f, 0.1f};
    late->Object().SetActive(false);
    label = &MakeElement(scene, canvas, "Text", {540.f, 900.f}, {1000.f, 200.f})
                 .AddComponent<engine::Label>();
    label->text = "AB";
    label->fontSize = 110.f;
  });
  Draw();
  const std::vector<std::uint8_t> before = pixels;
  late->Object().SetActive(true);
  meshes->SetActive(true);
  label->text = "Zw\xc3\xbcrich Qj \xc3\x86";  // new glyphs, Latin-1 among them
  StepFrames(1);
  Draw();
  const std::vector<std::uint8_t> later = pixels;
  EXPECT_NE(later, before);

  context->Bind();
  renderer = engine::Renderer::Create();
  ASSERT_TRUE(renderer);
  Draw();
  // A glyph lands elsewhere on the atlas when met in another order, which may move a filtered
  // edge by a level; a missing or misplaced picture is far off.
  const auto largestDifference = [&] {
    int largest = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i)
      largest = std::max(largest, std::abs(int(pixels[i]) - int(later[i])));
    return largest;
  };
  EXPECT_LE(largestDifference(), 2) << "a sprite or glyph shown late differs from a first frame's";
  // Sprites drawn ahead, before any frame asked for them, look the same too.
  renderer = engine::Renderer::Create();
  ASSERT_TRUE(renderer);
  renderer->DrawAhead(std::numeric_limits<std::int64_t>::max());
  Draw();
  EXPECT_LE(largestDifference(), 2) << "a sprite drawn ahead differs from one drawn when shown";
  // The star is there: yellow at its centre (270 / 1080 = 0.25 pixels a unit).
  const auto star = At(195, 375);
  EXPECT_GT(star[0], 180);
  EXPECT_LT(star[2], 80);
}
