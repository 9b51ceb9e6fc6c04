#include "content/SceneAudio.h"

#include "ui/ButtonSounds.h"
#include "ui/SceneMusic.h"

namespace content {
namespace {

// The mix: effects a little under full so that a few together stay clear of the top, the music
// well under them, a bed and not a tune to follow.
constexpr float kEffectsVolume = 0.8f;
constexpr float kMusicVolume = 0.35f;

}  // namespace

SceneAudioParts BuildSceneAudio(engine::Scene& scene) {
  SceneAudioParts parts;
  engine::SceneObject& sounds = scene.CreateObject(kSoundsObject);
  auto& effects = sounds.AddComponent<engine::AudioSource>();
  effects.volume = kEffectsVolume;
  sounds.AddComponent<ButtonSounds>().Audio = &effects;
  parts.effects = &effects;

  engine::SceneObject& musicObject = scene.CreateObject(kMusicObject);
  auto& music = musicObject.AddComponent<engine::AudioSource>();
  music.group = engine::SoundGroup::Music;
  music.loop = true;
  music.volume = kMusicVolume;
  musicObject.AddComponent<SceneMusic>().Music = &music;
  parts.music = &music;
  return parts;
}

}  // namespace content
