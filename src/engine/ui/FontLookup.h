// Where the UI's TrueType font is: a font shipped with the assets (fonts/UiFont.ttf, for builds on
// systems without a font configuration, such as phones), else the system's match for DejaVu Sans
// through fontconfig (the Debian package depends on fonts-dejavu-core for it).
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The font file's path; empty, with one line in `error` naming what was looked at, when neither
// place has a TrueType font. `assetsFolder` may be empty (not looked at).
std::string FindUiFont(const std::filesystem::path& assetsFolder, std::string& error);

}  // namespace engine
