// The frame rate of a development build in the top-left corner: an exponential average of the
// unscaled frame time, so one slow frame does not make the figure jump. It starts from 0, so its
// first figures are far too high and settle within a few dozen frames.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

class FPSTracker : public engine::Component {
 public:
  engine::Color m_TextColor = engine::Color::White();

  float ElapsedTime() const { return m_ElapsedTime; }
  // "60 fps": the smoothed rate as a whole number.
  std::string Text() const;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDebugGui() override;

 private:
  // Into a buffer of the caller's: the label is drawn every frame without allocating.
  std::string_view Format(char (&buffer)[32]) const;

  float m_ElapsedTime = 0.f;  // seconds
};
