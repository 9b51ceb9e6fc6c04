// Packing with stb_truetype (2 x 2 oversampling for smooth scaling); kerning is applied here
// because packed quads carry none.
#include "engine/render/FontAtlas.h"

#include "engine/ui/Utf8.h"

#include <fstream>
#include <iterator>

#if __has_include(<stb/stb_truetype.h>)
#include <stb/stb_truetype.h>
#else
#include <stb_truetype.h>
#endif

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = kReplacementCharacter;
// Packed ranges, in atlas order.
constexpr int kAsciiFirst = 32, kAsciiCount = 95;   // ' ' .. '~'
constexpr int kLatinFirst = 160, kLatinCount = 96;  // U+00A0 .. U+00FF
constexpr int kGlyphCount = kAsciiCount + kLatinCount + 1;

}  // namespace

struct FontAtlas::Data {
  std::vector<unsigned char> file;  // stb reads the font in place
  stbtt_fontinfo info{};
  float unitScale = 0.f;  // em per font unit
  stbtt_packedchar glyphs[kGlyphCount]{};
};

FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path) {
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  auto data = std::make_unique<Data>();
  std::ifstream in(path, std::ios::binary);
  data->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = data->file.empty() ? -1 : stbtt_GetFontOffsetForIndex(data->file.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&data->info, data->file.data(), offset)) {
    Log::Error("Font unreadable for drawing: " + path + " (labels are not drawn)");
    return nullptr;
  }
  data->unitScale = stbtt_ScaleForMappingEmToPixels(&data->info, 1.f);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&data->info, &ascent, &descent, &lineGap);
  atlas->m_Ascent = static_cast<float>(ascent) * data->unitScale;
  atlas->m_LineHeight = static_cast<float>(ascent - descent + lineGap) * data->unitScale;

  atlas->m_Pixels.assign(static_cast<std::size_t>(kSide) * kSide, 0);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, atlas->m_Pixels.data(), kSide, kSide, 0, 1, nullptr)) {
    Log::Error("Font atlas could not be started (labels are not drawn)");
    return nullptr;
  }
  stbtt_PackSetOversampling(&pack, 2, 2);
  int replacement = static_cast<int>(kReplacement);
  stbtt_pack_range ranges[3] = {};
  ranges[0] = {STBTT_POINT_SIZE(kAtlasEm), kAsciiFirst, nullptr, kAsciiCount, data->glyphs, 0, 0};
  ranges[1] = {STBTT_POINT_SIZE(kAtlasEm), kLatinFirst, nullptr, kLatinCount,
               data->glyphs + kAsciiCount, 0,           0};
  ranges[2] = {STBTT_POINT_SIZE(kAtlasEm),
               0,
               &replacement,
               1,
               data->glyphs + kAsciiCount + kLatinCount,
               0,
               0};
  const int packed = stbtt_PackFontRanges(&pack, data->file.data(), offset, ranges, 3);
  stbtt_PackEnd(&pack);
  if (!packed) Log::Warning("Font atlas is full: some characters are not drawn");
  atlas->m_Data = std::move(data);
  return atlas;
}

int FontAtlas::GlyphIndex(char32_t cp) const {
  if (cp >= kAsciiFirst && cp < kAsciiFirst + kAsciiCount)
    return static_cast<int>(cp) - kAsciiFirst;
  if (cp >= kLatinFirst && cp < kLatinFirst + kLatinCount) {
    return kAsciiCount + static_cast<int>(cp) - kLatinFirst;
  }
  return kGlyphCount - 1;
}

bool FontAtlas::Glyph(char32_t cp, float em, float penX, GlyphQuad& out, float& advance) const {
  const Data& d = *m_Data;
  if (GlyphIndex(cp) == kGlyphCount - 1 && cp != kReplacement) {
    // Not in the atlas: measured as itself (like Font), drawn as the replacement mark.
    int adv = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&d.info, static_cast<int>(cp), &adv, &bearing);
    advance = static_cast<float>(adv) * d.unitScale * em;
  } else {
    advance = d.glyphs[GlyphIndex(cp)].xadvance * (em / kAtlasEm);
  }
  const stbtt_packedchar& g = d.glyphs[GlyphIndex(cp)];
  if (g.x1 <= g.x0 || g.y1 <= g.y0) return false;  // a space
  const float k = em / kAtlasEm;
  // stb's offsets are y down from the baseline; ours are y up.
  out.min = {penX + g.xoff * k, -g.yoff2 * k};
  out.max = {penX + g.xoff2 * k, -g.yoff * k};
  const float texel = 1.f / kSide;
  out.uvMin = {g.x0 * texel, g.y1 * texel};
  out.uvMax = {g.x1 * texel, g.y0 * texel};
  return true;
}

float FontAtlas::Kerning(char32_t a, char32_t b, float em) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&m_Data->info, static_cast<int>(a),
                                                          static_cast<int>(b))) *
         m_Data->unitScale * em;
}

}  // namespace engine
