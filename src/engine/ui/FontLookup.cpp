#include "engine/ui/FontLookup.h"

#include <dlfcn.h>  // fontconfig is opened only when the direct checks find nothing
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <system_error>
#include <type_traits>

namespace engine {
namespace {

constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kFontconfigLibrary = "libfontconfig.so.1";

// Where fonts-dejavu-core installs the face fontconfig would pick for kFamily.
const std::filesystem::path kSystemFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

bool UserConfiguredFontconfig() {
  const char* file = std::getenv("FONTCONFIG_FILE");
  const char* path = std::getenv("FONTCONFIG_PATH");
  return (file != nullptr && *file != '\0') || (path != nullptr && *path != '\0');
}

// The few fontconfig entry points the lookup needs, from the library opened at run time: a
// process that never asks does not load it and the libraries below it.
struct Fontconfig {
  decltype(&FcInitLoadConfigAndFonts) initLoadConfigAndFonts = nullptr;
  decltype(&FcNameParse) nameParse = nullptr;
  decltype(&FcPatternAddString) patternAddString = nullptr;
  decltype(&FcConfigSubstitute) configSubstitute = nullptr;
  decltype(&FcDefaultSubstitute) defaultSubstitute = nullptr;
  decltype(&FcFontMatch) fontMatch = nullptr;
  decltype(&FcPatternGetString) patternGetString = nullptr;
  decltype(&FcPatternDestroy) patternDestroy = nullptr;
  decltype(&FcConfigDestroy) configDestroy = nullptr;

  // False when the library or one of its functions is missing. The library stays loaded: it
  // may have registered handlers of its own.
  bool Open() {
    void* library = ::dlopen(kFontconfigLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return false;
    bool all = true;
    auto resolve = [&](auto& function, const char* name) {
      function =
          reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
      all = all && function != nullptr;
    };
    resolve(initLoadConfigAndFonts, "FcInitLoadConfigAndFonts");
    resolve(nameParse, "FcNameParse");
    resolve(patternAddString, "FcPatternAddString");
    resolve(configSubstitute, "FcConfigSubstitute");
    resolve(defaultSubstitute, "FcDefaultSubstitute");
    resolve(fontMatch, "FcFontMatch");
    resolve(patternGetString, "FcPatternGetString");
    resolve(patternDestroy, "FcPatternDestroy");
    resolve(configDestroy, "FcConfigDestroy");
    return all;
  }
};

// A configuration of our own, destroyed after the one question: fontconfig's process-wide one
// would stay allocated until exit (a leak to the sanitizers) for a lookup made once.
std::string AskFontconfig(bool& opened) {
  Fontconfig fc;
  opened = fc.Open();
  if (!opened) return {};
  FcConfig* config = fc.initLoadConfigAndFonts();
  if (config == nullptr) return {};
  std::string path;
  FcPattern* pattern = fc.nameParse(reinterpret_cast<const FcChar8*>(kFamily));
  if (pattern != nullptr) {
    // stb_truetype reads TrueType outlines only: no bitmap or Type 1 fallbacks.
    fc.patternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    fc.configSubstitute(config, pattern, FcMatchPattern);
    fc.defaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.fontMatch(config, pattern, &result);
    FcChar8* file = nullptr;
    if (match != nullptr && fc.patternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      path = reinterpret_cast<const char*>(file);
    }
    if (match != nullptr) fc.patternDestroy(match);
    fc.patternDestroy(pattern);
  }
  fc.configDestroy(config);
  return path;
}

}  // namespace

std::string FindUiFont(const std::filesystem::path& assetsFolder, std::string& error) {
  return FindUiFont(assetsFolder,
                    UserConfiguredFontconfig() ? std::span<const std::filesystem::path>()
                                               : std::span(kSystemFonts),
                    error);
}

std::string FindUiFont(const std::filesystem::path& assetsFolder,
                       std::span<const std::filesystem::path> systemFonts, std::string& error) {
  std::error_code ec;
  if (!assetsFolder.empty()) {
    const std::filesystem::path shipped = assetsFolder / "fonts" / "UiFont.ttf";
    if (std::filesystem::is_regular_file(shipped, ec)) return shipped.string();
  }
  for (const std::filesystem::path& file : systemFonts) {
    if (std::filesystem::is_regular_file(file, ec)) return file.string();
  }
  bool opened = false;
  std::string path = AskFontconfig(opened);
  if (!path.empty() && std::filesystem::is_regular_file(path, ec)) return path;
  error = std::string("no font for the game's text: ") +
          (opened ? "fontconfig has no TrueType font for \"" + std::string(kFamily) + "\""
                  : std::string(kFontconfigLibrary) + " could not be opened to find \"" + kFamily +
                        "\"") +
          " (install fonts-dejavu-core)" +
          (assetsFolder.empty()
               ? ""
               : " and " + (assetsFolder / "fonts/UiFont.ttf").string() + " is not there");
  return {};
}

}  // namespace engine
