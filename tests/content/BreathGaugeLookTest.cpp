// The breath gauge of our levels as the player sees it: the button says what to do now and hides
// while the gauge drains after a breath, and the over-inflation warning stays in bright colours.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/steps/Breath.h"
#include "content/ui/UiKit.h"
#include "engine/input/InputState.h"
#include "gameplay/breath/BreathStep.h"
#include "support/HostFixture.h"

namespace {

using engine::Color;
using engine::InputEvent;

// Spread between the strongest and weakest channel as a share of the strongest: (0.9, 0.3, 0.3)
// gives about 0.67, and any grey gives 0. Black returns 0 early to avoid dividing by zero.
float Saturation(const Color& c) {
  const float max = std::max({c.r, c.g, c.b});
  return max > 0.f ? (max - std::min({c.r, c.g, c.b})) / max : 0.f;
}

class GaugeLook : public testing_support::HostFixture {
 protected:
  content::BreathGaugeParts gauge;
  BreathStep* step = nullptr;

  void SetUp() override {
    engine::BuildList list;
    list.Add("scenes/test/GaugeLook.scene", [this](engine::Scene& s) {
      engine::SceneObject& hud = content::ui::Stretch(content::ui::MakeCanvas(s, "Canvas"), "Hud");
      gauge = content::BuildBreathGauge(hud, content::DollParts{}, 2);
      step = &s.CreateObject("Breath").AddComponent<BreathStep>();
    });
    MakeHost(std::move(list)).Start(0);
    // Speeds are in fills per second and are set before StartBreath, so the whole breath runs at
    // the rates the tests count on.
    gauge.manager->IncreaseSpeed = 0.5f;  // full after 2 s
    gauge.manager->DecreaseSpeed = 0.5f;
    gauge.manager->StartBreath(*step);
    StepFrames(1);
  }

  // This only queues the event, so a test has to step the host afterwards before checking its
  // effect.
  void Finger(InputEvent::Type type) { Host().Input().Push({type, {540.f, 700.f}, {}}); }
  float ButtonAlpha() const { return gauge.look->Button->alpha; }
  Color Fill() const { return gauge.look->Fill->color; }
};

TEST_F(GaugeLook, TheButtonShowsWhatToDoNowAndNothingWhileTheGaugeDrains) {
  // Held by reference, so the later checks read the label's current text.
  const std::string& label = gauge.label->text;
  EXPECT_EQ(label, BreathManager::kHoldText);
  EXPECT_FLOAT_EQ(ButtonAlpha(), 1.f);

  Finger(InputEvent::Type::PointerDown);
  // 2.1 s at 0.5 a second fills to about 1.05, just past full.
  StepSeconds(2.1);
  EXPECT_EQ(label, BreathManager::kReleaseText);
  EXPECT_FLOAT_EQ(ButtonAlpha(), 1.f) << "full: let go now";

  Finger(InputEvent::Type::PointerUp);
  StepSeconds(0.3);
  EXPECT_EQ(gauge.manager->LitMarks(), 1);
  EXPECT_FLOAT_EQ(ButtonAlpha(), 0.f) << "draining after a breath: touches do nothing";
  // 1.9 s after letting go, about 0.95 of the 1.05 has drained, so a little is left and the button
  // must still be hidden.
  StepSeconds(1.6);
  EXPECT_FLOAT_EQ(ButtonAlpha(), 0.f);
  StepSeconds(0.5);  // drained: ready for the next breath
  EXPECT_EQ(label, BreathManager::kHoldText);
  EXPECT_FLOAT_EQ(ButtonAlpha(), 1.f);
}

TEST_F(GaugeLook, PastFullTheWarningGrowsInBrightColoursUpToTheWarningColour) {
  const Color calm = Fill();
  Finger(InputEvent::Type::PointerDown);
  StepSeconds(2.0);
  float haloBefore = 0.f;
  float hueSaturation = 1.f;
  // From full to just short of twice full, every quarter second.
  for (int i = 0; i < 7; ++i) {
    // Seven steps of 0.125 take the fill from about 1 to 1.875, short of the 2 where the breath is
    // lost.
    StepSeconds(0.25);
    SCOPED_TRACE(gauge.manager->CurrentFill());
    const Color fill = Fill();
    hueSaturation = std::min(hueSaturation, Saturation(fill));
    EXPECT_GE(std::max({fill.r, fill.g, fill.b}), 0.8f) << "never dark";
    // Alpha times scale makes one measure of how strongly the halo shows. Because it throbs, it
    // may dip by up to 0.25 below the largest value so far.
    const float halo = gauge.look->Halo->color.a * gauge.look->Halo->GetTransform().LocalScale().x;
    EXPECT_GT(halo + 0.25f, haloBefore) << "the halo grows, throbbing";
    haloBefore = std::max(haloBefore, halo);
  }
  // This is the lowest saturation seen over the loop, so a single greyed step would fail it.
  EXPECT_GT(hueSaturation, 0.6f) << "no muddy, greyed blend";
  EXPECT_NE(Fill().r, calm.r);
  EXPECT_GT(gauge.look->Halo->color.a, 0.3f);
  StepSeconds(0.3);  // twice full
  const Color lost = Fill();
  EXPECT_NEAR(lost.r, gauge.look->Warning.r, 0.02f);
  EXPECT_NEAR(lost.g, gauge.look->Warning.g, 0.02f);
  EXPECT_NEAR(lost.b, gauge.look->Warning.b, 0.02f);
}

}  // namespace
