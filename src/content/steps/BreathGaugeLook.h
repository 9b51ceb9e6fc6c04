// How the breath gauge of our levels shows what to do, frame by frame, on top of the gauge's own
// rules (BreathManager sets the button's "Hold" / "Release" and pulses it):
//
//   gauge                          button (the label's panel)      fill and halo
//   ready, or filling below full   shown                           Calm
//   filling past full              shown in the fill's colour,     the fill turns Caution (yellow)
//                                  throbbing faster as it rises    at once, then runs through
//                                                                  orange to Warning at twice
//                                                                  full; a halo grows and throbs
//                                                                  behind it
//   draining after a breath        hidden: touches do nothing now  Calm
//
// Hues are blended round the colour wheel, not in RGB, so that the warning passes through bright
// colours and never through a muddy brown. It runs after every per-frame update, so it sees the
// gauge as the frame left it.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "gameplay/breath/BreathManager.h"

namespace content {

class BreathGaugeLook : public engine::Component {
 public:
  engine::Ref<BreathManager> Gauge;
  engine::Ref<engine::Image> Fill;         // painted here: the gauge leaves it alone
  engine::Ref<engine::GroupAlpha> Button;  // the panel of the "Hold" / "Release" label
  engine::Ref<engine::Image> ButtonImage;  // its backing
  engine::Ref<engine::Image> Halo;         // behind the gauge, clear until past full
  engine::Color Calm = engine::Color::White();
  engine::Color Caution = engine::Color::White();  // just past full
  engine::Color Warning = engine::Color::White();  // twice full: the level is lost
  engine::Color ButtonColor = engine::Color::White();

  // Blends a towards b by t (0..1) the short way round the colour wheel; saturation, value and
  // alpha go straight.
  static engine::Color BlendHue(const engine::Color& a, const engine::Color& b, float t);

 protected:
  void OnAfterFrame() override;

 private:
  float _throb = 0.f;  // phase of the warning's throb, in whole throbs
};

}  // namespace content
