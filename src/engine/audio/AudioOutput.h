// The game's sound out of the speakers: owns the SoundBank and the AudioMixer, hears every
// AudioSource through AudioEvents (what starts and what stops), and keeps the SDL audio queue a
// little ahead of now.
//
//   state                 Play(name, ...)                            Pump()
//   not open (no device)  nothing: no voice, no synthesis            nothing
//   open                  synthesises the sound the first time, then tops the queue up to
//                         starts a voice, heard at the next Pump     kLeadSeconds
//   any, unknown name     ignored, one warning per name
//
// Failing to open is not an error: the game runs silent. Open is quick either way: a failed
// attempt leaves SDL's audio subsystem up for the rest of the process (taking it down can block
// for a tenth of a second), so a later Open in the same process tries the same driver again; it
// keeps the drivers' own diagnostics off the console, and Error() says in one line why.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/event/Event.h"

namespace engine {

class AudioOutput {
 public:
  // How far ahead of the speaker the queue is kept, in seconds: a new sound is heard this late at
  // most, and a frame may take this long before the sound runs dry.
  static constexpr float kLeadSeconds = 0.08f;
  // Samples the device takes from the queue at a time (about 5 ms at 48 kHz).
  static constexpr int kDeviceFrames = 256;

  // Registers the sounds' lengths in the SoundTable; synthesises nothing.
  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Opens the default device, mono float at SoundBank::kSampleRate. False (and silent) when there
  // is no audio driver or device; Error() then says why. Calling it again once open does nothing.
  bool Open();
  // Closes the device and lets go of SDL's audio subsystem (not after a failed Open); the
  // voices stop.
  void Close();
  bool IsOpen() const { return m_Device != 0; }
  const std::string& Error() const { return m_Error; }

  // Every AudioSource::Play and Stop from now on reaches the mixer. Connecting twice is harmless.
  void Connect();
  void Disconnect();

  // False for a name the bank does not hold. A volume of 0 (a muted source) takes no voice; a
  // muted group does (its mute may be lifted while the sound plays).
  bool Play(std::string_view sound, float volume, SoundGroup group = SoundGroup::Effects,
            bool loop = false, const void* source = nullptr);

  // While the app is in the background: the device stops and nothing is mixed, so every voice
  // goes on from where it was once unpaused.
  void SetPaused(bool paused);
  bool Paused() const { return m_Paused; }

  // Once a frame: mixes and queues enough to be kLeadSeconds ahead again (nothing while paused).
  void Pump();
  // Before closing at the end of a run: lets the one-shots still playing finish and the queue
  // reach the speaker, for at most `maxSeconds`; then the loops fade out. Blocks.
  void Drain(float maxSeconds);

  AudioMixer& Mixer() { return m_Mixer; }
  SoundBank& Bank() { return m_Bank; }

 private:
  SoundBank m_Bank;
  AudioMixer m_Mixer;
  std::vector<float> m_Buffer;  // kLeadSeconds of frames, sized once
  std::uint32_t m_Device = 0;   // SDL's device id; 0 when not open
  bool m_Subsystem = false;     // this output holds a reference to SDL's audio subsystem
  bool m_Playing = false;       // the device is unpaused (after the first queue)
  bool m_Paused = false;        // SetPaused: the app is in the background
  std::string m_Error;          // why the last Open failed
  std::optional<SubscriptionId> m_Plays;
  std::optional<SubscriptionId> m_Stops;
  std::set<std::string, std::less<>> m_Warned;  // unknown names already warned about
};

}  // namespace engine
