// The music under the scenes: the first scene's starts its looping source when it starts, and
// keeps it across scene loads, so that the music runs on without a restart through levels,
// retries and menus; a later scene's, finding that music still playing, removes its own.
#pragma once

#include "engine/anim/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class SceneMusic : public engine::Component {
 public:
  static constexpr const char* kMusicSound = "music";

  // Expected on this object, in the Music group and looping; may be unset.
  engine::Ref<engine::AudioSource> Music;

  bool IsPlaying() const;

 protected:
  void OnFirstFrame() override;
};
