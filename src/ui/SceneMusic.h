// The music under a scene: starts its looping source when the scene starts; the source stops it
// when the scene goes (or the object is turned off).
#pragma once

#include "engine/anim/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class SceneMusic : public engine::Component {
 public:
  static constexpr const char* kMusicSound = "music";

  // Expected in the Music group and looping; may be unset.
  engine::Ref<engine::AudioSource> Music;

 protected:
  void OnFirstFrame() override;
};
