// Text metrics from a TrueType file: advance widths (cached per codepoint) and kerning. The UI's
// font (FontLookup.h) is loaded once, on first use; a missing or broken file logs one error and
// every character is then measured as half the font size wide. The game's start checks Loaded()
// and refuses to run without it, so players never see a game with no text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Font {
 public:
  // An empty path is a font that was not found: `notFound` is then its error.
  explicit Font(std::string path, std::string notFound = {});
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The UI font, shared by every label: found once, with the assets folder found from the
  // executable (FindUiFont).
  static Font& Default();

  // Width of one line of UTF-8 text with an em size of `size`, in the units of `size`. Bytes that
  // are not valid UTF-8 count as U+FFFD.
  float MeasureWidth(std::string_view utf8, float size);
  // Ascent minus descent plus line gap, at em size `size`.
  float LineHeight(float size);
  // False once loading failed (tries on first call); Error() then says why, in one line.
  bool Loaded();
  const std::string& Error();
  // The file read; empty when no font was found.
  const std::string& Path() const { return m_Path; }

 private:
  struct Data;
  void EnsureLoaded();

  std::string m_Path;
  std::string m_Error;
  std::unique_ptr<Data> m_Data;
  bool m_Tried = false;
};

}  // namespace engine
