#include "engine/ui/Font.h"

#include "engine/ui/Utf8.h"

#include <array>
#include <fstream>
#include <unordered_map>
#include <vector>

#if __has_include(<stb/stb_truetype.h>)
#include <stb/stb_truetype.h>
#else
#include <stb_truetype.h>
#endif

#include "engine/assets/AssetsFolder.h"
#include "engine/log/Log.h"
#include "engine/platform/SystemFolders.h"
#include "engine/ui/FontLookup.h"

namespace engine {

struct Font::Data {
  std::vector<unsigned char> file;  // stb reads the font in place: it must outlive `info`
  stbtt_fontinfo info{};
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  float unitScale = 0.f;  // em per font unit
  // Advances in font units; -1 = not looked up yet. ASCII in a table, the rest in a map.
  std::array<int, 128> asciiAdvance;
  std::unordered_map<char32_t, int> otherAdvance;

  int Advance(char32_t cp) {
    int* slot = nullptr;
    if (cp < asciiAdvance.size()) {
      slot = &asciiAdvance[cp];
      if (*slot >= 0) return *slot;
    } else if (auto it = otherAdvance.find(cp); it != otherAdvance.end()) {
      return it->second;
    }
    int advance = 0;
    int leftBearing = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &advance, &leftBearing);
    if (slot) {
      *slot = advance;
    } else {
      otherAdvance.emplace(cp, advance);
    }
    return advance;
  }
};

Font::Font(std::string path, std::string notFound)
    : m_Path(std::move(path)), m_Error(std::move(notFound)) {}

Font::~Font() = default;

Font& Font::Default() {
  static Font font = [] {
    std::string error;
    std::string path = FindUiFont(FindAssetsFolder(ExecutableFolder()), error);
    return Font(std::move(path), std::move(error));
  }();
  return font;
}

void Font::EnsureLoaded() {
  if (m_Tried) return;
  m_Tried = true;
  if (m_Path.empty()) {
    if (m_Error.empty()) m_Error = "no font file was given";
    Log::Error(m_Error + " (text is measured as half its size per character)");
    return;
  }
  std::ifstream in(m_Path, std::ios::binary);
  if (!in) {
    m_Error = "Font not found: " + m_Path;
    Log::Error(m_Error + " (text is measured as half its size per character)");
    return;
  }
  auto data = std::make_unique<Data>();
  // One read of the whole file into a buffer of its size: copied a character at a time, the
  // 740 KB face took most of a millisecond and grew its buffer to twice the file.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) {
    data->file.resize(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(data->file.data()), size)) data->file.clear();
  }
  const int offset = data->file.empty() ? -1 : stbtt_GetFontOffsetForIndex(data->file.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&data->info, data->file.data(), offset)) {
    m_Error = "Font unreadable: " + m_Path;
    Log::Error(m_Error + " (text is measured as half its size per character)");
    return;
  }
  data->asciiAdvance.fill(-1);
  data->unitScale = stbtt_ScaleForMappingEmToPixels(&data->info, 1.f);
  stbtt_GetFontVMetrics(&data->info, &data->ascent, &data->descent, &data->lineGap);
  m_Data = std::move(data);
}

const std::string& Font::Error() {
  EnsureLoaded();
  return m_Error;
}

bool Font::Loaded() {
  EnsureLoaded();
  return m_Data != nullptr;
}

float Font::MeasureWidth(std::string_view utf8, float size) {
  EnsureLoaded();
  if (!m_Data) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++count)
      NextCodepoint(utf8, i);
    return 0.5f * size * static_cast<float>(count);
  }
  int units = 0;
  char32_t previous = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodepoint(utf8, i);
    if (previous) {
      units += stbtt_GetCodepointKernAdvance(&m_Data->info, static_cast<int>(previous),
                                             static_cast<int>(cp));
    }
    units += m_Data->Advance(cp);
    previous = cp;
  }
  return static_cast<float>(units) * m_Data->unitScale * size;
}

float Font::LineHeight(float size) {
  EnsureLoaded();
  if (!m_Data) return size;
  const int units = m_Data->ascent - m_Data->descent + m_Data->lineGap;
  return static_cast<float>(units) * m_Data->unitScale * size;
}

}  // namespace engine
