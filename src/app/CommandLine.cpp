/*
 * Turns the words of the command line into typed options, hands them to one of four commands
 * (play, run, store, thumbnails) and returns that command's result as the exit code. CLI11 writes
 * what it reads into local variables; values needing stricter rules stay text until the small
 * parsers here check them. Parsing comes first, then leftovers and a missing command are refused,
 * and only then does play or run ask for the scene list, so help and store work without the game's
 * assets. A refusal found here is one line on the error stream and exit code 2.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/HeadlessRunner.h"
#include "app/OneLine.h"
#include "app/RunOptions.h"
#include "app/StoreCommand.h"
#include "app/ThumbnailsCommand.h"
#include "app/WindowPlayer.h"

#include "content/GameScenes.h"
#include "content/ui/GalleryScreen.h"
#include "engine/assets/AssetsFolder.h"
#include "engine/host/Host.h"
#include "engine/platform/SystemFolders.h"
#include "engine/ui/Font.h"

namespace app {
namespace {

// Both footers below promise this 2 as the exit code for bad arguments, so a change here has to be
// made in their text too.
constexpr int kBadArguments = 2;

constexpr const char* kRunFooter =
    "Limits: --frames and --seconds are exclusive. With neither, a run lasts 600 s of simulated\n"
    "time when --until is given and 60 s otherwise.\n"
    "Exit: 0 when the run ended as asked (its limit, or --until met), 1 when --until was not met\n"
    "within the limit, 2 on bad arguments or a bad input script.";

constexpr const char* kPlayFooter =
    "The script and the autoplayer play with the window's mouse. Without --seconds the game\n"
    "plays until the window is closed.\n"
    "Exit: 0 when the window was closed or --until was met, 1 when it closed before --until was\n"
    "met, 2 on bad arguments, no display or a bad input script.";

// A whole number of 1 to `max` with nothing else around it.
std::optional<int> ParseSide(const std::string& text, int max) {
  // Six digits at most keeps the value at 999999 or less, so the std::stoi below cannot overflow
  // and throw. An empty text has to go here as well, since the digit loop would let it through and
  // std::stoi would throw on it.
  if (text.empty() || text.size() > 6) return std::nullopt;
  for (char c : text) {
    // The cast matters: std::isdigit is undefined for a negative char, which a byte outside ASCII
    // can be. As a sign is no digit, "-5" and "+5" both end here.
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  const int value = std::stoi(text);
  if (value < 1 || value > max) return std::nullopt;
  return value;
}

// Splits at the first 'x' and leaves the strictness to ParseSide: "1080x1920" gives 1080 and 1920,
// "1080x" fails on its empty height, and "10x20x30" fails because "20x30" is not all digits.
std::optional<glm::ivec2> ParseScreenSize(const std::string& text) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto width = ParseSide(text.substr(0, x), HeadlessRunner::kMaxScreenSide);
  const auto height = ParseSide(text.substr(x + 1), HeadlessRunner::kMaxScreenSide);
  if (!width || !height) return std::nullopt;
  return glm::ivec2{*width, *height};
}

// Digits and nothing else, within 64 bits.
std::optional<std::int64_t> ParseFrames(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  // Three checks, each for its own case: empty text, no number or one beyond 64 bits (the error
  // code), and text left over after the number, as in "60s", where parsing stops at the 's'.
  if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A number and nothing else: strtod alone would take "1.5abc" as 1.5.
std::optional<double> ParseSeconds(const std::string& text) {
  // strtod skips leading white space by itself, so " 1.5" has to be turned away before the call.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it, so an old value left by some earlier
  // call would make a good number look bad.
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // The finite check is needed because strtod also reads "inf" and "nan" as numbers. Comparing the
  // end pointer with the full length refuses "1.5abc", where it stops after the 5.
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// SECONDS:FILE.png, split at the first colon (the file may hold colons of its own).
std::optional<ScreenshotRequest> ParseScreenshot(const std::string& text) {
  // For "2.5:shots/a:b.png" the time is 2.5 and the file is "shots/a:b.png". With no colon, or no
  // clean number before it, there is no request.
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const auto seconds = ParseSeconds(text.substr(0, colon));
  if (!seconds) return std::nullopt;
  return ScreenshotRequest{*seconds, text.substr(colon + 1)};
}

// The two help texts are shared by play and run. The words they list are repeated in the refusals
// of ParseMonetisationFlags, so keep them in step.
constexpr const char* kAdsHelp =
    "Ad network: fill (a stand-in video that rewards, the default), no-fill, fail or demo";
constexpr const char* kOffersHelp =
    "With --autoplay: accept (the default) or decline every offer (rewarded videos, ...)";

constexpr const char* kGalleryLevelHelp =
    "With --autoplay: start level N (1-based) from the gallery instead of playing on";

// Returns the exit code along with writing the message, so a caller can refuse and leave in one
// statement. The reason goes through OneLine because it may hold text typed by the user.
int Refuse(std::ostream& err, const std::string& command, const std::string& reason) {
  err << "firstaid " << command << ": " << OneLine(reason) << '\n';
  return kBadArguments;
}

// --gallery-level as given to `command`: a level the gallery has, for the autoplayer to start.
bool ParseGalleryLevel(const CLI::Option& option, const std::string& text, bool autoplay,
                       std::optional<int>& level, std::ostream& err, const std::string& command,
                       int& code) {
  // An option that was not given is a success that leaves `level` as it was. This comes first so
  // that the gallery's levels are looked up only when the option is used.
  if (option.count() == 0) return true;
  if (!autoplay) {
    code = Refuse(err, command, "--gallery-level needs --autoplay");
    return false;
  }
  std::string error;
  // The upper limit comes from the gallery itself. An empty list makes the count 0, and then no
  // value can pass the range check below.
  const int count =
      static_cast<int>(content::GameGalleryLevels(engine::DefaultAssetsFolder(), error).size());
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > count) {
    code = Refuse(err, command,
                  "--gallery-level " + text + ": expected a level of the gallery, 1 to " +
                      std::to_string(count));
    return false;
  }
  // The level stays 1-based, as it was typed, while Autoplayer::SetGalleryLevel counts from zero:
  // "1" is stored as 1 here and has to reach the autoplayer as 0.
  level = value;
  return true;
}

// --ads and --offers as given to `command`; false, with the refusal written, when one is bad.
bool ParseMonetisationFlags(const CLI::Option& adsOption, const std::string& ads,
                            const CLI::Option& offersOption, const std::string& offers,
                            AdNetwork& network, bool& acceptOffers, std::ostream& err,
                            const std::string& command, int& code) {
  // `network` and `acceptOffers` are written only when their option was given, so the defaults in
  // the caller's options hold otherwise. `code` is set only on a false return.
  if (adsOption.count() > 0) {
    const std::optional<AdNetwork> parsed = ParseAdNetwork(ads);
    if (!parsed) {
      code = Refuse(err, command, "--ads " + ads + ": expected fill, no-fill, fail or demo");
      return false;
    }
    network = *parsed;
  }
  if (offersOption.count() > 0) {
    if (offers != "accept" && offers != "decline") {
      code = Refuse(err, command, "--offers " + offers + ": expected accept or decline");
      return false;
    }
    acceptOffers = offers == "accept";
  }
  return true;
}

}  // namespace

// Gathers what the scenes need and fails with a reason in `error` as soon as one part is lacking.
// RunCommandLine gets a source of this kind as a parameter, so a caller can supply another.
std::optional<engine::BuildList> GameSceneSource(std::string& error) {
  content::GameSettings settings;
  settings.assetsFolder = engine::DefaultAssetsFolder();
  if (settings.assetsFolder.empty()) {
    error = engine::AssetsFolderNotFound(engine::ExecutableFolder());
    return std::nullopt;
  }
  // Without its font the game would play with every label invisible: refuse to start instead.
  if (!engine::Font::Default().Loaded()) {
    error = engine::Font::Default().Error();
    return std::nullopt;
  }
  // An unset variable leaves the setting at its default. One that is set but empty is not null, so
  // it still replaces the default.
  if (const char* key = std::getenv("FIRSTAID_ANDROID_ANALYTICS_KEY")) {
    settings.androidAnalyticsKey = key;
  }
  if (const char* key = std::getenv("FIRSTAID_IOS_ANALYTICS_KEY")) settings.iosAnalyticsKey = key;
  return content::GameScenes(settings, error);
}

// The variables declared below are bound to CLI11 by reference, so they must stay alive until
// parse has run. To add an option, declare its variable, bind it, then copy it into the options of
// its command further down.
int RunCommandLine(int argc, const char* const argv[], std::ostream& out, std::ostream& err,
                   const SceneSource& scenes) {
  CLI::App cli{"A casual 3D first-aid game.", "firstaid"};

  // --- play ---
  CLI::App* play = cli.add_subcommand("play", "The game in a window (needs a display).");
  play->footer(kPlayFooter);
  std::string playDataDir, playInput, playScene = "0", playUntil, playTrace;
  double playSeconds = 0.0;
  bool playAutoplay = false, playDev = false;
  // The returned option is kept wherever "not given" has to be told from a default value: its
  // count is above 0 only when the user typed it. Options such as --scene need no pointer, because
  // their default is passed on as it is.
  CLI::Option* playDataDirOption =
      play->add_option("--data-dir", playDataDir, "Folder of the saved progress");
  play->add_option("--scene", playScene, "First scene: build index or path (default 0)");
  CLI::Option* playSecondsOption =
      play->add_option("--seconds", playSeconds, "Close the window after S seconds");
  CLI::Option* playUntilOption = play->add_option(
      "--until", playUntil, "Close when met: state:SUCCESS|state:FAILURE|scene:PATH|level:N");
  CLI::Option* playTraceOption =
      play->add_option("--trace", playTrace, "Write a JSON-lines trace here");
  CLI::Option* playInputOption =
      play->add_option("--input", playInput, "Input script (JSON array of timed actions)");
  play->add_flag("--autoplay", playAutoplay, "Let the autoplayer play");
  bool playRough = false;
  play->add_flag("--rough", playRough,
                 "With --autoplay: play roughly first (too fast, too early, too long, too far)");
  play->add_flag("--dev", playDev, "Development build: debug overlays");
  std::string playAds, playOffers;
  CLI::Option* playAdsOption = play->add_option("--ads", playAds, kAdsHelp);
  CLI::Option* playOffersOption = play->add_option("--offers", playOffers, kOffersHelp);
  std::string playGalleryLevel;
  CLI::Option* playGalleryOption =
      play->add_option("--gallery-level", playGalleryLevel, kGalleryLevelHelp);

  // --- run ---
  CLI::App* run = cli.add_subcommand("run", "The game headless, on a fixed step, with no window.");
  run->footer(kRunFooter);
  // The defaults for the scene and the screen are spelled out again in the help texts below, so
  // change both together. The screen default goes through ParseScreenSize like a typed one.
  std::string dataDir, scene = "0", until, input, screen = "1080x1920", trace;
  // Taken as text: CLI11 would take a number beyond 64 bits as the largest one.
  std::string frames;
  double seconds = 0.0;
  double dt = 1.0 / 60.0;
  bool autoplay = false, dumpStore = false, dev = false, traceDoll = false;
  std::vector<std::string> screenshots;
  CLI::Option* dataDirOption =
      run->add_option("--data-dir", dataDir, "Folder of the saved progress (default: XDG data)");
  run->add_option("--scene", scene, "First scene: build index or path (default 0)");
  CLI::Option* framesOption = run->add_option("--frames", frames, "Run N frames");
  CLI::Option* secondsOption =
      run->add_option("--seconds", seconds, "Run S seconds of simulated time");
  // Giving both makes CLI11 throw during parse, which ends in the catch below with exit code 2, so
  // later code never sees the two together.
  framesOption->excludes(secondsOption);
  CLI::Option* untilOption = run->add_option(
      "--until", until, "Stop when met: state:SUCCESS|state:FAILURE|scene:PATH|level:N");
  CLI::Option* inputOption =
      run->add_option("--input", input, "Input script (JSON array of timed actions)");
  run->add_flag("--autoplay", autoplay, "Let the autoplayer play");
  bool rough = false;
  run->add_flag("--rough", rough,
                "With --autoplay: play roughly first (too fast, too early, too long, too far)");
  run->add_option("--dt", dt, "Fixed frame step in seconds (default 1/60)");
  run->add_option("--screen", screen, "Screen size WxH in pixels (default 1080x1920)");
  CLI::Option* traceOption = run->add_option("--trace", trace, "Write a JSON-lines trace here");
  run->add_flag("--trace-doll", traceDoll,
                "Every 10th frame, trace where each body part of the doll is (needs --trace)");
  run->add_flag("--dump-store", dumpStore, "Print the store as JSON at the end");
  // One value per occurrence; repeat the flag for more screenshots.
  run->add_option("--screenshot", screenshots, "SECONDS:FILE.png, drawn offscreen at --screen size")
      ->allow_extra_args(false);
  run->add_flag("--dev", dev, "Development build: debug overlays");
  std::string ads, offers;
  CLI::Option* adsOption = run->add_option("--ads", ads, kAdsHelp);
  CLI::Option* offersOption = run->add_option("--offers", offers, kOffersHelp);
  std::string galleryLevel;
  CLI::Option* galleryOption = run->add_option("--gallery-level", galleryLevel, kGalleryLevelHelp);

  // --- store ---
  CLI::App* store = cli.add_subcommand("store", "Look at or clear the saved progress.");
  std::string storeDataDir, storeKey;
  CLI::Option* storeDataDirOption =
      store->add_option("--data-dir", storeDataDir, "Folder of the saved progress");
  CLI::App* storeDump = store->add_subcommand("dump", "Print every key and value as JSON");
  CLI::App* storeGet = store->add_subcommand("get", "Print one value (exit 1 when absent)");
  // CLI11 itself refuses `store get` without a key, so the key is filled whenever that action
  // runs.
  storeGet->add_option("key", storeKey, "The key")->required();
  CLI::App* storeReset = store->add_subcommand("reset", "Delete every key");
  // --data-dir may come after the action too.
  for (CLI::App* action : {storeDump, storeGet, storeReset})
    action->fallthrough();

  // --- thumbnails ---
  CLI::App* thumbnails =
      cli.add_subcommand("thumbnails", "Render every item's thumbnail to DIR/ItemsThumbnails/.");
  std::string thumbnailsOut;
  CLI::Option* thumbnailsOutOption =
      thumbnails->add_option("--out", thumbnailsOut, "Folder (default: the data folder)");

  // Leftovers are reported below, naming the argument: CLI11 would report a missing command
  // before an unknown one ("firstaid frobnicate" would read "A subcommand is required").
  cli.allow_extras();
  // A subcommand copies this setting from its parent when it is added, so store, made earlier,
  // needs it set by itself. With it, `store frobnicate` is reported as an unexpected argument.
  // play and run stay strict: their leftovers throw during parse.
  store->allow_extras();
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports a request for help as an exception too, but with the success code; its exit
    // then prints the help text and returns 0. Real errors skip that path, so they take one line
    // and this program's own exit code 2.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
      return cli.exit(e, out, err);
    err << "firstaid: " << OneLine(e.what()) << '\n';
    return kBadArguments;
  }

  // Passing true collects the leftovers of the subcommands as well as the top level's own. This
  // has to come before the check for a missing command, or an unknown word would be reported as no
  // command at all.
  if (const std::vector<std::string> extra = cli.remaining(true); !extra.empty()) {
    err << "firstaid: unexpected argument " << OneLine(extra.front()) << " (see firstaid --help)\n";
    return kBadArguments;
  }
  if (cli.get_subcommands().empty()) {
    err << "firstaid: expected a command: play, run or store (see firstaid --help)\n";
    return kBadArguments;
  }

  if (play->parsed()) {
    PlayOptions options;
    std::string error;
    // The build list is fetched before the other options are checked, because --until can be
    // judged only against it.
    std::optional<engine::BuildList> list = scenes(error);
    if (!list) return Refuse(err, "play", "the game's assets are not usable: " + error);
    options.buildList = std::move(*list);
    if (playDataDirOption->count() > 0) options.dataDir = playDataDir;
    if (playInputOption->count() > 0) options.inputScript = playInput;
    options.scene = playScene;
    if (playSecondsOption->count() > 0) options.seconds = playSeconds;
    if (playUntilOption->count() > 0) {
      options.until = StopCondition::Parse(playUntil, error);
      // The order matters: CanBeMet is asked only of a condition that parsed. Both calls are given
      // the same `error`, which the refusal then prints.
      if (!options.until || !options.until->CanBeMet(options.buildList, error))
        return Refuse(err, "play", error);
    }
    if (playTraceOption->count() > 0) options.trace = playTrace;
    options.autoplay = playAutoplay;
    options.rough = playRough;
    if (playRough && !playAutoplay) return Refuse(err, "play", "--rough needs --autoplay");
    options.dev = playDev;
    int code = 0;
    if (!ParseMonetisationFlags(*playAdsOption, playAds, *playOffersOption, playOffers, options.ads,
                                options.acceptOffers, err, "play", code))
      return code;
    if (!ParseGalleryLevel(*playGalleryOption, playGalleryLevel, playAutoplay, options.galleryLevel,
                           err, "play", code))
      return code;
    return WindowPlayer(std::move(options), err).Run();
  }

  if (thumbnails->parsed()) {
    std::optional<std::string> folder;
    // Left unset when --out was not typed, so that RunThumbnails can tell "no folder given" from a
    // folder.
    if (thumbnailsOutOption->count() > 0) folder = thumbnailsOut;
    return RunThumbnails(folder, engine::DefaultAssetsFolder(), out, err);
  }

  if (store->parsed()) {
    if (store->get_subcommands().empty()) {
      err << "firstaid store: expected dump, get KEY or reset\n";
      return kBadArguments;
    }
    // Some action was parsed at this point, so what is neither dump nor get is taken as reset. A
    // new action needs its own branch here, or it would delete every key.
    const StoreCommand::Action action = storeDump->parsed()  ? StoreCommand::Action::Dump
                                        : storeGet->parsed() ? StoreCommand::Action::Get
                                                             : StoreCommand::Action::Reset;
    std::optional<std::string> folder;
    if (storeDataDirOption->count() > 0) folder = storeDataDir;
    return StoreCommand(action, storeKey, folder).Run(out, err);
  }

  // No check for run is needed: a command was given, and the other three have returned above. A
  // new command must be handled before this point, or it would start a headless game.
  RunOptions options;
  {
    std::string error;
    std::optional<engine::BuildList> list = scenes(error);
    if (!list) return Refuse(err, "run", "the game's assets are not usable: " + error);
    options.buildList = std::move(*list);
  }
  if (dataDirOption->count() > 0) options.dataDir = dataDir;
  options.scene = scene;
  // With neither --frames nor --seconds typed, neither is set here, which keeps "no limit given"
  // distinct from a limit of 0.
  if (framesOption->count() > 0) {
    options.frames = ParseFrames(frames);
    if (!options.frames)
      return Refuse(err, "run", "--frames " + frames + ": expected a whole number of 1 or more");
  }
  if (secondsOption->count() > 0) options.seconds = seconds;
  if (untilOption->count() > 0) {
    std::string error;
    options.until = StopCondition::Parse(until, error);
    if (!options.until || !options.until->CanBeMet(options.buildList, error))
      return Refuse(err, "run", error);
  }
  if (inputOption->count() > 0) options.inputScript = input;
  options.autoplay = autoplay;
  options.rough = rough;
  options.dtSeconds = dt;
  const auto screenSize = ParseScreenSize(screen);
  if (!screenSize) {
    return Refuse(err, "run",
                  "--screen " + screen +
                      ": expected WxH in pixels, e.g. 1080x1920, each side 1 to " +
                      std::to_string(HeadlessRunner::kMaxScreenSide));
  }
  options.screenSize = *screenSize;
  if (traceOption->count() > 0) options.trace = trace;
  options.traceDoll = traceDoll;
  options.dumpStore = dumpStore;
  // Requests keep the order in which they were typed, and one bad entry refuses the whole run
  // before it starts.
  for (const std::string& text : screenshots) {
    auto shot = ParseScreenshot(text);
    if (!shot) return Refuse(err, "run", "--screenshot " + text + ": expected SECONDS:FILE.png");
    options.screenshots.push_back(std::move(*shot));
  }
  options.dev = dev;
  int code = 0;
  if (!ParseMonetisationFlags(*adsOption, ads, *offersOption, offers, options.ads,
                              options.acceptOffers, err, "run", code))
    return code;
  if (!ParseGalleryLevel(*galleryOption, galleryLevel, autoplay, options.galleryLevel, err, "run",
                         code))
    return code;
  return HeadlessRunner(std::move(options), out, err).Run();
}

}  // namespace app
