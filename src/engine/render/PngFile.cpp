/*
 * Converts between RGBA8 pixels held bottom row first and PNG files, which run top row first: stb
 * flips the rows on writing, and the reader reverses them itself while copying.
 */
#include "engine/render/PngFile.h"

#include <cstddef>
#include <string>

#if __has_include(<stb/stb_image_write.h>)
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#else
#include <stb_image.h>
#include <stb_image_write.h>
#endif

#include "engine/log/Log.h"

namespace engine {

bool WritePng(const std::filesystem::path& file, glm::ivec2 size,
              const std::vector<std::uint8_t>& rgba) {
  // Widening before multiplying keeps the product out of int; a 2 x 3 picture needs 24 bytes, and
  // a non-positive side gives 0, which is refused.
  const std::size_t expected =
      size.x > 0 && size.y > 0 ? static_cast<std::size_t>(size.x) * size.y * 4 : 0;
  if (expected == 0 || rgba.size() != expected) {
    Log::Error("Could not write " + file.string() + ": " + std::to_string(rgba.size()) +
               " bytes are not a picture of " + std::to_string(size.x) + " x " +
               std::to_string(size.y));
    return false;
  }
  // Our rows run bottom first; a PNG's top first.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(file.string().c_str(), size.x, size.y, 4, rgba.data(), size.x * 4)) {
    Log::Error("Could not write the picture " + file.string());
    return false;
  }
  return true;
}

bool ReadPng(const std::filesystem::path& file, glm::ivec2& size, std::vector<std::uint8_t>& rgba) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand any file to RGBA, so the copy below can assume four bytes per
  // pixel whatever `channels` reports.
  stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!pixels) return false;
  size = {w, h};
  rgba.resize(static_cast<std::size_t>(w) * h * 4);
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    // With h = 3, output row 0 comes from decoded row 2.
    const stbi_uc* from = pixels + static_cast<std::size_t>(h - 1 - y) * stride;
    std::copy(from, from + stride, rgba.begin() + static_cast<std::ptrdiff_t>(y * stride));
  }
  stbi_image_free(pixels);
  return true;
}

}  // namespace engine
