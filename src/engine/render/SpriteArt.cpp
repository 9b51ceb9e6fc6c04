// The drawings. Each works in its canvas's drawing space (y -1..1 up, x as far as the aspect
// allows) and keeps a few texels clear at the edges, so that bilinear filtering at a cell's border
// reads nothing of the next cell.
#include "engine/render/SpriteArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/render/SignedDistance.h"

namespace engine {
namespace {

using glm::vec2;
using namespace sdf;

constexpr Color kWhite = Color::White();
// The line that keeps a white sprite readable on a pale background; tinting darkens it further.
constexpr Color kInkLine = Color::FromBytes(46, 46, 46);

// The coin's golds, light to dark.
constexpr Color kGoldLight = Color::FromBytes(255, 226, 120);
constexpr Color kGold = Color::FromBytes(250, 196, 40);
constexpr Color kGoldDark = Color::FromBytes(204, 136, 16);
// The faces.
constexpr Color kFaceYellow = Color::FromBytes(255, 206, 64);
constexpr Color kFaceEdge = Color::FromBytes(232, 148, 28);
constexpr Color kFaceInk = Color::FromBytes(92, 52, 22);
constexpr Color kCheek = Color::FromBytes(255, 130, 110, 110);
constexpr Color kMouthInside = Color::FromBytes(150, 48, 40);
constexpr Color kEyeWhite = Color::FromBytes(255, 255, 255);

std::array<vec2, 10> StarCorners(float outer, float inner, float drop) {
  std::array<vec2, 10> corners;
  for (int i = 0; i < 10; ++i) {
    const float angle = 1.5707964f + static_cast<float>(i) * 0.62831855f;  // from straight up
    const float r = (i % 2 == 0) ? outer : inner;
    corners[i] = {r * std::cos(angle), r * std::sin(angle) - drop};
  }
  return corners;
}

float Star(vec2 p) {
  static const std::array<vec2, 10> star = StarCorners(0.98f, 0.42f, 0.06f);
  return Polygon(p, star);
}

float Heart(vec2 p) {
  static const std::array<vec2, 3> tip = {vec2{-0.9f, 0.2f}, vec2{0.f, -0.9f}, vec2{0.9f, 0.2f}};
  return std::min(
      {Circle(p, {-0.46f, 0.3f}, 0.48f), Circle(p, {0.46f, 0.3f}, 0.48f), Polygon(p, tip)});
}

void DrawSquare(SpriteCanvas& c) {
  c.Fill([](vec2) { return -1.f; }, kWhite);
}

void DrawCircle(SpriteCanvas& c) {
  c.Fill([](vec2 p) { return Circle(p, {0.f, 0.f}, 0.96f); }, kWhite);
}

void DrawRing(SpriteCanvas& c) {
  c.Fill([](vec2 p) { return Outline(Circle(p, {0.f, 0.f}, 0.82f), 0.14f); }, kWhite);
}

void DrawRoundedPanel(SpriteCanvas& c) {
  c.Fill([](vec2 p) { return RoundedBox(p, {0.f, 0.f}, {0.96f, 0.96f}, 0.35f); }, kWhite);
}

// Twice as wide as tall, for buttons: their ends stay round when stretched wider still.
void DrawRoundedButton(SpriteCanvas& c) {
  c.Fill([](vec2 p) { return RoundedBox(p, {0.f, 0.f}, {1.94f, 0.92f}, 0.5f); }, kWhite);
}

// A pointing hand for the onboarding hint, seen from the back: the index finger up (its tip is
// where to tap), the other three folded into the fist, the thumb tucked along its left side, a cuff
// at the wrist; white with an ink outline and creases.
float PointingHand(vec2 p) {
  const float finger = Segment(p, {-0.2f, -0.1f}, {-0.2f, 0.7f}, 0.16f);
  const float fist = RoundedBox(p, {0.07f, -0.3f}, {0.43f, 0.33f}, 0.2f);
  const float folded = std::min({Segment(p, {0.05f, 0.02f}, {0.36f, 0.02f}, 0.12f),
                                 Segment(p, {0.05f, -0.2f}, {0.42f, -0.2f}, 0.12f),
                                 Segment(p, {0.05f, -0.42f}, {0.38f, -0.42f}, 0.12f)});
  const float thumb = Segment(p, {-0.3f, -0.45f}, {-0.5f, -0.08f}, 0.14f);
  const float cuff = RoundedBox(p, {0.06f, -0.78f}, {0.34f, 0.12f}, 0.06f);
  return std::min({finger, fist, folded, thumb, cuff});
}

void DrawHand(SpriteCanvas& c) {
  c.Fill([](vec2 p) { return PointingHand(p) - 0.05f; }, kInkLine);
  c.Fill([](vec2 p) { return PointingHand(p) + 0.01f; }, kWhite);
  // Creases between the folded fingers, the knuckle of the raised one, the thumb's edge and the
  // top of the cuff.
  c.Fill(
      [](vec2 p) {
        return std::min({Segment(p, {0.08f, -0.09f}, {0.4f, -0.09f}, 0.022f),
                         Segment(p, {0.08f, -0.31f}, {0.4f, -0.31f}, 0.022f),
                         Segment(p, {-0.04f, 0.1f}, {-0.04f, -0.5f}, 0.022f),
                         Segment(p, {-0.3f, 0.3f}, {-0.1f, 0.3f}, 0.02f),
                         Segment(p, {-0.22f, -0.62f}, {0.36f, -0.62f}, 0.03f)});
      },
      kInkLine);
}

void DrawStar(SpriteCanvas& c) {
  c.Fill(Star, kWhite);
}

// An unearned star: only the outline, at the size of the full one.
void DrawStarOutline(SpriteCanvas& c) {
  c.Fill(
      [](vec2 p) {
        static const std::array<vec2, 10> star = StarCorners(0.9f, 0.39f, 0.05f);
        return Outline(Polygon(p, star), 0.07f);
      },
      kWhite);
}

void DrawCheck(SpriteCanvas& c) {
  c.Fill(
      [](vec2 p) {
        return std::min(Segment(p, {-0.68f, 0.02f}, {-0.22f, -0.48f}, 0.16f),
                        Segment(p, {-0.22f, -0.48f}, {0.72f, 0.62f}, 0.16f));
      },
      kWhite);
}

void DrawCross(SpriteCanvas& c) {
  c.Fill(
      [](vec2 p) {
        return std::min(Segment(p, {-0.62f, -0.62f}, {0.62f, 0.62f}, 0.16f),
                        Segment(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, 0.16f));
      },
      kWhite);
}

// A "not allowed" sign: a ring struck through from top left to bottom right.
void DrawNoSign(SpriteCanvas& c) {
  c.Fill(
      [](vec2 p) {
        return std::min(Outline(Circle(p, {0.f, 0.f}, 0.82f), 0.1f),
                        Segment(p, {-0.58f, 0.58f}, {0.58f, -0.58f}, 0.1f));
      },
      kWhite);
}

// The first-aid sign.
void DrawPlus(SpriteCanvas& c) {
  c.Fill(
      [](vec2 p) {
        return std::min(RoundedBox(p, {0.f, 0.f}, {0.3f, 0.86f}, 0.1f),
                        RoundedBox(p, {0.f, 0.f}, {0.86f, 0.3f}, 0.1f));
      },
      kWhite);
}

void DrawHeart(SpriteCanvas& c) {
  c.Fill(Heart, kWhite);
}

// Points to +x; turn the image for other directions.
void DrawArrow(SpriteCanvas& c) {
  c.Fill(
      [](vec2 p) {
        static const std::array<vec2, 3> head = {vec2{0.02f, 0.6f}, vec2{0.86f, 0.f},
                                                 vec2{0.02f, -0.6f}};
        const float shaft = RoundedBox(p, {-0.42f, 0.f}, {0.5f, 0.19f}, 0.08f);
        return std::min(shaft, Polygon(p, head) - 0.06f);  // rounds the head's corners
      },
      kWhite);
}

void DrawPadlock(SpriteCanvas& c) {
  c.Fill(
      [](vec2 p) {
        const float body = RoundedBox(p, {0.f, -0.36f}, {0.7f, 0.56f}, 0.16f);
        const float shackle = std::min({Arc(p, {0.f, 0.3f}, 0.42f, 0.f, 180.f, 0.12f),
                                        Segment(p, {-0.42f, 0.3f}, {-0.42f, -0.1f}, 0.12f),
                                        Segment(p, {0.42f, 0.3f}, {0.42f, -0.1f}, 0.12f)});
        return std::min(body, shackle);
      },
      kWhite);
  c.Erase([](vec2 p) {
    static const std::array<vec2, 4> slot = {vec2{-0.06f, -0.3f}, vec2{0.06f, -0.3f},
                                             vec2{0.1f, -0.66f}, vec2{-0.1f, -0.66f}};
    return std::min(Circle(p, {0.f, -0.26f}, 0.14f), Polygon(p, slot));
  });
}

// The settings button: a cog of eight teeth round a hole.
void DrawGear(SpriteCanvas& c) {
  c.Fill(
      [](vec2 p) {
        float d = Circle(p, {0.f, 0.f}, 0.62f);
        for (int i = 0; i < 8; ++i) {
          const float a = static_cast<float>(i) * 0.78539816f;
          const vec2 dir{std::cos(a), std::sin(a)};
          d = std::min(d, Segment(p, dir * 0.5f, dir * 0.8f, 0.15f));
        }
        return Cut(d, Circle(p, {0.f, 0.f}, 0.26f));
      },
      kWhite);
}

void DrawPause(SpriteCanvas& c) {
  c.Fill(
      [](vec2 p) {
        return std::min(RoundedBox(p, {-0.32f, 0.f}, {0.17f, 0.7f}, 0.08f),
                        RoundedBox(p, {0.32f, 0.f}, {0.17f, 0.7f}, 0.08f));
      },
      kWhite);
}

// A loudspeaker and two sound waves.
void DrawSpeaker(SpriteCanvas& c) {
  c.Fill(
      [](vec2 p) {
        static const std::array<vec2, 4> cone = {vec2{-0.5f, 0.24f}, vec2{-0.06f, 0.62f},
                                                 vec2{-0.06f, -0.62f}, vec2{-0.5f, -0.24f}};
        const float body =
            std::min(RoundedBox(p, {-0.62f, 0.f}, {0.2f, 0.24f}, 0.05f), Polygon(p, cone) - 0.03f);
        const float waves = std::min(Arc(p, {-0.06f, 0.f}, 0.34f, -50.f, 50.f, 0.07f),
                                     Arc(p, {-0.06f, 0.f}, 0.68f, -50.f, 50.f, 0.07f));
        return std::min(body, waves);
      },
      kWhite);
}

// Two quavers joined by their beam.
void DrawMusic(SpriteCanvas& c) {
  c.Fill(
      [](vec2 p) {
        const float heads = std::min(Ellipse(p, {-0.4f, -0.52f}, {0.24f, 0.18f}),
                                     Ellipse(p, {0.42f, -0.36f}, {0.24f, 0.18f}));
        const float stems = std::min(Segment(p, {-0.2f, -0.5f}, {-0.2f, 0.58f}, 0.07f),
                                     Segment(p, {0.62f, -0.34f}, {0.62f, 0.74f}, 0.07f));
        return std::min({heads, stems, Segment(p, {-0.2f, 0.58f}, {0.62f, 0.74f}, 0.13f)});
      },
      kWhite);
}

// A phone shaking: its outline, and a zigzag either side.
void DrawVibration(SpriteCanvas& c) {
  c.Fill(
      [](vec2 p) {
        const float phone = Outline(RoundedBox(p, {0.f, 0.f}, {0.3f, 0.62f}, 0.1f), 0.07f);
        float shake = 1e9f;
        for (const float side : {-1.f, 1.f}) {
          const vec2 a{side * 0.56f, 0.42f}, b{side * 0.74f, 0.16f}, d{side * 0.56f, -0.1f},
              e{side * 0.74f, -0.36f};
          shake = std::min({shake, Segment(p, a, b, 0.055f), Segment(p, b, d, 0.055f),
                            Segment(p, d, e, 0.055f)});
        }
        return std::min(phone, shake);
      },
      kWhite);
}

// A gold coin: a dark rim, a bright face with a fine line inside the rim, an embossed star and a
// glint at the top left.
void DrawCoin(SpriteCanvas& c) {
  c.Fill([](vec2 p) { return Circle(p, {0.f, 0.f}, 0.96f); }, kGoldDark);
  c.Fill([](vec2 p) { return Circle(p, {0.f, 0.f}, 0.84f); }, kGold);
  c.Fill([](vec2 p) { return Outline(Circle(p, {0.f, 0.f}, 0.7f), 0.03f); }, kGoldDark);
  c.Fill([](vec2 p) { return Star(p / 0.5f) * 0.5f; }, kGoldDark);
  c.Fill([](vec2 p) { return Star((p - vec2(-0.02f, 0.025f)) / 0.46f) * 0.46f; }, kGoldLight);
  c.Fill(
      [](vec2 p) {
        return Arc(p, {0.f, 0.f}, 0.77f, 105.f, 160.f, 0.035f);
      },
      kGoldLight.WithAlpha(0.8f));
}

// The round face under every emoji, and its two plain eyes.
void DrawFace(SpriteCanvas& c) {
  c.Fill([](vec2 p) { return Circle(p, {0.f, 0.f}, 0.96f); }, kFaceEdge);
  c.Fill([](vec2 p) { return Circle(p, {0.f, 0.f}, 0.87f); }, kFaceYellow);
}

void DrawDotEyes(SpriteCanvas& c, float y) {
  c.Fill(
      [y](vec2 p) {
        return std::min(Ellipse(p, {-0.3f, y}, {0.1f, 0.15f}),
                        Ellipse(p, {0.3f, y}, {0.1f, 0.15f}));
      },
      kFaceInk);
}

void DrawEmojiHappy(SpriteCanvas& c) {
  DrawFace(c);
  c.Fill(
      [](vec2 p) {
        return std::min(Ellipse(p, {-0.55f, -0.14f}, {0.15f, 0.1f}),
                        Ellipse(p, {0.55f, -0.14f}, {0.15f, 0.1f}));
      },
      kCheek);
  DrawDotEyes(c, 0.22f);
  c.Fill([](vec2 p) { return Arc(p, {0.f, 0.04f}, 0.5f, 205.f, 335.f, 0.075f); }, kFaceInk);
}

void DrawEmojiNeutral(SpriteCanvas& c) {
  DrawFace(c);
  DrawDotEyes(c, 0.2f);
  c.Fill([](vec2 p) { return Segment(p, {-0.3f, -0.36f}, {0.3f, -0.36f}, 0.07f); }, kFaceInk);
}

void DrawEmojiSad(SpriteCanvas& c) {
  DrawFace(c);
  DrawDotEyes(c, 0.14f);
  c.Fill(
      [](vec2 p) {
        // Brows raised at the middle, and the mouth turned down.
        return std::min({Segment(p, {-0.5f, 0.38f}, {-0.2f, 0.5f}, 0.05f),
                         Segment(p, {0.5f, 0.38f}, {0.2f, 0.5f}, 0.05f),
                         Arc(p, {0.f, -0.74f}, 0.42f, 40.f, 140.f, 0.075f)});
      },
      kFaceInk);
}

void DrawEmojiStartled(SpriteCanvas& c) {
  DrawFace(c);
  // Wide eyes: white with a ring and a small pupil, brows high above them, the mouth a round O.
  const auto eyes = [](float r) {
    return [r](vec2 p) {
      return std::min(Circle(p, {-0.32f, 0.16f}, r), Circle(p, {0.32f, 0.16f}, r));
    };
  };
  c.Fill(eyes(0.21f), kFaceInk);
  c.Fill(eyes(0.16f), kEyeWhite);
  c.Fill(eyes(0.075f), kFaceInk);
  c.Fill(
      [](vec2 p) {
        return std::min(Arc(p, {-0.32f, 0.3f}, 0.3f, 60.f, 120.f, 0.05f),
                        Arc(p, {0.32f, 0.3f}, 0.3f, 60.f, 120.f, 0.05f));
      },
      kFaceInk);
  c.Fill([](vec2 p) { return Ellipse(p, {0.f, -0.46f}, {0.19f, 0.24f}); }, kFaceInk);
  c.Fill([](vec2 p) { return Ellipse(p, {0.f, -0.47f}, {0.12f, 0.17f}); }, kMouthInside);
}

// A tall rounded well: an opaque rim and a faint inside, for gauge_fill to fill from the bottom.
float GaugeOuter(vec2 p) {
  return RoundedBox(p, {0.f, 0.f}, {0.46f, 0.96f}, 0.42f);
}
float GaugeInner(vec2 p) {
  return RoundedBox(p, {0.f, 0.f}, {0.33f, 0.83f}, 0.3f);
}

void DrawGaugeFrame(SpriteCanvas& c) {
  c.Fill([](vec2 p) { return Cut(GaugeOuter(p), GaugeInner(p)); }, kWhite);
  c.Fill(GaugeInner, kWhite.WithAlpha(0.22f));
}

// Fills its whole cell but a margin of two texels, so that the fill's level follows its image's
// fillAmount from the first per cent to the last; shown inside the frame's rim (see UiKit's
// gauge), which covers its soft edge.
void DrawGaugeFill(SpriteCanvas& c) {
  c.Fill([](vec2 p) { return RoundedBox(p, {0.f, 0.f}, {0.46f, 0.96f}, 0.44f); }, kWhite);
}

// Two lobes either side of the windpipe, for breathing.
void DrawLungs(SpriteCanvas& c) {
  c.Fill(
      [](vec2 p) {
        const float lobes = std::min(Ellipse(p, {-0.44f, -0.12f}, {0.4f, 0.76f}),
                                     Ellipse(p, {0.44f, -0.12f}, {0.4f, 0.76f}));
        const float notch = Segment(p, {0.f, 1.f}, {0.f, -0.3f}, 0.17f);
        const float pipe = std::min({Segment(p, {0.f, 0.86f}, {0.f, 0.2f}, 0.085f),
                                     Segment(p, {0.f, 0.26f}, {-0.26f, -0.02f}, 0.07f),
                                     Segment(p, {0.f, 0.26f}, {0.26f, -0.02f}, 0.07f)});
        return std::min(Cut(lobes, notch), pipe);
      },
      kWhite);
}

constexpr SpriteArt kArt[] = {
    {"", {1, 1}, DrawSquare},
    {"circle", {1, 1}, DrawCircle},
    {"ring", {1, 1}, DrawRing},
    {"rounded_panel", {1, 1}, DrawRoundedPanel},
    {"rounded_button", {2, 1}, DrawRoundedButton},
    {"hand", {1, 1}, DrawHand},
    {"star", {1, 1}, DrawStar},
    {"star_outline", {1, 1}, DrawStarOutline},
    {"check", {1, 1}, DrawCheck},
    {"cross", {1, 1}, DrawCross},
    {"no_sign", {1, 1}, DrawNoSign},
    {"plus", {1, 1}, DrawPlus},
    {"heart", {1, 1}, DrawHeart},
    {"arrow", {1, 1}, DrawArrow},
    {"padlock", {1, 1}, DrawPadlock},
    {"gear", {1, 1}, DrawGear},
    {"pause", {1, 1}, DrawPause},
    {"speaker", {1, 1}, DrawSpeaker},
    {"music", {1, 1}, DrawMusic},
    {"vibration", {1, 1}, DrawVibration},
    {"lungs", {1, 1}, DrawLungs},
    {"coin", {1, 1}, DrawCoin, false},
    {"emoji_happy", {1, 1}, DrawEmojiHappy, false},
    {"emoji_neutral", {1, 1}, DrawEmojiNeutral, false},
    {"emoji_sad", {1, 1}, DrawEmojiSad, false},
    {"emoji_startled", {1, 1}, DrawEmojiStartled, false},
    {"gauge_frame", {1, 2}, DrawGaugeFrame},
    {"gauge_fill", {1, 2}, DrawGaugeFill},
};

std::vector<SpriteArt>& Registry() {
  static std::vector<SpriteArt> all(std::begin(kArt), std::end(kArt));
  return all;
}

}  // namespace

std::span<const SpriteArt> AllSpriteArt() {
  return Registry();
}

void AddSpriteArt(std::span<const SpriteArt> art) {
  std::vector<SpriteArt>& all = Registry();
  for (const SpriteArt& picture : art) {
    const bool known = std::any_of(all.begin(), all.end(),
                                   [&](const SpriteArt& a) { return a.name == picture.name; });
    if (!known) all.push_back(picture);
  }
}

}  // namespace engine
