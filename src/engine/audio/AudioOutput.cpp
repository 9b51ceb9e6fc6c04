#include "engine/audio/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/anim/AudioEvents.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kLeadFrames = static_cast<int>(AudioOutput::kLeadSeconds * SoundBank::kSampleRate);

// While SDL probes its drivers, their libraries print their own complaints straight to the
// process's stderr (several lines for a machine without a sound card, and a banner for the disk
// driver). What matters of them comes back through SDL_GetError, in one line of ours.
class QuietStderr {
 public:
  QuietStderr() {
#if defined(__unix__)
    std::fflush(stderr);
    m_Saved = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (m_Saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
#endif
  }
  ~QuietStderr() {
#if defined(__unix__)
    if (m_Saved < 0) return;
    std::fflush(stderr);
    ::dup2(m_Saved, STDERR_FILENO);
    ::close(m_Saved);
#endif
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int m_Saved = -1;
};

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
  SDL_AudioDeviceID device = 0;
  {
    QuietStderr quiet;
    // Held from here on, open or not: a failed open does not take the subsystem down again,
    // which can block for a tenth of a second in some drivers' shutdown (see Close).
    if (!m_Subsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) m_Subsystem = true;
    if (!m_Subsystem) {
      m_Error = SDL_GetError();
    } else {
      SDL_AudioSpec want{};
      want.freq = SoundBank::kSampleRate;
      want.format = AUDIO_F32SYS;
      want.channels = 1;
      want.samples = kDeviceFrames;
      SDL_AudioSpec have{};
      // No allowed changes: SDL converts to whatever the card wants, so the queue is always ours.
      device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (device == 0) m_Error = SDL_GetError();
    }
  }
  if (device == 0) {
    if (m_Error.empty()) m_Error = "no audio device";
    Log::Info("no sound: " + m_Error);
    return false;
  }
  m_Error.clear();
  m_Device = device;
  m_Playing = false;
  return true;
}

void AudioOutput::Close() {
  // After a failed open the subsystem stays up for the rest of the process: taking it down then
  // costs a tenth of a second with some drivers (ALSA without a card), at start-up or at quit.
  if (IsOpen()) {
    SDL_CloseAudioDevice(m_Device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_Subsystem = false;
  }
  m_Device = 0;
  m_Playing = false;
  m_Mixer.Clear();
}

void AudioOutput::Connect() {
  if (m_Plays) return;
  // The group's mute and volume are the mixer's to apply, as it mixes; only the source's own
  // volume (0 when the source is muted) goes with the voice.
  m_Plays = AudioEvents::OnPlay().Subscribe([this](const SoundCall& call) {
    Play(call.name, call.volume, call.group, call.loop, call.source);
  });
  m_Stops = AudioEvents::OnStop().Subscribe([this](const void* source) { m_Mixer.Stop(source); });
}

void AudioOutput::Disconnect() {
  if (!m_Plays) return;
  AudioEvents::OnPlay().Unsubscribe(*m_Plays);
  AudioEvents::OnStop().Unsubscribe(*m_Stops);
  m_Plays.reset();
  m_Stops.reset();
}

bool AudioOutput::Play(std::string_view sound, float volume, SoundGroup group, bool loop,
                       const void* source) {
  if (!m_Bank.Holds(sound)) {
    if (m_Warned.insert(std::string(sound)).second) {
      Log::Warning("audio: no sound named \"" + std::string(sound) + "\"; nothing plays");
    }
    return false;
  }
  // Without a device nobody hears it: no voice, and nothing synthesised.
  if (!IsOpen() || !(volume > 0.f)) return true;
  m_Mixer.Play(m_Bank.Find(sound)->Samples(), volume, group, loop, source);
  return true;
}

void AudioOutput::SetPaused(bool paused) {
  if (m_Paused == paused) return;
  m_Paused = paused;
  // Before the first queue the device is still paused from its opening: Pump starts it.
  if (IsOpen() && m_Playing) SDL_PauseAudioDevice(m_Device, paused ? 1 : 0);
}

void AudioOutput::Pump() {
  if (!IsOpen() || m_Paused) return;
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

void AudioOutput::Drain(float maxSeconds) {
  if (!IsOpen()) return;
  const auto giveUp = std::chrono::steady_clock::now() +
                      std::chrono::microseconds(static_cast<long long>(maxSeconds * 1e6f));
  const auto waiting = [&] { return std::chrono::steady_clock::now() < giveUp; };
  while (IsOpen() && m_Mixer.ActiveOneShots() > 0 && waiting()) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!IsOpen()) return;
  m_Mixer.StopAll();  // the music fades out over a few milliseconds
  Pump();             // so what is queued ends in silence
  while (SDL_GetQueuedAudioSize(m_Device) > 0 && waiting())
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace engine
