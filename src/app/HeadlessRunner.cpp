#include "app/HeadlessRunner.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/Autoplayer.h"
#include "app/FormatSeconds.h"
#include "app/GameFiles.h"
#include "app/InputFeed.h"
#include "app/InputScriptPlayer.h"
#include "app/OneLine.h"
#include "app/ScopedLogSink.h"
#include "app/ScreenshotTaker.h"
#include "app/StartScene.h"
#include "app/TraceRecording.h"
#include "app/TraceWriter.h"
#include "engine/audio/SoundBank.h"
#include "engine/host/DevelopmentBuildScope.h"
#include "engine/host/Host.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/store/DataFolder.h"

namespace app {
namespace {

constexpr const char* kPrefix = "firstaid run: ";

bool IsPng(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".png" && !file.stem().empty();
}

}  // namespace

struct HeadlessRunner::Outcome {
  int code = kDone;
  std::string reason;  // empty when the run ended as asked
};

HeadlessRunner::HeadlessRunner(RunOptions options, std::ostream& out, std::ostream& err)
    : m_Options(std::move(options)), m_Out(&out), m_Err(&err) {}

int HeadlessRunner::Fail(const std::string& reason) {
  *m_Err << kPrefix << OneLine(reason) << '\n';
  return kBadInput;
}

bool HeadlessRunner::CheckSeconds(const std::optional<double>& seconds, std::string& error) {
  if (seconds && !(std::isfinite(*seconds) && *seconds > 0.0 && *seconds <= kMaxSeconds)) {
    error = "--seconds must be above 0 and at most " + FormatSeconds(kMaxSeconds);
    return false;
  }
  return true;
}

bool HeadlessRunner::CheckOptions(std::string& error) const {
  const RunOptions& o = m_Options;
  if (o.dataDir && o.dataDir->empty()) {
    error = "--data-dir must not be empty";
    return false;
  }
  if (o.frames && o.seconds) {
    error = "--frames and --seconds cannot both be given";
    return false;
  }
  if (o.frames && *o.frames < 1) {
    error = "--frames must be a whole number of 1 or more";
    return false;
  }
  // The same bound as --seconds, so that no run is endless.
  if (o.frames && std::isfinite(o.dtSeconds) && o.dtSeconds > 0.0 &&
      static_cast<double>(*o.frames) * o.dtSeconds > kMaxSeconds) {
    error = "--frames " + std::to_string(*o.frames) + " is more than " +
            FormatSeconds(kMaxSeconds) + " s of simulated time at --dt " +
            FormatSeconds(o.dtSeconds);
    return false;
  }
  if (o.rough && !o.autoplay) {
    error = "--rough needs --autoplay";
    return false;
  }
  if (o.traceDoll && !o.trace) {
    error = "--trace-doll needs --trace FILE";
    return false;
  }
  if (!CheckSeconds(o.seconds, error)) return false;
  if (!(std::isfinite(o.dtSeconds) && o.dtSeconds >= kMinDtSeconds &&
        o.dtSeconds <= kMaxDtSeconds)) {
    error = "--dt must be between " + FormatSeconds(kMinDtSeconds) + " and " +
            FormatSeconds(kMaxDtSeconds) + " seconds";
    return false;
  }
  if (o.screenSize.x < 1 || o.screenSize.y < 1 || o.screenSize.x > kMaxScreenSide ||
      o.screenSize.y > kMaxScreenSide) {
    error = "--screen sides must be between 1 and " + std::to_string(kMaxScreenSide) + " pixels";
    return false;
  }
  for (const ScreenshotRequest& shot : o.screenshots) {
    if (!std::isfinite(shot.atSeconds) || shot.atSeconds < 0.0) {
      error = "--screenshot times must be seconds of 0 or more";
      return false;
    }
    if (!IsPng(shot.file)) {
      error = "--screenshot " + shot.file.string() + ": the file must be a .png";
      return false;
    }
    // A mistyped folder is refused rather than made: a run writes nowhere it was not pointed at.
    std::error_code ec;
    const std::filesystem::path folder = shot.file.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
      error = "--screenshot " + shot.file.string() + ": there is no folder " + folder.string();
      return false;
    }
  }
  return true;
}

int HeadlessRunner::Run() {
  std::string error;
  if (!CheckOptions(error)) return Fail(error);

  const engine::BuildList& builds = m_Options.buildList;
  const std::optional<int> startIndex = FindStartScene(builds, m_Options.scene, error);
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
  for (const ScreenshotRequest& shot : m_Options.screenshots) {
    if (!folder.empty() && IsGameFile(folder, shot.file)) {
      return Fail("--screenshot " + shot.file.string() + ": that is a file of the data folder " +
                  folder.string() + ", and the game writes it");
    }
  }
  // One process per data folder, held until the host is gone.
  std::unique_ptr<engine::DataFolderLock> folderLock;
  if (!folder.empty()) {
    folderLock = engine::DataFolderLock::Acquire(folder, error);
    if (!folderLock) return Fail(error);
  }
  // Declared before the log sink and the host, so that it outlives every line they write.
  std::unique_ptr<TraceWriter> trace;
  if (m_Options.trace) {
    trace = TraceWriter::Open(*m_Options.trace, error);
    if (!trace) return Fail(error);
  }

  // The offscreen context for screenshots, made before the run's log sink so that a failure is
  // the run's one line of reason; declared before the host so that it outlives the host.
  std::unique_ptr<engine::OffscreenContext> offscreen;
  std::unique_ptr<engine::Renderer> renderer;
  if (!m_Options.screenshots.empty()) {
    std::string why;
    {
      ScopedLogSink capture([&why](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error && why.empty()) why = text;
      });
      offscreen = engine::OffscreenContext::Create(m_Options.screenSize);
      if (offscreen) renderer = engine::Renderer::Create();
    }
    if (!renderer) return Fail("--screenshot needs offscreen rendering, which failed: " + why);
  }

  ScopedLogSink sink([this, &trace](engine::LogLevel level, std::string_view text) {
    if (level != engine::LogLevel::Info) {
      *m_Err << engine::LogLevelName(level) << ": " << OneLine(text) << '\n';
    }
    if (trace) trace->Log(level, text);
  });
  engine::DevelopmentBuildScope development(m_Options.dev);
  const AdNetworkScope adNetwork(m_Options.ads);

  engine::HostOptions hostOptions;
  if (folder.empty()) {
    engine::Log::Warning(
        "no data folder (pass --data-dir or set HOME): the store is in memory only");
  } else {
    hostOptions.dataFolder = folder;
  }
  hostOptions.buildList = builds;
  hostOptions.screenSize = m_Options.screenSize;

  Outcome outcome;
  {
    TraceRecording recording(trace.get());  // before the host: it traces the teardown's sounds
    // Silent, but the sounds last as long as they do in the window, so a run plays the same. The
    // lengths are known without synthesising a sample.
    engine::SoundBank().RegisterLengths();
    engine::Host host(std::move(hostOptions));
    engine::Clock& clock = host.Time();
    InputFeed feed(host.Input());
    recording.Attach(host, feed);
    if (m_Options.traceDoll) recording.TraceDoll(host);

    const std::optional<StopCondition>& until = m_Options.until;
    bool untilMet = false;
    host.OnFrameEnded.Subscribe([&] {
      if (until && !untilMet) untilMet = until->IsMet(host.Scenes(), host.Store());
    });

    InputScriptPlayer script(std::move(*actions), m_Options.screenPosition);
    Autoplayer autoplayer(m_Options.rough ? Autoplayer::Style::Rough : Autoplayer::Style::Good);
    autoplayer.SetAcceptOffers(m_Options.acceptOffers);
    if (m_Options.galleryLevel) autoplayer.SetGalleryLevel(*m_Options.galleryLevel - 1);
    // Screenshots are drawn by the host at step 10 of the frames they are due in.
    std::optional<ScreenshotTaker> screenshots;
    if (renderer) {
      screenshots.emplace(m_Options.screenshots, clock, *offscreen, *renderer);
      host.SetFrameDrawer(&*screenshots);
    }
    const std::optional<std::int64_t> frameLimit = m_Options.frames;
    const double secondsLimit = m_Options.seconds.value_or(until ? RunOptions::kDefaultSecondsUntil
                                                                 : RunOptions::kDefaultSeconds);
    const engine::Microseconds limitUs = engine::ToMicroseconds(secondsLimit);
    const engine::Microseconds dtUs = engine::ToMicroseconds(m_Options.dtSeconds);

    if (!host.Start(*startIndex)) {
      outcome = {kBadInput, "the first scene could not be loaded"};
    }
    while (outcome.code == kDone && !untilMet && !host.HasQuit()) {
      const bool limitReached =
          frameLimit ? clock.FrameCount() >= *frameLimit : clock.UnscaledTimeUs() >= limitUs;
      if (limitReached) break;
      if (auto scriptError = script.BeforeFrame(clock.UnscaledTimeUs(), host.Scenes(), feed)) {
        outcome = {kBadInput, *scriptError};
        break;
      }
      if (m_Options.autoplay) autoplayer.BeforeFrame(host.Scenes(), clock, feed);
      host.StepFrame(dtUs);
      if (screenshots && !screenshots->Error().empty()) {
        outcome = {kBadInput, screenshots->Error()};
        break;
      }
    }
    if (screenshots) screenshots->WarnUnreached();

    if (outcome.code == kDone && until && !untilMet) {
      outcome.code = kNotMet;
      if (host.HasQuit()) {
        outcome.reason = "the game quit before --until " + until->Text() + " was met";
      } else {
        const std::string frames = std::to_string(clock.FrameCount()) + " frames";
        outcome.reason =
            "--until " + until->Text() + " was not met within " +
            (frameLimit ? frames
                        : FormatSeconds(secondsLimit) + " s of simulated time (" + frames + ")");
      }
    }

    // The end of a run as in the game: quit callbacks and a flush, then the teardown and the
    // final flush here rather than in the host's destructor, while the trace can still stamp
    // their lines with the clock.
    host.Quit();
    host.Scenes().UnloadAll();
    const bool saved = host.Store().Flush();
    if (m_Options.dumpStore && outcome.code != kBadInput) {
      *m_Out << host.Store().ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
             << '\n';
    }
    // A run whose progress is lost never ends as a success.
    if (!saved && outcome.code == kDone) {
      outcome = {kBadInput, "the progress of this run could not be saved"};
    }
    recording.Detach();
  }

  if (trace && !trace->Close()) {
    *m_Err << kPrefix << "could not write the whole trace to " << trace->Path().string() << '\n';
    if (outcome.code == kDone) outcome.code = kBadInput;
  }
  if (!outcome.reason.empty()) *m_Err << kPrefix << OneLine(outcome.reason) << '\n';
  return outcome.code;
}

}  // namespace app
