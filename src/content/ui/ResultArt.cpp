// Word art from a small stroke font: each capital is a few round-ended strokes and arcs on a
// glyph one unit tall, so a word is one signed distance (the nearest stroke) painted three times:
// a dark rim, the lower colour, then the upper colour over the top half.
#include "content/ui/ResultArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/math/Color.h"
#include "engine/render/SignedDistance.h"
#include "engine/render/SpriteArt.h"

namespace content::ui {
namespace {

using glm::vec2;
using namespace engine::sdf;

// One stroke of a glyph: a segment a..b, or (when `arc`) an arc about a of radius b.x from b.y to
// `to` degrees.
struct Stroke {
  vec2 a;
  vec2 b;
  bool arc = false;
  float to = 0.f;
};

struct Glyph {
  char letter;
  float width;  // in glyph heights, strokes' centres only
  std::array<Stroke, 5> strokes;
  int count;
};

constexpr Stroke Line(vec2 a, vec2 b) {
  return {a, b, false, 0.f};
}
constexpr Stroke Bend(vec2 centre, float radius, float from, float to) {
  return {centre, {radius, from}, true, to};
}

// The capitals the words need, in glyph units: x from 0 to the width, y from 0 (base) to 1.
constexpr Glyph kGlyphs[] = {
    {'A',
     0.66f,
     {Line({0, 0}, {0.33f, 1}), Line({0.33f, 1}, {0.66f, 0}), Line({0.14f, 0.38f}, {0.52f, 0.38f})},
     3},
    {'C', 0.62f, {Bend({0.5f, 0.5f}, 0.5f, 50.f, 310.f)}, 1},
    {'D',
     0.62f,
     {Line({0, 0}, {0, 1}), Line({0, 1}, {0.12f, 1}), Bend({0.12f, 0.5f}, 0.5f, -90.f, 90.f),
      Line({0.12f, 0}, {0, 0})},
     4},
    {'E',
     0.5f,
     {Line({0, 0}, {0, 1}), Line({0, 1}, {0.5f, 1}), Line({0, 0.5f}, {0.4f, 0.5f}),
      Line({0, 0}, {0.5f, 0})},
     4},
    {'F',
     0.5f,
     {Line({0, 0}, {0, 1}), Line({0, 1}, {0.5f, 1}), Line({0, 0.52f}, {0.4f, 0.52f})},
     3},
    {'G', 0.7f, {Bend({0.5f, 0.5f}, 0.5f, 50.f, 350.f), Line({0.99f, 0.42f}, {0.6f, 0.42f})}, 2},
    {'H',
     0.58f,
     {Line({0, 0}, {0, 1}), Line({0.58f, 0}, {0.58f, 1}), Line({0, 0.5f}, {0.58f, 0.5f})},
     3},
    {'N', 0.6f, {Line({0, 0}, {0, 1}), Line({0, 1}, {0.6f, 0}), Line({0.6f, 0}, {0.6f, 1})}, 3},
    {'O', 0.8f, {Bend({0.4f, 0.5f}, 0.5f, 0.f, 360.f)}, 1},
    {'P',
     0.52f,
     {Line({0, 0}, {0, 1}), Line({0, 1}, {0.27f, 1}), Bend({0.27f, 0.74f}, 0.26f, -90.f, 90.f),
      Line({0.27f, 0.48f}, {0, 0.48f})},
     4},
    {'R',
     0.56f,
     {Line({0, 0}, {0, 1}), Line({0, 1}, {0.27f, 1}), Bend({0.27f, 0.74f}, 0.26f, -90.f, 90.f),
      Line({0.27f, 0.48f}, {0, 0.48f}), Line({0.24f, 0.48f}, {0.56f, 0})},
     5},
    {'S',
     0.52f,
     {Bend({0.26f, 0.75f}, 0.25f, 90.f, 270.f), Bend({0.26f, 0.25f}, 0.25f, -90.f, 90.f),
      Line({0.26f, 1.f}, {0.5f, 0.95f}), Line({0.26f, 0.f}, {0.02f, 0.05f})},
     4},
    {'T', 0.6f, {Line({0, 1}, {0.6f, 1}), Line({0.3f, 1}, {0.3f, 0})}, 2},
    {'V', 0.66f, {Line({0, 1}, {0.33f, 0}), Line({0.33f, 0}, {0.66f, 1})}, 2},
    {'!', 0.f, {Line({0, 1}, {0, 0.46f}), Line({0, 0.f}, {0, 0.03f})}, 2},
};

constexpr float kStroke = 0.12f;  // half the thickness of a stroke, in glyph heights
constexpr float kGap = 0.3f;      // between two glyphs' strokes
constexpr float kSpace = 0.4f;    // a space

const Glyph* FindGlyph(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.letter == c) return &g;
  return nullptr;
}

float WordWidth(std::string_view word) {
  float width = 0.f;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const Glyph* g = FindGlyph(word[i]);
    width += g ? g->width : kSpace;
    if (i + 1 < word.size()) width += kGap;
  }
  return width;
}

// The nearest stroke of `word`, laid out in a canvas of half width `halfWidth` (drawing space),
// centred, as large as fits with room for the rim.
float WordDistance(vec2 p, std::string_view word, float halfWidth) {
  const float inner = WordWidth(word);
  const float height = std::min(1.1f, (2.f * halfWidth - 0.5f) / (inner + 2.f * kStroke));
  const vec2 origin{-0.5f * inner * height, -0.5f * height};
  float d = 1e9f;
  float x = 0.f;
  for (char c : word) {
    const Glyph* g = FindGlyph(c);
    if (g) {
      for (int i = 0; i < g->count; ++i) {
        const Stroke& s = g->strokes[static_cast<std::size_t>(i)];
        const vec2 a = origin + (s.a + vec2(x, 0.f)) * height;
        const float r = kStroke * height;
        const float stroke = s.arc ? Arc(p, a, s.b.x * height, s.b.y, s.to, r)
                                   : Segment(p, a, origin + (s.b + vec2(x, 0.f)) * height, r);
        d = std::min(d, stroke);
      }
    }
    x += (g ? g->width : kSpace) + kGap;
  }
  return d;
}

struct WordLook {
  engine::Color rim;
  engine::Color low;
  engine::Color high;
};

constexpr WordLook kGold{engine::Color::FromBytes(120, 56, 10),
                         engine::Color::FromBytes(255, 150, 20),
                         engine::Color::FromBytes(255, 226, 70)};
constexpr WordLook kBlue{engine::Color::FromBytes(22, 44, 110),
                         engine::Color::FromBytes(60, 150, 255),
                         engine::Color::FromBytes(150, 225, 255)};
constexpr WordLook kRed{engine::Color::FromBytes(96, 16, 28), engine::Color::FromBytes(235, 64, 64),
                        engine::Color::FromBytes(255, 150, 120)};

template <const char* Word, const WordLook& Look>
void DrawWord(engine::SpriteCanvas& c) {
  const float half = c.HalfWidth();
  const auto word = [half](vec2 p) { return WordDistance(p, Word, half); };
  c.Fill([&](vec2 p) { return word(p) - 0.09f; }, Look.rim);
  c.Fill(word, Look.low);
  c.Fill([&](vec2 p) { return std::max(word(p), -p.y - 0.02f); }, Look.high);
  // A glint along the top of the upper half.
  c.Fill([&](vec2 p) { return std::max(word(p) + 0.05f, -(p.y - 0.3f)); },
         engine::Color::White().WithAlpha(0.55f));
}

// A soft burst of light: sixteen rays and a glow that fades outwards; white, for a tint.
void DrawHalo(engine::SpriteCanvas& c) {
  for (float r : {0.9f, 0.72f, 0.56f, 0.42f, 0.3f})
    c.Fill(
        [r](vec2 p) {
          return Circle(p, {0.f, 0.f}, r);
        },
        engine::Color::White().WithAlpha(0.12f));
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * 0.3926991f;
    const std::array<vec2, 3> ray = {vec2{0.f, 0.f},
                                     0.98f * vec2{std::cos(a - 0.075f), std::sin(a - 0.075f)},
                                     0.98f * vec2{std::cos(a + 0.075f), std::sin(a + 0.075f)}};
    c.Fill([ray](vec2 p) { return Polygon(p, ray); }, engine::Color::White().WithAlpha(0.22f));
  }
}

constexpr char kPerfect[] = "PERFECT!";
constexpr char kGreat[] = "GREAT!";
constexpr char kGood[] = "GOOD!";
constexpr char kSaved[] = "SAVED!";
constexpr char kOops[] = "OOPS!";
constexpr char kOhNo[] = "OH NO!";

constexpr engine::SpriteArt kArt[] = {
    {"word_perfect", {3, 1}, DrawWord<kPerfect, kGold>, false},
    {"word_great", {3, 1}, DrawWord<kGreat, kGold>, false},
    {"word_good", {3, 1}, DrawWord<kGood, kBlue>, false},
    {"word_saved", {3, 1}, DrawWord<kSaved, kBlue>, false},
    {"word_oops", {3, 1}, DrawWord<kOops, kRed>, false},
    {"word_oh_no", {3, 1}, DrawWord<kOhNo, kRed>, false},
    {ResultArt::kHalo, {2, 2}, DrawHalo},
};

const bool kAdded = (engine::AddSpriteArt(kArt), true);

}  // namespace

const std::vector<std::string>& ResultArt::NiceWords(int tier) {
  static const std::vector<std::string> tiers[] = {
      {"word_saved"}, {"word_good"}, {"word_great"}, {"word_perfect"}};
  (void)kAdded;
  return tiers[std::clamp(tier, 0, 3)];
}

const std::vector<std::string>& ResultArt::FailWords() {
  static const std::vector<std::string> words = {"word_oops", "word_oh_no"};
  (void)kAdded;
  return words;
}

}  // namespace content::ui
