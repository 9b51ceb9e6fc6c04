// Lays the sprites out on the sheet cell by cell, each in the first free place it fits in reading
// order (bottom row first); a sprite is drawn into a picture of its own when it is first used.
#include "engine/render/SpriteSheet.h"

#include <algorithm>
#include <array>

#include "engine/log/Log.h"
#include "engine/render/SpriteArt.h"

namespace engine {
namespace {

constexpr int kCells = SpriteSheet::kColumns * SpriteSheet::kColumns;

const SpriteArt* FindArt(std::string_view name) {
  for (const SpriteArt& art : AllSpriteArt()) {
    if (art.name == name) return &art;
  }
  return nullptr;
}

// The free cell, or {-1, -1} when the sheet has no room left for a span of this size.
glm::ivec2 FreePlace(const std::array<bool, kCells>& used, glm::ivec2 span) {
  const int n = SpriteSheet::kColumns;
  for (int y = 0; y + span.y <= n; ++y) {
    for (int x = 0; x + span.x <= n; ++x) {
      bool fits = true;
      for (int dy = 0; dy < span.y && fits; ++dy)
        for (int dx = 0; dx < span.x && fits; ++dx)
          fits = !used[(y + dy) * n + x + dx];
      if (fits) return {x, y};
    }
  }
  return {-1, -1};
}

}  // namespace

SpriteSheet::SpriteSheet() {
  const float texel = 1.f / kSide;
  std::array<bool, kCells> used{};
  for (const SpriteArt& art : AllSpriteArt()) {
    const glm::ivec2 place = FreePlace(used, art.cells);
    if (place.x < 0) {
      // Only a new sprite added without growing the sheet gets here; it draws as the square.
      Log::Error("SpriteSheet: no room for \"" + std::string(art.name) + "\"");
      m_Cells.push_back(m_Cells.empty() ? Cell{} : m_Cells.front());
      m_Places.push_back({-1, -1});
      continue;
    }
    for (int dy = 0; dy < art.cells.y; ++dy)
      for (int dx = 0; dx < art.cells.x; ++dx)
        used[(place.y + dy) * kColumns + place.x + dx] = true;
    const glm::ivec2 low = place * kCellPixels;
    const glm::ivec2 pixels = art.cells * kCellPixels;
    m_Cells.push_back({(glm::vec2(low) + 0.5f) * texel, (glm::vec2(low + pixels) - 0.5f) * texel});
    m_Places.push_back(low);
  }
  m_Used.assign(m_Cells.size(), false);
}

std::vector<std::string_view> SpriteSheet::Names() {
  std::vector<std::string_view> names;
  for (const SpriteArt& art : AllSpriteArt())
    names.push_back(art.name);
  return names;
}

bool SpriteSheet::Known(std::string_view name) {
  return FindArt(name) != nullptr;
}

float SpriteSheet::Aspect(std::string_view name) {
  const SpriteArt* art = FindArt(name);
  return art ? static_cast<float>(art->cells.x) / static_cast<float>(art->cells.y) : 1.f;
}

std::size_t SpriteSheet::IndexOf(std::string_view name) const {
  const std::span<const SpriteArt> all = AllSpriteArt();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Art added after this sheet was made is not on it, and a sprite that found no room has no
    // place of its own: the square stands in.
    if (all[i].name == name) return i < m_Cells.size() && m_Places[i].x >= 0 ? i : 0;
  }
  return 0;
}

const SpriteSheet::Cell& SpriteSheet::Find(std::string_view name) const {
  return m_Cells[IndexOf(name)];
}

const SpriteSheet::Cell& SpriteSheet::Use(std::string_view name) {
  const std::size_t i = IndexOf(name);
  if (!m_Used[i]) {
    m_Used[i] = true;
    m_Drawn.push_back(Draw(i));
  }
  return m_Cells[i];
}

bool SpriteSheet::DrawNext() {
  while (m_NextAhead < m_Cells.size() && (m_Used[m_NextAhead] || m_Places[m_NextAhead].x < 0))
    ++m_NextAhead;
  if (m_NextAhead == m_Cells.size()) return false;
  m_Used[m_NextAhead] = true;
  m_Drawn.push_back(Draw(m_NextAhead));
  return true;
}

SpriteSheet::Picture SpriteSheet::Draw(std::size_t index) const {
  const SpriteArt& art = AllSpriteArt()[index];
  Picture picture;
  picture.low = m_Places[index];
  picture.size = art.cells * kCellPixels;
  SpriteCanvas canvas(picture.size.x, picture.size.y);
  art.draw(canvas);
  picture.rgba.resize(static_cast<std::size_t>(picture.size.x) * picture.size.y * 4);
  canvas.CopyInto(picture.rgba, picture.size.x, 0, 0);
  return picture;
}

std::vector<std::uint8_t> SpriteSheet::DrawAll() const {
  std::vector<std::uint8_t> sheet(static_cast<std::size_t>(kSide) * kSide * 4, 0);
  for (std::size_t i = 0; i < m_Cells.size(); ++i) {
    if (m_Places[i].x < 0) continue;
    const Picture picture = Draw(i);
    const std::size_t row = static_cast<std::size_t>(picture.size.x) * 4;
    for (int y = 0; y < picture.size.y; ++y) {
      std::copy_n(
          picture.rgba.begin() + static_cast<std::ptrdiff_t>(y * row), row,
          sheet.begin() +
              static_cast<std::ptrdiff_t>(
                  ((static_cast<std::size_t>(picture.low.y) + y) * kSide + picture.low.x) * 4));
    }
  }
  return sheet;
}

}  // namespace engine
