/*
 * Measures text by reading a memory-mapped font through stb_truetype. The metric calls first go
 * through EnsureLoaded, which tries once and fills m_Data only on full success, so a null m_Data
 * selects the fallback sizes. Sums are kept in integer font units and scaled to the requested size
 * at the end. Measuring also writes the advance cache, so calls on one Font must not overlap
 * between threads.
 */
#include "engine/ui/Font.h"

#include "engine/ui/Utf8.h"

#include <fcntl.h>  // the font file is mapped, not copied
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>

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

namespace {

// A file mapped read-only for the life of the object. Only the pages read are brought in: text
// metrics read a few tables, never the outlines that make up most of a face.
class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile() {
    if (m_Bytes != nullptr) ::munmap(const_cast<unsigned char*>(m_Bytes), m_Size);
  }

  // False when the file cannot be opened; an empty or unmappable file opens with no bytes.
  bool Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    // A directory can be opened read-only too, and mmap rejects a length of zero, so both are
    // filtered out here and leave m_Bytes null.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
      const auto size = static_cast<std::size_t>(status.st_size);
      void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
      // mmap reports failure with MAP_FAILED, not null; storing that value would make the
      // destructor unmap it.
      if (bytes != MAP_FAILED) {
        m_Bytes = static_cast<const unsigned char*>(bytes);
        m_Size = size;
      }
    }
    ::close(fd);
    // True even with no bytes, which lets the caller tell a missing file from an unreadable one.
    // The mapping stays valid after the descriptor is closed.
    return true;
  }
  const unsigned char* Bytes() const { return m_Bytes; }

 private:
  const unsigned char* m_Bytes = nullptr;
  std::size_t m_Size = 0;
};

}  // namespace

struct Font::Data {
  MappedFile file;  // stb reads the font in place: it must outlive `info`
  stbtt_fontinfo info{};
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  // With 2048 units per em this is 1/2048, so an advance of 1024 units at size 36 gives 18.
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
    // A codepoint the font lacks gets the advance of its missing-glyph shape, and that is cached
    // like any other.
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

// Defined here because destroying the unique_ptr needs the complete Data type, which the header
// only declares.
Font::~Font() = default;

Font& Font::Default() {
  // Built in place on the first call, which is why a type that cannot be copied can be returned
  // from the lambda. Only the path is looked up here; the file is opened by the first metric or
  // status call.
  static Font font = [] {
    std::string error;
    std::string path = FindUiFont(FindAssetsFolder(ExecutableFolder()), error);
    return Font(std::move(path), std::move(error));
  }();
  return font;
}

void Font::EnsureLoaded() {
  if (m_Tried) return;
  // Set before the attempt, so a failure is neither retried nor logged again.
  m_Tried = true;
  if (m_Path.empty()) {
    if (m_Error.empty()) m_Error = "no font file was given";
    Log::Error(m_Error + " (text is measured as half its size per character)");
    return;
  }
  auto data = std::make_unique<Data>();
  if (!data->file.Open(m_Path)) {
    m_Error = "Font not found: " + m_Path;
    Log::Error(m_Error + " (text is measured as half its size per character)");
    return;
  }
  const unsigned char* bytes = data->file.Bytes();
  // Index 0 picks the first face when the file is a collection. Null bytes become -1, which keeps
  // stb from being called on them.
  const int offset = bytes == nullptr ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
  if (offset < 0 || !stbtt_InitFont(&data->info, bytes, offset)) {
    m_Error = "Font unreadable: " + m_Path;
    Log::Error(m_Error + " (text is measured as half its size per character)");
    return;
  }
  // The array has no initial values, so it must be filled before Advance can read it; 0 would pass
  // for a cached width.
  data->asciiAdvance.fill(-1);
  data->unitScale = stbtt_ScaleForMappingEmToPixels(&data->info, 1.f);
  stbtt_GetFontVMetrics(&data->info, &data->ascent, &data->descent, &data->lineGap);
  // Handed over last, so a half-read font is never visible as loaded.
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
    // Counts codepoints, not bytes: five characters at size 20 measure 50, however many bytes they
    // take.
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++count)
      NextCodepoint(utf8, i);
    return 0.5f * size * static_cast<float>(count);
  }
  int units = 0;
  char32_t previous = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodepoint(utf8, i);
    // Kerning belongs to a pair, so the first character has none.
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
  // stb gives descent as a negative number below the baseline, so subtracting it adds: 1900 -
  // (-500) + 0 is 2400 units.
  const int units = m_Data->ascent - m_Data->descent + m_Data->lineGap;
  return static_cast<float>(units) * m_Data->unitScale * size;
}

}  // namespace engine
