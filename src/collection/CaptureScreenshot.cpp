/*
 * Renders a camera's view offscreen and writes it as a PNG with alpha. RenderOnBackgrounds borrows
 * the loaded scenes: it changes the camera's depth and size override and the sky colour, draws
 * once per background, then puts them back. The two captures differ in their backgrounds: black
 * and white, from which CombineBlackAndWhite works out the alpha, or a single transparent black.
 * While a SharedTarget lives, the context and renderer are kept in file-level state between
 * captures.
 */
#include "collection/CaptureScreenshot.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

struct Target {
  glm::ivec2 size{0, 0};
  // The context first, so that the renderer goes before it.
  std::unique_ptr<engine::OffscreenContext> context;
  std::unique_ptr<engine::Renderer> renderer;
};

// Counts the living SharedTargets, so that they may overlap; the last one to go frees s_Shared.
int s_SharedHolders = 0;
Target s_Shared;

// A target of `size`: the shared one while a SharedTarget lives, else `own`, freshly made.
Target* TargetOf(glm::ivec2 size, Target& own) {
  Target& target = s_SharedHolders > 0 ? s_Shared : own;
  if (target.renderer && target.size == size) return &target;
  // The old renderer goes before its context is replaced, and the new one is made only once its
  // context exists.
  target.renderer.reset();
  target.context = engine::OffscreenContext::Create(size);
  target.renderer = target.context ? engine::Renderer::Create() : nullptr;
  target.size = size;
  return target.renderer ? &target : nullptr;
}

// Renders `cam`'s view once per background into `renders` (RGBA8, bottom row first).
bool RenderOnBackgrounds(engine::Camera& cam, glm::ivec2 size,
                         std::initializer_list<engine::Color> backgrounds,
                         std::vector<std::vector<std::uint8_t>>& renders) {
  if (size.x < 1 || size.y < 1) {
    engine::Log::Error("CaptureScreenshot: a picture of " + std::to_string(size.x) + " x " +
                       std::to_string(size.y) + " pixels cannot be taken");
    return false;
  }
  engine::LoadedScenes* scenes = cam.Object().GetScene().Owner();
  if (!scenes) {
    engine::Log::Error("CaptureScreenshot: the camera " + cam.Object().Name() +
                       " is in no loaded scene");
    return false;
  }
  // The renderer draws through the main camera, under the scene's sky.
  std::vector<engine::Camera*> cameras;
  scenes->FindAll(cameras);
  float highest = cam.depth;
  for (const engine::Camera* other : cameras)
    highest = std::max(highest, other->depth);
  const float depth = cam.depth;
  const glm::ivec2 screen = cam.screenSizeOverride;
  auto* settings = const_cast<engine::RenderSettings*>(engine::RenderSettings::ForFrame(*scenes));
  // Without settings there is no sky colour to change, so the camera's object is given a component
  // that has one.
  if (!settings) settings = &cam.Object().AddComponent<engine::RenderSettings>();
  const engine::Color sky = settings->lighting.skyColor;

  bool drawn = false;
  {
    Target own;
    if (Target* target = TargetOf(size, own)) {
      // This camera has to become the main one: at depth 0 against another at 2 it is raised to 3.
      // On a tie it is raised only if it is not the main one already.
      if (cam.depth < highest || (cam.depth == highest && engine::Camera::Main() != &cam))
        cam.depth = highest + 1.f;
      cam.screenSizeOverride = size;
      renders.clear();
      for (const engine::Color& background : backgrounds) {
        settings->lighting.skyColor = background;
        target->context->Bind();
        target->renderer->RenderScene(*scenes, size);
        target->renderer->ReadPixels(size, renders.emplace_back());
      }
      drawn = true;
    }
  }
  // Also reached when no target could be made, so the borrowed values are put back either way.
  settings->lighting.skyColor = sky;
  cam.depth = depth;
  cam.screenSizeOverride = screen;
  if (!drawn) engine::Log::Error("CaptureScreenshot: no offscreen rendering, nothing was captured");
  return drawn;
}

}  // namespace

CaptureScreenshot::SharedTarget::SharedTarget() {
  ++s_SharedHolders;
}

CaptureScreenshot::SharedTarget::~SharedTarget() {
  if (--s_SharedHolders > 0) return;
  // The size may stay as it is: TargetOf looks at the renderer first and rebuilds when there is
  // none.
  s_Shared.renderer.reset();
  s_Shared.context.reset();
}

std::vector<std::uint8_t> CaptureScreenshot::CombineBlackAndWhite(
    const std::vector<std::uint8_t>& black, const std::vector<std::uint8_t>& white) {
  // Covers only the whole pixels that both pictures have.
  std::vector<std::uint8_t> result(std::min(black.size(), white.size()) / 4 * 4, 0);
  for (std::size_t i = 0; i < result.size(); i += 4) {
    // At opacity a, a pixel shows its colour scaled by a over black, and 255 - a more than that
    // over white, so the difference gives a. Red 100 over black and 155 over white: 255 + 100 -
    // 155 = 200. Red alone decides for the pixel.
    const int alpha = std::clamp(255 + black[i] - white[i], 0, 255);
    if (alpha == 0) continue;  // stays (0, 0, 0, 0)
    // Divides the opacity back out of the black render, rounding to nearest: (100 x 255 + 100) /
    // 200 = 128. The cap keeps a channel that is brighter than the alpha from overflowing its
    // byte.
    for (std::size_t k = 0; k < 3; ++k)
      result[i + k] =
          static_cast<std::uint8_t>(std::min(255, (black[i + k] * 255 + alpha / 2) / alpha));
    result[i + 3] = static_cast<std::uint8_t>(alpha);
  }
  return result;
}

bool CaptureScreenshot::CaptureTransparentScreenshot(
    engine::Camera& cam, int width, int height, const std::filesystem::path& screengrabfile_path) {
  std::vector<std::vector<std::uint8_t>> renders;
  // The order of the backgrounds matters: below, renders[0] is taken as the black one and
  // renders[1] as the white one.
  if (!RenderOnBackgrounds(cam, {width, height},
                           {engine::Color{0.f, 0.f, 0.f, 1.f}, engine::Color{1.f, 1.f, 1.f, 1.f}},
                           renders)) {
    return false;
  }
  return engine::WritePng(screengrabfile_path, {width, height},
                          CombineBlackAndWhite(renders[0], renders[1]));
}

bool CaptureScreenshot::SimpleCaptureTransparentScreenshot(
    engine::Camera& cam, int width, int height, const std::filesystem::path& screengrabfile_path) {
  std::vector<std::vector<std::uint8_t>> renders;
  // One pass and no alpha worked out: the file gets the pixels as they were read back.
  if (!RenderOnBackgrounds(cam, {width, height}, {engine::Color{0.f, 0.f, 0.f, 0.f}}, renders))
    return false;
  return engine::WritePng(screengrabfile_path, {width, height}, renders[0]);
}
