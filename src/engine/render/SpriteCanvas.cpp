#include "engine/render/SpriteCanvas.h"

namespace engine {
namespace {

// The colour of a pixel no shape has reached yet (a negative red marks it).
constexpr glm::vec4 kUntouched{-1.f, 1.f, 1.f, 0.f};

std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>((v < 0.f ? 0.f : v > 1.f ? 1.f : v) * 255.f + 0.5f);
}

}  // namespace

SpriteCanvas::SpriteCanvas(int width, int height)
    : m_Width(width),
      m_Height(height),
      m_Pixels(static_cast<std::size_t>(width) * height, kUntouched) {}

glm::vec2 SpriteCanvas::PointOf(int x, int y) const {
  const float unit = 2.f / static_cast<float>(m_Height);  // drawing units per texel
  return {(static_cast<float>(x) + 0.5f) * unit - HalfWidth(),
          (static_cast<float>(y) + 0.5f) * unit - 1.f};
}

void SpriteCanvas::Over(glm::vec4& px, const Color& colour, float coverage) {
  // A clear pixel takes the colour of the first shape that comes near it, so that filtering at
  // the sprite's edge blends towards that shape's colour, not towards black.
  if (px.r < 0.f) px = {colour.r, colour.g, colour.b, 0.f};
  const float a = colour.a * coverage;
  if (a <= 0.f) return;
  // Plain floats rather than vector maths: this runs for every pixel of every shape, and
  // start-up in a debug build should not wait on it.
  const float under = px.a * (1.f - a);
  const float out = a + under;
  px.r = (colour.r * a + px.r * under) / out;
  px.g = (colour.g * a + px.g * under) / out;
  px.b = (colour.b * a + px.b * under) / out;
  px.a = out;
}

void SpriteCanvas::CopyInto(std::vector<std::uint8_t>& sheet, int sheetWidth, int x0,
                            int y0) const {
  for (int y = 0; y < m_Height; ++y) {
    for (int x = 0; x < m_Width; ++x) {
      glm::vec4 px = At(x, y);
      if (px.r < 0.f) px = glm::vec4(1.f, 1.f, 1.f, 0.f);
      std::uint8_t* out = &sheet[(static_cast<std::size_t>(y0 + y) * sheetWidth + x0 + x) * 4];
      for (int i = 0; i < 4; ++i)
        out[i] = ToByte(px[i]);
    }
  }
}

}  // namespace engine
