#include "engine/ui/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace engine {
namespace {

constexpr const char* kFamily = "DejaVu Sans";

// A configuration of our own, destroyed after the one question: fontconfig's process-wide one
// would stay allocated until exit (a leak to the sanitizers) for a lookup made once.
std::string AskFontconfig() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return {};
  std::string path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
  if (pattern != nullptr) {
    // stb_truetype reads TrueType outlines only: no bitmap or Type 1 fallbacks.
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* file = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      path = reinterpret_cast<const char*>(file);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return path;
}

}  // namespace

std::string FindUiFont(const std::filesystem::path& assetsFolder, std::string& error) {
  std::error_code ec;
  if (!assetsFolder.empty()) {
    const std::filesystem::path shipped = assetsFolder / "fonts" / "UiFont.ttf";
    if (std::filesystem::is_regular_file(shipped, ec)) return shipped.string();
  }
  std::string path = AskFontconfig();
  if (!path.empty() && std::filesystem::is_regular_file(path, ec)) return path;
  error = std::string("no font for the game's text: fontconfig has no TrueType font for \"") +
          kFamily + "\" (install fonts-dejavu-core)" +
          (assetsFolder.empty()
               ? ""
               : " and " + (assetsFolder / "fonts/UiFont.ttf").string() + " is not there");
  return {};
}

}  // namespace engine
