// Reading and writing RGBA8 pictures as PNG files, rows bottom first (the order the renderer reads
// frames in and the sprite sheet is laid out in).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// Writes `size` pixels of straight-alpha RGBA8 (bottom row first) as a PNG at `file`, replacing
// what is there. False, with one error line, when the file cannot be written or the pixels do not
// match the size.
bool WritePng(const std::filesystem::path& file, glm::ivec2 size,
              const std::vector<std::uint8_t>& rgba);

// The picture at `file` as RGBA8, bottom row first, and its size; false (pixels untouched) when it
// cannot be read or decoded.
bool ReadPng(const std::filesystem::path& file, glm::ivec2& size, std::vector<std::uint8_t>& rgba);

}  // namespace engine
