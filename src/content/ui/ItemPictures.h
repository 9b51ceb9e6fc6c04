// The items' pictures in the shop's cells: the thumbnails `firstaid thumbnails` renders at build
// time into ItemsThumbnails/ beside the assets folder (<build>/share/firstaid/, installed to
// <prefix>/share/firstaid/), put on the UI's sprite sheet as "item_" + label. They are read from
// their files only when a sheet is made, so runs that draw nothing never decode them.
#pragma once

#include <filesystem>
#include <string>

namespace content {

std::filesystem::path ItemThumbnailsFolder(const std::filesystem::path& assetsFolder);

// The newest <label>_HH-mm-ss-fff.png in `folder` (by time written, then name), or empty.
std::filesystem::path NewestThumbnail(const std::filesystem::path& folder,
                                      const std::string& label);

// Adds the picture at `file` to the sprite sheets made from now on as "item_" + label and returns
// that name; the same name again keeps its first file. Empty when the sheet has no slot left.
std::string AddItemPicture(const std::string& label, const std::filesystem::path& file);

}  // namespace content
