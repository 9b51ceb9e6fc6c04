// The sound of a press on the UI, for every button and toggle of its scene: one listener for them
// all, so that a screen built later needs nothing of its own to be heard. It hears the controls
// that exist at its first frame (shown or hidden, active or not); those copied from a template
// after that are heard once they are handed to Hear.
//
//   what                           heard when
//   a button                       it is clicked
//   a toggle                       its value changes on the frame of a release (a click; a value
//                                  set by code in any other frame is silent)
//   several in one frame           once (a toggle group's click changes two toggles; a button
//                                  whose handler sets a toggle)
#pragma once

#include <cstdint>

#include "engine/anim/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ButtonSounds : public engine::Component {
 public:
  static constexpr const char* kTapSound = "tap";

  engine::Ref<engine::AudioSource> Audio;  // may be unset: then nothing is heard

  // Listens to the controls of `object` and below too: those made after its first frame (the
  // gallery's tiles get their buttons as it builds them).
  void Hear(engine::SceneObject& object) { Listen(object); }

  // How many buttons and toggles it listens to (for tests).
  int ControlCount() const { return m_Controls; }

 protected:
  void OnFirstFrame() override;

 private:
  void Listen(engine::SceneObject& object);
  void Tap();

  int m_Controls = 0;
  std::int64_t m_LastTapFrame = -1;
};
