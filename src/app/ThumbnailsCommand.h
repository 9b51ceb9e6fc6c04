// `firstaid thumbnails [--out DIR]`: renders every item's model headless, one at a time, onto a
// transparent background, into DIR/ItemsThumbnails/ (DIR defaults to the data folder), one PNG
// per item named after its label and the time of its capture, with a progress line per item.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace app {

// The process exit code: 0 when every picture was written, 1 when rendering or writing failed,
// 2 when an item's label cannot name a file (refused before anything is drawn).
int RunThumbnails(const std::optional<std::string>& outDir,
                  const std::filesystem::path& assetsFolder, std::ostream& out, std::ostream& err);

}  // namespace app
