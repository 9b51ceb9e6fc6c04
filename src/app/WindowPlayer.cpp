// The windowed run: the window, the renderer, the sound and the host set up, then the loop paced
// to the target frame rate, one WindowLoop turn a frame. Saved progress is flushed by the host on
// focus loss, in the background, on low memory and on quit; focus loss also pauses the game (the
// game's pause panel listens to the host).
#include "app/WindowPlayer.h"

#include <limits>
#include <memory>
#include <vector>

#include "app/Autoplayer.h"
#include "app/FormatSeconds.h"
#include "app/GameFiles.h"
#include "app/HeadlessRunner.h"
#include "app/InputFeed.h"
#include "app/InputScript.h"
#include "app/InputScriptPlayer.h"
#include "app/OneLine.h"
#include "app/ScopedLogSink.h"
#include "app/StartScene.h"
#include "app/TraceRecording.h"
#include "app/TraceWriter.h"
#include "app/WindowLoop.h"
#include "engine/audio/AudioOutput.h"
#include "engine/host/Environment.h"
#include "engine/host/FrameDrawer.h"
#include "engine/host/Host.h"
#include "engine/platform/SdlRumble.h"
#include "engine/platform/Window.h"
#include "engine/render/ImGuiRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/store/DataFolder.h"

namespace app {
namespace {

constexpr engine::Microseconds kDrawAheadUs = 3'000;  // of the 16.7 ms between frames at 60

// The window is drawn every frame at the host's step 10, the overlay right after the debug-GUI
// pass; it is shown (Present) once the frame is over.
class WindowDrawer : public engine::FrameDrawer {
 public:
  // `panels` draws the debug overlay's ImGui panels; null without --dev.
  WindowDrawer(engine::Window& window, engine::Renderer& renderer, engine::ImGuiRenderer* panels,
               const engine::Host& host)
      : m_Window(&window), m_Renderer(&renderer), m_Panels(panels), m_Host(&host) {}

  void DrawScene(const engine::LoadedScenes& scenes) override {
    m_Window->BindForDrawing();
    m_Renderer->RenderScene(scenes, m_Host->ScreenSize());
  }
  void DrawOverlay(std::span<const engine::GuiDrawItem> items,
                   const engine::DebugOverlay& panels) override {
    if (!items.empty()) m_Renderer->RenderOverlay(items, m_Host->ScreenSize());
    if (m_Panels) m_Panels->Render(panels, m_Host->ScreenSize());
  }

 private:
  engine::Window* m_Window;
  engine::Renderer* m_Renderer;
  engine::ImGuiRenderer* m_Panels;
  const engine::Host* m_Host;
};

}  // namespace

WindowPlayer::WindowPlayer(PlayOptions options, std::ostream& err)
    : m_Options(std::move(options)), m_Err(&err) {}

int WindowPlayer::Fail(const std::string& reason) {
  *m_Err << "firstaid play: " << OneLine(reason) << '\n';
  return kFailed;
}

bool WindowPlayer::CheckOptions(std::string& error) const {
  if (m_Options.dataDir && m_Options.dataDir->empty()) {
    error = "--data-dir must not be empty";
    return false;
  }
  if (m_Options.buildList.Count() == 0) {
    error = "the build list is empty";
    return false;
  }
  return HeadlessRunner::CheckSeconds(m_Options.seconds, error);
}

int WindowPlayer::Run() {
  std::string error;
  if (!CheckOptions(error)) return Fail(error);
  const std::optional<int> startIndex = FindStartScene(m_Options.buildList, m_Options.scene, error);
  if (!startIndex) return Fail(error);
  std::optional<std::vector<ScriptAction>> actions =
      InputScript::LoadOption(m_Options.inputScript, error);
  if (!actions) return Fail(error);
  // Checked before any file is opened for writing: a trace or screenshot in the data folder
  // could truncate the saved progress before it is read.
  const std::filesystem::path folder = engine::ResolveDataFolder(m_Options.dataDir);
  if (m_Options.trace && !folder.empty() && IsGameFile(folder, *m_Options.trace)) {
    return Fail("--trace " + m_Options.trace->string() + ": that is a file of the data folder " +
                folder.string() + ", and the game writes it");
  }
  // One process per data folder, held until the host is gone.
  std::unique_ptr<engine::DataFolderLock> folderLock;
  if (!folder.empty()) {
    folderLock = engine::DataFolderLock::Acquire(folder, error);
    if (!folderLock) return Fail(error);
  }
  // Declared before the window and the host, so that it outlives every line they write.
  std::unique_ptr<TraceWriter> trace;
  if (m_Options.trace) {
    trace = TraceWriter::Open(*m_Options.trace, error);
    if (!trace) return Fail(error);
    trace->SetFlushEachLine(true);  // a window's trace is followed while the game plays
  }

  // Made before the run's log sink so that a failure is our one line of reason; declared before
  // the host so that they outlive it (the renderer before the window it draws with).
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::ImGuiRenderer> overlayRenderer;  // the debug panels (--dev only)
  {
    std::string why;
    ScopedLogSink capture([&why](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error && why.empty()) why = text;
    });
    window = engine::Window::Create();
    if (window) renderer = engine::Renderer::Create();
    if (!renderer) {
      renderer.reset();
      window.reset();
      return Fail("the window could not be opened: " + why);
    }
  }
  if (trace) {
    window->SetInputObserver(
        [&trace](const engine::InputEvent& event) { trace->Input("window", event); });
  }

  ScopedLogSink sink([this, &trace](engine::LogLevel level, std::string_view text) {
    if (level != engine::LogLevel::Info) {
      *m_Err << engine::LogLevelName(level) << ": " << OneLine(text) << '\n';
    }
    if (trace) trace->Log(level, text);
  });
  // Without it the game still plays; the overlay just cannot be seen (its error is logged).
  if (m_Options.dev) overlayRenderer = engine::ImGuiRenderer::Create();
  const bool previousDev = engine::Environment::DevelopmentBuild();
  engine::Environment::SetDevelopmentBuild(m_Options.dev);
  const AdNetworkScope adNetwork(m_Options.ads);

  int code = kDone;
  std::string reason;  // why --until was not met
  {
    engine::HostOptions hostOptions;
    if (folder.empty()) {
      engine::Log::Warning("no data folder (pass --data-dir or set HOME): progress is not saved");
    } else {
      hostOptions.dataFolder = folder;
    }
    hostOptions.buildList = m_Options.buildList;
    hostOptions.screenSize = window->DrawableSize();
    TraceRecording recording(trace.get());  // before the host: it traces the teardown's sounds
    // Before the host, so that it hears the host's sounds to the end (silent without a device).
    engine::AudioOutput audio;
    if (!audio.Open())
      *m_Err << "firstaid play: no sound (" << OneLine(audio.Error()) << "): the game is silent\n";
    audio.Connect();
    engine::Host host(std::move(hostOptions));
    engine::Clock& clock = host.Time();
    // The device's vibration, kept here too for its later pulses (a stand-in without a device).
    std::unique_ptr<engine::IRumble> rumble = engine::SdlRumble::Open();
    auto* sdlRumble = dynamic_cast<engine::SdlRumble*>(rumble.get());
    host.Services().Haptics().SetRumble(std::move(rumble));
    // The script and the autoplayer play with the window's mouse: their events go into SDL's
    // queue and come back, with a physical mouse's, through PollEvents.
    InputFeed feed([&window](engine::InputEvent event) { window->PushEvent(event); });
    recording.Attach(host, feed);
    InputScriptPlayer script(std::move(*actions), m_Options.screenPosition);
    Autoplayer autoplayer(m_Options.rough ? Autoplayer::Style::Rough : Autoplayer::Style::Good);
    autoplayer.SetAcceptOffers(m_Options.acceptOffers);
    if (m_Options.galleryLevel) autoplayer.SetGalleryLevel(*m_Options.galleryLevel - 1);
    WindowDrawer drawer(*window, *renderer, overlayRenderer.get(), host);
    host.SetFrameDrawer(&drawer);

    const std::optional<StopCondition>& until = m_Options.until;
    bool untilMet = false;
    host.OnFrameEnded.Subscribe([&] {
      if (until && !untilMet) untilMet = until->IsMet(host.Scenes(), host.Store());
    });
    // Without --seconds, no limit.
    const engine::Microseconds limitUs = m_Options.seconds
                                             ? engine::ToMicroseconds(*m_Options.seconds)
                                             : std::numeric_limits<engine::Microseconds>::max();

    if (!host.Start(*startIndex)) {
      code = Fail("the first scene could not be loaded");
    }
    // In the background nothing is stepped, drawn or heard (see WindowLoop).
    WindowLoop loop(
        *window, host, audio,
        [&]() -> std::optional<std::string> {
          if (auto scriptError = script.BeforeFrame(clock.UnscaledTimeUs(), host.Scenes(), feed))
            return scriptError;
          if (m_Options.autoplay) autoplayer.BeforeFrame(host.Scenes(), clock, feed);
          return std::nullopt;
        },
        [sdlRumble] {
          if (sdlRumble) sdlRumble->Pump();
        });
    // The limit is tested before the wait for the next frame: a run that is over does not sit
    // out one more frame's pacing before it closes.
    bool shown = false;  // a frame is on the screen
    while (code == kDone && !untilMet && !host.HasQuit() && clock.UnscaledTimeUs() < limitUs) {
      // Some of the time the pacing would sleep away draws the pictures of screens to come, so
      // that the first shop or result screen does not stall on drawing them.
      if (shown) renderer->DrawAhead(kDrawAheadUs);
      const engine::Microseconds dt = window->WaitForNextFrame(clock.TargetFrameRate());
      const WindowLoop::Turn turn = loop.RunTurn(dt);
      if (turn == WindowLoop::Turn::Failed) code = Fail(loop.Error());
      shown = shown || turn == WindowLoop::Turn::Stepped;
    }
    // Met: the last moment's sounds (the success jingle) are heard to their end before it closes.
    if (untilMet) audio.Drain(2.f);
    if (code == kDone && until && !untilMet) {
      code = kNotMet;
      reason = host.HasQuit() ? "the game quit before --until " + until->Text() + " was met"
                              : "--until " + until->Text() + " was not met within " +
                                    FormatSeconds(*m_Options.seconds) + " s";
    }
    host.Quit();
    host.Scenes().UnloadAll();
    // A game whose progress is lost never ends as a success.
    if (!host.Store().Flush() && code == kDone) {
      code = kFailed;
      reason = "the progress of this game could not be saved";
    }
    recording.Detach();
  }
  engine::Environment::SetDevelopmentBuild(previousDev);
  if (trace && !trace->Close()) {
    *m_Err << "firstaid play: could not write the whole trace to " << trace->Path().string()
           << '\n';
    if (code == kDone) code = kFailed;
  }
  if (!reason.empty()) *m_Err << "firstaid play: " << OneLine(reason) << '\n';
  return code;
}

}  // namespace app
