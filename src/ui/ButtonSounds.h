// The sound of a button press, for every button of its scene: one listener for them all, so that
// a screen built later needs nothing of its own to be heard. It hears the buttons that exist at
// its first frame (shown or hidden, active or not); buttons copied from a template after that are
// not heard.
#pragma once

#include "engine/anim/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ButtonSounds : public engine::Component {
 public:
  static constexpr const char* kTapSound = "tap";

  engine::Ref<engine::AudioSource> Audio;  // may be unset: then nothing is heard

  // How many buttons it listens to (for tests).
  int ButtonCount() const { return m_Buttons; }

 protected:
  void OnFirstFrame() override;

 private:
  void Listen(engine::SceneObject& object);

  int m_Buttons = 0;
};
