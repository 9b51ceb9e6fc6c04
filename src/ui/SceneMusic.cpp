#include "ui/SceneMusic.h"

void SceneMusic::OnFirstFrame() {
  if (engine::AudioSource* music = Music.Get()) music->Play(kMusicSound);
}
