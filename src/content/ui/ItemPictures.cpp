/*
 * Puts thumbnail files on the sprite sheet, whose drawing functions receive a canvas and nothing
 * else. To tell such a function which file to draw, each picture takes a numbered slot and is
 * registered with the drawer compiled for that number. When a sheet is made, the drawer looks up
 * its slot, decodes the PNG and scales it into the cell. Slots are only ever appended, since a
 * drawer finds its picture by position.
 */
#include "content/ui/ItemPictures.h"

#include <array>
#include <deque>
#include <system_error>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/log/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteArt.h"
#include "engine/render/SpriteCanvas.h"

namespace content {
namespace {

// The number of drawers compiled in, and so the limit on item pictures in one run.
constexpr std::size_t kSlots = 48;

struct Slot {
  std::string name;
  std::filesystem::path file;
};

// Stable addresses: the sheet keeps the names as views.
std::deque<Slot>& Slots() {
  // Created on first use, so a call made during static initialisation works too. A deque leaves
  // its elements where they are when it grows at the end; a vector would move the names away from
  // their views.
  static std::deque<Slot> slots;
  return slots;
}

// The picture scaled into the canvas, averaged over the source pixels each canvas pixel covers
// (weighted by their alpha, so the cut-out's edge does not darken).
void Paint(const Slot& slot, engine::SpriteCanvas& canvas) {
  glm::ivec2 size{0, 0};
  std::vector<std::uint8_t> rgba;
  if (!engine::ReadPng(slot.file, size, rgba) || size.x < 1 || size.y < 1) {
    engine::Log::Warning("The item picture " + slot.file.string() +
                         " cannot be read: its cell shows nothing");
    return;
  }
  const int w = canvas.Width(), h = canvas.Height();
  for (int y = 0; y < h; ++y) {
    // Canvas row y averages source rows y0 up to but not including y1. From 512 rows to 100, row 1
    // covers 5 to 9. When the picture is smaller than the canvas the range could be empty, so max
    // keeps at least one row.
    const int y0 = y * size.y / h, y1 = std::max(y0 + 1, (y + 1) * size.y / h);
    for (int x = 0; x < w; ++x) {
      const int x0 = x * size.x / w, x1 = std::max(x0 + 1, (x + 1) * size.x / w);
      glm::vec4 sum{0.f};
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint8_t* p = &rgba[(static_cast<std::size_t>(sy) * size.x + sx) * 4];
          const float a = p[3] / 255.f;
          sum += glm::vec4(p[0] / 255.f * a, p[1] / 255.f * a, p[2] / 255.f * a, a);
        }
      }
      const float count = static_cast<float>((y1 - y0) * (x1 - x0));
      const float alpha = sum.a / count;
      // Alpha is averaged over all covered pixels, colour only by weight of alpha. One opaque red
      // and one clear pixel give full red at alpha 0.5, not dark red. The test avoids dividing by
      // zero where everything is clear.
      canvas.Set(
          x, y,
          alpha > 0.f ? glm::vec4(glm::vec3(sum) / sum.a, alpha) : glm::vec4(1.f, 1.f, 1.f, 0.f));
    }
  }
}

// Turns the slot number into a function of its own; a number with no slot yet draws nothing.
template <std::size_t I>
void DrawSlot(engine::SpriteCanvas& canvas) {
  if (I < Slots().size()) Paint(Slots()[I], canvas);
}

template <std::size_t... I>
constexpr std::array<void (*)(engine::SpriteCanvas&), sizeof...(I)> MakeDrawers(
    std::index_sequence<I...>) {
  return {&DrawSlot<I>...};
}

constexpr auto kDrawers = MakeDrawers(std::make_index_sequence<kSlots>());

}  // namespace

// Give the folder without a trailing slash: parent_path of "x/assets/" is "x/assets", which would
// put the thumbnails inside the assets.
std::filesystem::path ItemThumbnailsFolder(const std::filesystem::path& assetsFolder) {
  return assetsFolder.parent_path() / "ItemsThumbnails";
}

std::filesystem::path NewestThumbnail(const std::filesystem::path& folder,
                                      const std::string& label) {
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) return {};
  // "<label>_" then HH-mm-ss-fff.png: the tail keeps "SleeveGold" from matching "Sleeve".
  const std::string prefix = label + "_";
  // The pattern stands only for its length, 16 characters; the time's digits are not checked.
  constexpr std::size_t kTail = std::char_traits<char>::length("HH-mm-ss-fff.png");
  std::filesystem::path newest;
  std::filesystem::file_time_type newestTime{};
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + kTail || name.rfind(prefix, 0) != 0 ||
        entry.path().extension() != ".png") {
      continue;
    }
    const auto time = entry.last_write_time(error);
    if (error) continue;
    // On equal times the greater path wins, so the result does not depend on the order in which
    // the folder is listed.
    if (newest.empty() || time > newestTime || (time == newestTime && entry.path() > newest)) {
      newest = entry.path();
      newestTime = time;
    }
  }
  return newest;
}

std::string AddItemPicture(const std::string& label, const std::filesystem::path& file) {
  const std::string name = "item_" + label;
  std::deque<Slot>& slots = Slots();
  // Looked up before the room check, so a label already added gets its name back even when the
  // slots are full.
  for (const Slot& slot : slots) {
    if (slot.name == name) return name;
  }
  if (slots.size() >= kSlots) {
    engine::Log::Warning("No room on the sprite sheet for the picture of " + label);
    return "";
  }
  const Slot& slot = slots.emplace_back(Slot{name, file});
  // The new slot is the last one, so its index is size - 1: the first picture gets drawer 0. The
  // name comes from the slot because the local string ends with this call.
  const engine::SpriteArt art[] = {{slot.name, {1, 1}, kDrawers[slots.size() - 1], false}};
  engine::AddSpriteArt(art);
  return name;
}

}  // namespace content
