// The windowed loop: pace, poll the window into the host's input, feed the script and the
// autoplayer, step the host (which draws at its step 10), present. Saved progress is flushed by the
// host on focus loss and on quit.
#include "app/WindowPlayer.h"

#include <memory>
#include <vector>

#include "app/Autoplayer.h"
#include "app/InputFeed.h"
#include "app/InputScript.h"
#include "app/InputScriptPlayer.h"
#include "app/OneLine.h"
#include "app/ScopedLogSink.h"
#include "engine/audio/AudioOutput.h"
#include "engine/host/Environment.h"
#include "engine/host/FrameDrawer.h"
#include "engine/host/Host.h"
#include "engine/platform/Window.h"
#include "engine/render/ImGuiRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/store/DataFolder.h"

namespace app {
namespace {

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

int WindowPlayer::Run() {
  if (m_Options.dataDir && m_Options.dataDir->empty()) return Fail("--data-dir must not be empty");
  if (m_Options.buildList.Count() == 0) return Fail("the build list is empty");
  std::string error;
  std::vector<ScriptAction> actions;
  if (m_Options.inputScript) {
    auto loaded = InputScript::Load(*m_Options.inputScript, error);
    if (!loaded) return Fail("--input " + error);
    actions = std::move(*loaded);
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

  ScopedLogSink sink([this](engine::LogLevel level, std::string_view text) {
    if (level != engine::LogLevel::Info) {
      *m_Err << engine::LogLevelName(level) << ": " << OneLine(text) << '\n';
    }
  });
  // Without it the game still plays; the overlay just cannot be seen (its error is logged).
  if (m_Options.dev) overlayRenderer = engine::ImGuiRenderer::Create();
  const bool previousDev = engine::Environment::DevelopmentBuild();
  engine::Environment::SetDevelopmentBuild(m_Options.dev);

  int code = kDone;
  {
    engine::HostOptions hostOptions;
    const std::filesystem::path folder = engine::ResolveDataFolder(m_Options.dataDir);
    if (folder.empty()) {
      engine::Log::Warning("no data folder (pass --data-dir or set HOME): progress is not saved");
    } else {
      hostOptions.dataFolder = folder;
    }
    hostOptions.buildList = m_Options.buildList;
    hostOptions.screenSize = window->DrawableSize();
    // Before the host, so that it hears the host's sounds to the end (silent without a device).
    engine::AudioOutput audio;
    audio.Open();
    audio.Connect();
    engine::Host host(std::move(hostOptions));
    engine::Clock& clock = host.Time();
    InputFeed feed(host.Input());
    InputScriptPlayer script(std::move(actions), m_Options.screenPosition);
    Autoplayer autoplayer;
    WindowDrawer drawer(*window, *renderer, overlayRenderer.get(), host);
    host.SetFrameDrawer(&drawer);

    if (!host.Start(0)) {
      code = Fail("the first scene could not be loaded");
    }
    while (code == kDone && !host.HasQuit()) {
      const engine::Microseconds dt = window->WaitForNextFrame(clock.TargetFrameRate());
      window->PollEvents(host.Input(), host);
      if (host.HasQuit()) break;
      if (auto scriptError = script.BeforeFrame(clock.UnscaledTimeUs(), host.Scenes(), feed)) {
        code = Fail(*scriptError);
        break;
      }
      if (m_Options.autoplay) autoplayer.BeforeFrame(host.Scenes(), clock, feed);
      host.StepFrame(dt);  // draws the frame (see WindowDrawer)
      audio.Pump();
      window->Present();
    }
    host.Quit();
    host.Scenes().UnloadAll();
    host.Store().Flush();
  }
  engine::Environment::SetDevelopmentBuild(previousDev);
  return code;
}

}  // namespace app
