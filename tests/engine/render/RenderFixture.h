// A host at a small screen with an offscreen GL context and a renderer over it. Every test using
// it skips (never fails) on machines where no offscreen context can be made.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "support/HostFixture.h"

namespace render_test {

class RenderFixture : public testing_support::HostFixture {
 protected:
  glm::ivec2 size{270, 480};
  std::unique_ptr<engine::OffscreenContext> context;
  std::unique_ptr<engine::Renderer> renderer;
  std::vector<std::uint8_t> pixels;  // RGBA, bottom row first

  // Call first in a test; returns false (and the test has skipped) without a context.
  bool MakeRenderer() {
    context = engine::OffscreenContext::Create(size);
    if (context) renderer = engine::Renderer::Create();
    return context && renderer;
  }

  engine::Host& MakeSceneHost(engine::SceneBuilder builder) {
    engine::BuildList list;
    list.Add("scenes/test/Render.scene", std::move(builder));
    engine::HostOptions options;
    options.screenSize = size;
    engine::Host& host = MakeHost(std::move(list), std::move(options));
    host.Start(0);
    StepFrames(1);
    return host;
  }

  void Draw() {
    context->Bind();
    renderer->Render(Host().Scenes(), size, Host().Gui().DrawnItems());
    renderer->ReadPixels(size, pixels);
  }

  // RGBA at screen pixel x, y (origin bottom left).
  std::array<int, 4> At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * size.x + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }

  void TearDown() override {
    // The renderer's GL objects go while their context is current, then the host.
    if (context) context->Bind();
    renderer.reset();
    context.reset();
    HostFixture::TearDown();
  }
};

#define RENDER_TEST_NEEDS_CONTEXT()                                      \
  do {                                                                   \
    if (!MakeRenderer()) GTEST_SKIP() << "no offscreen GL context here"; \
  } while (false)

}  // namespace render_test
