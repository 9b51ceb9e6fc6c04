/*
 * Settles, on an object's first frame, which music survives: a newcomer that finds another
 * instance playing destroys its whole object, otherwise it keeps that object across loads and
 * starts its source.
 */
#include "ui/SceneMusic.h"

#include <vector>

#include "engine/host/Host.h"
#include "engine/scene/LoadedScenes.h"

bool SceneMusic::IsPlaying() const {
  const engine::AudioSource* music = Music.Get();
  return music && music->IsPlaying();
}

void SceneMusic::OnFirstFrame() {
  engine::LoadedScenes& scenes = engine::Host::Current().Scenes();
  std::vector<SceneMusic*> all;
  scenes.FindAll(all);
  for (const SceneMusic* other : all) {
    if (other == this || !other->IsPlaying()) continue;
    engine::Destroy(Object());
    return;
  }
  // Without a source the object stays, silent and not kept across loads.
  engine::AudioSource* music = Music.Get();
  if (!music) return;
  scenes.KeepAcrossLoads(Object());
  music->Play(kMusicSound);
}
