// The HUD of the level scenes: the in-game view with the step's instruction box and the check
// mark that tells the player a step is done. The box is hidden (scale 0) until the first text
// arrives; its width follows the text's length.
#pragma once

#include <string>
#include <string_view>

#include "engine/anim/AudioSource.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"
#include "ui/CustomizableGameView.h"

class TaviGameView : public CustomizableGameView {
 public:
  engine::Ref<engine::Label> InfoText;
  engine::Ref<engine::LayoutRectangle> InfoContainer;
  engine::Ref<engine::Image> CheckImage;
  float CheckDuration = 1.3f;
  engine::Ref<engine::AudioSource> CheckSound;  // may be unset; plays "check" with the mark

  // The box's width for a text of that many characters, layout units.
  static float BoxWidth(std::size_t characters) { return 30.f * characters + 264.f; }

  // Shows the text, in upper case, in the instruction box; an empty text hides the box.
  void SetText(std::string_view text);
  // The check mark: pops in, stays CheckDuration seconds in all, fades out.
  void SetSuccess();

 protected:
  void OnCreate() override;
  void OnFrame() override;
};
