// A loaded scene with a box, a bare marker object and a gauge component to tween, and a frame
// that runs the tween step and the end of frame in the host's order.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"

namespace tween_test {

using Journal = std::vector<std::string>;

// Values for getter/setter tweens, as a game component would have them.
class Gauge : public engine::Component {
 public:
  float level = 0.f;
  glm::vec2 offset{0.f};
  glm::vec3 tint{0.f};
  engine::Color color = engine::Color::White();
};

class TweenTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.1;  // seconds

  TweenTest() {
    scenes.Builds().Add("scenes/test/Tweens.scene", [this](engine::Scene& s) {
      box = &s.CreateObject("Box");
      marker = &s.CreateObject("Marker");
      gauge = &box->AddComponent<Gauge>();
    });
    // What the host does: a component's tweens go with it, and its object's with the object.
    scenes.OnComponentDestroying.Subscribe([this](engine::Component& c) {
      tweens.Drop(c);
      if (c.Object().IsDestroyRequested()) tweens.Drop(c.Object());
    });
    scenes.LoadNow(0);
  }

  // One frame lasting `seconds` of unscaled time. `duringFrame` runs where per-frame callbacks
  // do: after the clocks, before the tween step.
  void StepFrame(double seconds = kFrame, const std::function<void()>& duringFrame = nullptr) {
    clock.BeginFrame(engine::ToMicroseconds(seconds));
    if (duringFrame) duringFrame();
    tweens.Update(clock);
    scenes.EndFrame();
  }
  void StepFrames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i)
      StepFrame(seconds);
  }

  // A linear float tween of the gauge's level.
  engine::Tween Level(float to, float seconds) {
    Gauge* g = gauge;
    return tweens
        .FloatTo(
            *gauge, [g] { return g->level; }, [g](float v) { g->level = v; }, to, seconds)
        .SetEase(engine::Ease::Linear);
  }

  engine::Transform& BoxTransform() { return box->GetTransform(); }

  engine::Clock clock;
  engine::Tweens tweens{clock};
  engine::LoadedScenes scenes;  // last: unloads first, while the tweens still exist
  engine::SceneObject* box = nullptr;
  engine::SceneObject* marker = nullptr;
  Gauge* gauge = nullptr;
  Journal journal;
};

}  // namespace tween_test
