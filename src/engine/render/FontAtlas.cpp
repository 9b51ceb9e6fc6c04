// Packing with stb_truetype (2 x 2 oversampling for smooth scaling), one glyph at a time into a
// packing context kept open for the atlas's life; kerning is applied here because packed quads
// carry none. A glyph's pixels do not depend on where it lands, so text looks the same whatever
// order its glyphs were first met in.
#include "engine/render/FontAtlas.h"

#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#if __has_include(<stb/stb_truetype.h>)
#include <stb/stb_truetype.h>
#else
#include <stb_truetype.h>
#endif

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = kReplacementCharacter;
constexpr int kAsciiFirst = 32, kAsciiCount = 95;   // ' ' .. '~'
constexpr int kLatinFirst = 160, kLatinCount = 96;  // U+00A0 .. U+00FF
constexpr int kGlyphCount = kAsciiCount + kLatinCount + 1;
constexpr int kReplacementIndex = kGlyphCount - 1;
constexpr int kPadding = 1;  // clear texels between packed glyphs

int GlyphIndex(char32_t cp) {
  if (cp >= kAsciiFirst && cp < kAsciiFirst + kAsciiCount)
    return static_cast<int>(cp) - kAsciiFirst;
  if (cp >= kLatinFirst && cp < kLatinFirst + kLatinCount) {
    return kAsciiCount + static_cast<int>(cp) - kLatinFirst;
  }
  return kReplacementIndex;
}

char32_t CodepointOf(int index) {
  if (index < kAsciiCount) return static_cast<char32_t>(kAsciiFirst + index);
  if (index < kAsciiCount + kLatinCount)
    return static_cast<char32_t>(kLatinFirst + index - kAsciiCount);
  return kReplacement;
}

}  // namespace

struct FontAtlas::Data {
  std::vector<unsigned char> file;  // stb reads the font in place
  stbtt_fontinfo info{};
  int offset = 0;
  float unitScale = 0.f;  // em per font unit
  stbtt_pack_context pack{};
  bool packOpen = false;
  bool warnedFull = false;
  stbtt_packedchar glyphs[kGlyphCount]{};
  bool tried[kGlyphCount]{};   // asked for once: packed, or found no room
  bool packed[kGlyphCount]{};  // on the atlas (a space too: it has an advance, no pixels)

  ~Data() {
    if (packOpen) stbtt_PackEnd(&pack);
  }
};

FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path) {
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  auto data = std::make_unique<Data>();
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size > 0) {
    data->file.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data->file.data()), size)) data->file.clear();
  }
  data->offset = data->file.empty() ? -1 : stbtt_GetFontOffsetForIndex(data->file.data(), 0);
  if (data->offset < 0 || !stbtt_InitFont(&data->info, data->file.data(), data->offset)) {
    Log::Error("Font unreadable for drawing: " + path + " (labels are not drawn)");
    return nullptr;
  }
  data->unitScale = stbtt_ScaleForMappingEmToPixels(&data->info, 1.f);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&data->info, &ascent, &descent, &lineGap);
  atlas->m_Ascent = static_cast<float>(ascent) * data->unitScale;
  atlas->m_LineHeight = static_cast<float>(ascent - descent + lineGap) * data->unitScale;

  atlas->m_Pixels.reset(new std::uint8_t[static_cast<std::size_t>(kSide) * kSide]);
  if (!stbtt_PackBegin(&data->pack, atlas->m_Pixels.get(), kSide, kSide, 0, kPadding, nullptr)) {
    Log::Error("Font atlas could not be started (labels are not drawn)");
    return nullptr;
  }
  data->packOpen = true;
  stbtt_PackSetOversampling(&data->pack, 2, 2);
  atlas->m_Data = std::move(data);
  return atlas;
}

bool FontAtlas::Glyph(char32_t cp, float em, float penX, GlyphQuad& out, float& advance) {
  Data& d = *m_Data;
  const int index = GlyphIndex(cp);
  if (!d.tried[index]) {
    d.tried[index] = true;
    int codepoint = static_cast<int>(CodepointOf(index));
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(kAtlasEm);
    range.array_of_unicode_codepoints = &codepoint;
    range.num_chars = 1;
    range.chardata_for_range = &d.glyphs[index];
    if (stbtt_PackFontRanges(&d.pack, d.file.data(), d.offset, &range, 1)) {
      d.packed[index] = true;
      const stbtt_packedchar& g = d.glyphs[index];
      if (g.x1 > g.x0 && g.y1 > g.y0) {
        const int begin = std::max(0, g.y0 - kPadding);
        const int end = std::min(kSide, g.y1 + kPadding);
        if (m_ChangedBegin >= m_ChangedEnd) {
          m_ChangedBegin = begin;
          m_ChangedEnd = end;
        } else {
          m_ChangedBegin = std::min(m_ChangedBegin, begin);
          m_ChangedEnd = std::max(m_ChangedEnd, end);
        }
      }
    } else {
      // Not drawn, still measured (below, from the font).
      d.glyphs[index] = {};
      if (!d.warnedFull) Log::Warning("Font atlas is full: some characters are not drawn");
      d.warnedFull = true;
    }
  }
  const stbtt_packedchar& g = d.glyphs[index];
  if ((index == kReplacementIndex && cp != kReplacement) || !d.packed[index]) {
    // Not in the atlas (measured as itself, like Font, drawn as the replacement mark), or a
    // glyph the atlas had no room for.
    int adv = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&d.info, static_cast<int>(cp), &adv, &bearing);
    advance = static_cast<float>(adv) * d.unitScale * em;
  } else {
    advance = g.xadvance * (em / kAtlasEm);
  }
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

FontAtlas::Rows FontAtlas::ChangedRows() const {
  if (m_ChangedBegin >= m_ChangedEnd) return {};
  return {m_ChangedBegin, m_ChangedEnd - m_ChangedBegin};
}

void FontAtlas::TakeChangedRows() {
  m_ChangedBegin = m_ChangedEnd = 0;
}

float FontAtlas::Kerning(char32_t a, char32_t b, float em) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&m_Data->info, static_cast<int>(a),
                                                          static_cast<int>(b))) *
         m_Data->unitScale * em;
}

}  // namespace engine
