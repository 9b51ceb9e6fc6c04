// Text metrics from a TrueType file: advance widths (cached per codepoint) and kerning. The UI's
// font is loaded once, on first use; a missing or broken file logs one error and every character
// is then measured as half the font size wide.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Font {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  explicit Font(std::string path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The UI font, shared by every label.
  static Font& Default();

  // Width of one line of UTF-8 text with an em size of `size`, in the units of `size`. Bytes that
  // are not valid UTF-8 count as U+FFFD.
  float MeasureWidth(std::string_view utf8, float size);
  // Ascent minus descent plus line gap, at em size `size`.
  float LineHeight(float size);
  // False once loading failed (tries on first call).
  bool Loaded();

 private:
  struct Data;
  void EnsureLoaded();

  std::string m_Path;
  std::unique_ptr<Data> m_Data;
  bool m_Tried = false;
};

}  // namespace engine
