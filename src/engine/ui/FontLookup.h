// Where the UI's TrueType font is, first found first: a font shipped with the assets
// (fonts/UiFont.ttf, for builds on systems without a font configuration, such as phones); DejaVu
// Sans where the system's package puts it (the Debian package depends on fonts-dejavu-core), a
// path check that costs no font configuration; else the system's match for DejaVu Sans through
// fontconfig, loaded only when asked. A user who points fontconfig at a configuration of their own
// (FONTCONFIG_FILE or FONTCONFIG_PATH) gets fontconfig's answer, not the packaged file.
#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace engine {

// The font file's path; empty, with one line in `error` naming what was looked at, when no place
// has a TrueType font. `assetsFolder` may be empty (not looked at).
std::string FindUiFont(const std::filesystem::path& assetsFolder, std::string& error);

// The same with the system's font files to try before fontconfig given; empty skips the check.
std::string FindUiFont(const std::filesystem::path& assetsFolder,
                       std::span<const std::filesystem::path> systemFonts, std::string& error);

}  // namespace engine
