#include "engine/audio/AudioOutput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/anim/AudioEvents.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kLeadFrames = static_cast<int>(AudioOutput::kLeadSeconds * SoundBank::kSampleRate);

}  // namespace

AudioOutput::AudioOutput() : m_Buffer(static_cast<std::size_t>(kLeadFrames), 0.f) {
  m_Bank.RegisterLengths();
}

AudioOutput::~AudioOutput() {
  Disconnect();
  Close();
}

bool AudioOutput::Open() {
  if (IsOpen()) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("no sound: ") + SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = SoundBank::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kDeviceFrames;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the card wants, so the queue is always ours.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    Log::Info(std::string("no sound: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  m_Device = device;
  m_Playing = false;
  return true;
}

void AudioOutput::Close() {
  if (!IsOpen()) return;
  SDL_CloseAudioDevice(m_Device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  m_Device = 0;
  m_Playing = false;
}

void AudioOutput::Connect() {
  if (m_Subscription) return;
  m_Subscription = AudioEvents::OnPlay().Subscribe([this](const SoundCall& call) {
    Play(call.name, call.muted ? 0.f : call.volume * SoundSettings::Volume(call.group));
  });
}

void AudioOutput::Disconnect() {
  if (!m_Subscription) return;
  AudioEvents::OnPlay().Unsubscribe(*m_Subscription);
  m_Subscription.reset();
}

bool AudioOutput::Play(std::string_view sound, float volume) {
  const Sound* found = m_Bank.Find(sound);
  if (!found) {
    if (m_Warned.insert(std::string(sound)).second) {
      Log::Warning("audio: no sound named \"" + std::string(sound) + "\"; nothing plays");
    }
    return false;
  }
  if (volume > 0.f) m_Mixer.Play(found->Samples(), volume);
  return true;
}

void AudioOutput::Pump() {
  if (!IsOpen()) return;
  const int queued = static_cast<int>(SDL_GetQueuedAudioSize(m_Device) / sizeof(float));
  const int frames = kLeadFrames - queued;
  if (frames <= 0) return;
  m_Mixer.Mix(m_Buffer.data(), frames);
  if (SDL_QueueAudio(m_Device, m_Buffer.data(), static_cast<Uint32>(frames * sizeof(float))) != 0) {
    Log::Warning(std::string("audio: could not queue sound, going silent: ") + SDL_GetError());
    Close();
    return;
  }
  // Unpaused only once something is queued, so the device starts on our first sample.
  if (!m_Playing) {
    SDL_PauseAudioDevice(m_Device, 0);
    m_Playing = true;
  }
}

}  // namespace engine
