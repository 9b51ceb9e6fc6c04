// The game's sound out of the speakers: owns the SoundBank and the AudioMixer, hears every
// AudioSource through AudioEvents::OnPlay, and keeps the SDL audio queue a little ahead of now.
//
//   state                 Play(name, v)                         Pump()
//   not open (no device)  starts a voice that never moves on     nothing
//   open                  starts a voice, heard at the next Pump tops the queue up to kLeadSeconds
//   any, unknown name     ignored, one warning per name
//
// Failing to open is not an error: the game runs silent and says so in one info line.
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

  // Synthesises the sounds and registers their lengths in the SoundTable.
  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Opens the default device, mono float at SoundBank::kSampleRate. False (and silent) when there
  // is no audio driver or device. Calling it again once open does nothing.
  bool Open();
  void Close();
  bool IsOpen() const { return m_Device != 0; }

  // Every AudioSource::Play from now on is mixed here. Connecting twice is harmless.
  void Connect();
  void Disconnect();

  // False for a name the bank does not hold. A volume of 0 (a muted source) takes no voice.
  bool Play(std::string_view sound, float volume);

  // Once a frame: mixes and queues enough to be kLeadSeconds ahead again.
  void Pump();

  AudioMixer& Mixer() { return m_Mixer; }
  const SoundBank& Bank() const { return m_Bank; }

 private:
  SoundBank m_Bank;
  AudioMixer m_Mixer;
  std::vector<float> m_Buffer;  // kLeadSeconds of frames, sized once
  std::uint32_t m_Device = 0;   // SDL's device id; 0 when not open
  bool m_Playing = false;       // the device is unpaused (after the first queue)
  std::optional<SubscriptionId> m_Subscription;
  std::set<std::string, std::less<>> m_Warned;  // unknown names already warned about
};

}  // namespace engine
