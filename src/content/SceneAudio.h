// The sound of a scene: one source for its effects, which every sound-making component of the
// scene is given, and one for its music, started with the scene. Every button of the scene is
// heard through the effects source ("tap").
#pragma once

#include "engine/anim/AudioSource.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace content {

struct SceneAudioParts {
  engine::Ref<engine::AudioSource> effects;  // group Effects; plays one-shots over each other
  engine::Ref<engine::AudioSource> music;    // group Music, looping "music"
};

// Object names, for tests and tools.
inline constexpr const char* kSoundsObject = "Sounds";
inline constexpr const char* kMusicObject = "Music";

SceneAudioParts BuildSceneAudio(engine::Scene& scene);

}  // namespace content
