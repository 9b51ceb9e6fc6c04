// The player's choices of the settings panel: sound effects, music and vibration, each on or off.
// They live in the persistent store ("sound_on", "music_on", "vibration_on": 1 on, 0 off, on when
// absent) and take effect at once; Apply puts the saved ones back in force when a scene starts,
// before anything in it plays.
#pragma once

class PlayerSettings {
 public:
  static constexpr const char* kSoundKey = "sound_on";
  static constexpr const char* kMusicKey = "music_on";
  static constexpr const char* kVibrationKey = "vibration_on";

  static bool SoundOn();
  static bool MusicOn();
  static bool VibrationOn();

  // Each writes its key and changes what is heard or felt from the next sound or vibration on
  // (the music playing too).
  static void SetSoundOn(bool on);
  static void SetMusicOn(bool on);
  static void SetVibrationOn(bool on);

  // The saved choices, into the sound groups and the haptics of the current host.
  static void Apply();
};
