// The stand-in ad network's full-screen "video": an animated placeholder over everything, a
// countdown and a close button that shows once the video may be closed. It only draws what the
// ads manager tells it; it runs on unscaled time, as the game under it stands still.
#pragma once

#include "core/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"

class StandInVideoView : public MonoSingleton<StandInVideoView> {
 public:
  engine::Ref<engine::GroupAlpha> Group;
  engine::Ref<engine::Label> Countdown;
  engine::Ref<engine::Image> Progress;  // fills as the video plays
  engine::Ref<engine::Button> CloseButton;
  // The placeholder's moving parts: bars that rise and fall, and a disc that circles.
  engine::Ref<engine::LayoutRectangle> Bars[5];
  engine::Ref<engine::LayoutRectangle> Disc;

  void Show();
  void Hide();
  bool IsShown() const { return m_Shown; }
  // `remaining` and `total` in seconds; the close button shows when `closable`.
  void SetTime(double remaining, double total, bool closable);

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  bool m_Shown = false;
  double m_ShownAt = 0.0;  // unscaled seconds
};
