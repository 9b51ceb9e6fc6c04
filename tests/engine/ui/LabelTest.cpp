// Text measured with the UI font: real advances and kerning, UTF-8, scaling with the font size,
// the fallback without a font file, and alignment of the text's box.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include <stb/stb_truetype.h>

#include "UiFixture.h"
#include "engine/log/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"

namespace {

using engine::Font;
using engine::Label;

// The font read straight from the file, to check the label against.
struct FontFile {
  // `info` keeps a pointer into this buffer, so the bytes must stay in place and unchanged for as
  // long as the font is read; a copied FontFile would still point at the first one's bytes.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};

  FontFile() {
    std::ifstream in(Font::Default().Path(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty `bytes` is the one sign of failure, for a file that cannot be read as for one that
    // does not parse. The emptiness test comes first so that the parser is not handed an empty
    // buffer.
    if (bytes.empty() || !stbtt_InitFont(&info, bytes.data(), 0)) bytes.clear();
  }
  // Adds up whole font units and scales once at the end, so no rounding builds up from character
  // to character. Needs a font that loaded.
  float Width(const std::vector<int>& codepoints, float size) const {
    int units = 0;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
      int advance = 0;
      int bearing = 0;
      stbtt_GetCodepointHMetrics(&info, codepoints[i], &advance, &bearing);
      units += advance;
      // Kerning belongs to a pair, so it starts with the second character: "AV" gets two advances
      // and one kern.
      if (i > 0) units += stbtt_GetCodepointKernAdvance(&info, codepoints[i - 1], codepoints[i]);
    }
    return units * stbtt_ScaleForMappingEmToPixels(&info, size);
  }
};

struct LabelTest : ui_test::UiFixture {
  Label& label = MakeElement("Label", nullptr, {300, 150}, {400, 100}).AddComponent<Label>();
};

TEST_F(LabelTest, WidthIsTheFontsAdvancesAndKerning) {
  const FontFile file;
  ASSERT_FALSE(file.bytes.empty()) << "the UI font is missing: " << Font::Default().Path();
  // A pair the font kerns, so that a measure without kerning would show.
  ASSERT_NE(stbtt_GetCodepointKernAdvance(&file.info, 'A', 'V'), 0);

  const struct {
    const char* text;
    // Written out by hand, independent of the label's UTF-8 reading: \xc3\xa4 is 0xE4 and
    // \xe2\x82\xac is 0x20AC, so the last text's 12 bytes are 9 characters.
    std::vector<int> codepoints;
  } cases[] = {
      {"AV", {'A', 'V'}},
      {"Bandage 3x", {'B', 'a', 'n', 'd', 'a', 'g', 'e', ' ', '3', 'x'}},
      {"Pl\xc3\xa4ster \xe2\x82\xac", {'P', 'l', 0xE4, 's', 't', 'e', 'r', ' ', 0x20AC}},
  };
  for (const auto& c : cases) {
    label.text = c.text;
    label.fontSize = 36.f;
    EXPECT_NEAR(label.MeasuredWidth(), file.Width(c.codepoints, 36.f), 1e-3f) << c.text;
  }
  // The font size is still 36 from the loop, so the two bare advances at 36 differ from the
  // label's width by the kern alone.
  label.text = "AV";
  int advanceA = 0;
  int advanceV = 0;
  int bearing = 0;
  stbtt_GetCodepointHMetrics(&file.info, 'A', &advanceA, &bearing);
  stbtt_GetCodepointHMetrics(&file.info, 'V', &advanceV, &bearing);
  EXPECT_NE(label.MeasuredWidth(),
            (advanceA + advanceV) * stbtt_ScaleForMappingEmToPixels(&file.info, 36.f));
}

TEST_F(LabelTest, WidthGrowsWithTextAndFontSize) {
  label.text = "";
  EXPECT_EQ(label.MeasuredWidth(), 0.f);
  label.text = "Gauze";
  // Taken at the label's initial font size; the doubling expected at 72 below holds only if that
  // size is 36.
  const float base = label.MeasuredWidth();
  EXPECT_GT(base, 0.f);
  label.text = "Gauze roll";
  EXPECT_GT(label.MeasuredWidth(), base);
  label.text = "Gauze";
  label.fontSize = 72.f;
  EXPECT_NEAR(label.MeasuredWidth(), 2.f * base, 1e-3f);
}

TEST(FontFallback, MissingFileLogsOnceAndMeasuresHalfTheSizePerCharacter) {
  // Capturing starts before the font is made, so an error counts whether it is logged on
  // construction or on the first measure.
  engine::LogCapture log;
  Font font("/nonexistent/fonts/Missing.ttf");
  EXPECT_FLOAT_EQ(font.MeasureWidth("ab", 36.f), 36.f);
  // Characters, not bytes: a two-byte letter and a stray byte count one each.
  EXPECT_FLOAT_EQ(font.MeasureWidth("\xc3\xa4\xff", 10.f), 10.f);
  EXPECT_FALSE(font.Loaded());
  std::size_t errors = 0;
  for (const auto& line : log.Lines())
    errors += line.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 1u);
}

TEST_F(LabelTest, TextBoxIsAlignedInsideTheRectangle) {
  label.text = "Splint";
  const float width = label.MeasuredWidth();
  const float height = Font::Default().LineHeight(label.fontSize);
  ASSERT_LT(width, 400.f);
  ASSERT_LT(height, 100.f);
  // The rectangle is 100..500 by 100..200.
  const struct {
    engine::TextAlignment horizontal;
    engine::VerticalAlignment vertical;
    // The lower left corner of the text's box, with y pointing up: Top therefore ends at 200 and
    // starts one line height below it.
    float x, y;
  } cases[] = {
      {engine::TextAlignment::Left, engine::VerticalAlignment::Top, 100.f, 200.f - height},
      {engine::TextAlignment::Center, engine::VerticalAlignment::Middle, 300.f - width / 2,
       150.f - height / 2},
      {engine::TextAlignment::Right, engine::VerticalAlignment::Bottom, 500.f - width, 100.f},
  };
  for (const auto& c : cases) {
    label.alignment = c.horizontal;
    label.verticalAlignment = c.vertical;
    const engine::Rect r = label.TextRect(screen);
    EXPECT_NEAR(r.x, c.x, 1e-3f);
    EXPECT_NEAR(r.y, c.y, 1e-3f);
    EXPECT_NEAR(r.width, width, 1e-3f);
  }
  // At half the screen the box halves with everything else.
  EXPECT_NEAR(label.TextRect({540, 960}).width, width / 2, 1e-3f);
}

}  // namespace
