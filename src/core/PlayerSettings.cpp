/*
 * Keeps three on/off choices in the store and mirrors them as mute flags. Each setter updates both
 * sides; Apply copies the stored side to the live one.
 */
#include "core/PlayerSettings.h"

#include "engine/audio/SoundSettings.h"
#include "engine/host/Host.h"

namespace {

bool Read(const char* key) {
  // The default of 1 makes a missing key read as on.
  return engine::Store().GetInt(key, 1) != 0;
}

void Write(const char* key, bool on) {
  engine::Store().SetInt(key, on ? 1 : 0);
}

}  // namespace

bool PlayerSettings::SoundOn() {
  return Read(kSoundKey);
}

bool PlayerSettings::MusicOn() {
  return Read(kMusicKey);
}

bool PlayerSettings::VibrationOn() {
  return Read(kVibrationKey);
}

void PlayerSettings::SetSoundOn(bool on) {
  Write(kSoundKey, on);
  // The store holds "on" but the group takes "muted", hence the negation.
  engine::SoundSettings::SetMuted(engine::SoundGroup::Effects, !on);
}

void PlayerSettings::SetMusicOn(bool on) {
  Write(kMusicKey, on);
  engine::SoundSettings::SetMuted(engine::SoundGroup::Music, !on);
}

void PlayerSettings::SetVibrationOn(bool on) {
  Write(kVibrationKey, on);
  engine::Host::Current().Services().Haptics().SetMuted(!on);
}

// Writes nothing to the store, so it can be repeated.
void PlayerSettings::Apply() {
  engine::SoundSettings::SetMuted(engine::SoundGroup::Effects, !SoundOn());
  engine::SoundSettings::SetMuted(engine::SoundGroup::Music, !MusicOn());
  engine::Host::Current().Services().Haptics().SetMuted(!VibrationOn());
}
