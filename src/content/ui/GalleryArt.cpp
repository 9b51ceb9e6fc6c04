/*
 * Paints the gallery's square pictures out of signed-distance shapes. A constant table pairs each
 * sprite name with a plain drawing function, and a static initialiser hands that table to the
 * sprite sheet. The level pictures share one template, which looks up its level's colours and car
 * flag only when it draws, so the designs are not needed at registration. Shapes go down back to
 * front, on a canvas where y grows upwards and the picture's frame reaches 0.98 each way from the
 * centre.
 */
#include "content/ui/GalleryArt.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "content/Palette.h"
#include "content/levels/LevelDesigns.h"
#include "engine/render/SignedDistance.h"
#include "engine/render/SpriteArt.h"

namespace content::ui {
namespace {

using engine::sdf::Circle;
using engine::sdf::Ellipse;
using engine::sdf::RoundedBox;
using glm::vec2;
using namespace palette;

constexpr float kCorner = 0.22f;

float Frame(vec2 p) {
  return RoundedBox(p, {0.f, 0.f}, {0.98f, 0.98f}, kCorner);
}

// Searches each path for "/" + scene + ".scene". The slash and the extension pin both ends of the
// name, so "Park1" matches neither "CarPark1" nor "Park10". The first match wins; null means that
// no design has that scene.
const LevelDesign* DesignOf(std::string_view scene) {
  for (const LevelDesign& design : LevelDesigns()) {
    if (design.path.find("/" + std::string(scene) + ".scene") != std::string::npos) return &design;
  }
  return nullptr;
}

// The figure lies with its head to the right, from at.x - 0.82 (shoes) to at.x + 0.605 (hair).
// DrawLevel passes x = 0.08, which gives -0.74 to 0.685, inside the frame.
void DrawPerson(engine::SpriteCanvas& c, vec2 at) {
  c.Fill([at](vec2 p) { return Ellipse(p, at + vec2{-0.42f, 0.f}, {0.3f, 0.085f}); }, kTrousers);
  c.Fill([at](vec2 p) { return Ellipse(p, at + vec2{0.08f, 0.f}, {0.26f, 0.12f}); }, kShirt);
  // The hair goes down before the face, which is smaller and set to the left, so a rim of hair
  // stays visible behind the head.
  c.Fill([at](vec2 p) { return Circle(p, at + vec2{0.48f, 0.02f}, 0.125f); }, kHair);
  c.Fill([at](vec2 p) { return Circle(p, at + vec2{0.45f, 0.f}, 0.11f); }, kSkin);
  c.Fill([at](vec2 p) { return Circle(p, at + vec2{-0.76f, 0.f}, 0.06f); }, kShoes);
}

void DrawCar(engine::SpriteCanvas& c, vec2 at) {
  c.Fill(
      [at](vec2 p) {
        return RoundedBox(p, at + vec2{0.f, 0.14f}, {0.32f, 0.13f}, 0.1f);
      },
      kCarBody);
  c.Fill([at](vec2 p) { return RoundedBox(p, at, {0.58f, 0.12f}, 0.08f); }, kCarBody);
  c.Fill(
      [at](vec2 p) {
        return RoundedBox(p, at + vec2{-0.12f, 0.15f}, {0.12f, 0.08f}, 0.04f);
      },
      kCarGlass);
  c.Fill(
      [at](vec2 p) {
        return RoundedBox(p, at + vec2{0.16f, 0.15f}, {0.12f, 0.08f}, 0.04f);
      },
      kCarGlass);
  for (float x : {-0.34f, 0.34f}) {
    c.Fill([at, x](vec2 p) { return Circle(p, at + vec2{x, -0.12f}, 0.11f); }, kTyre);
    c.Fill([at, x](vec2 p) { return Circle(p, at + vec2{x, -0.12f}, 0.05f); }, kHubcap);
  }
  c.Fill([at](vec2 p) { return Circle(p, at + vec2{0.55f, 0.02f}, 0.04f); }, kHeadlight);
}

// A level's place: the sky with its sun, the ground, then the car of a car level and the person
// lying in front of it.
template <const char* Scene>
void DrawLevel(engine::SpriteCanvas& c) {
  // A scene without a design still gets a picture: a day sky over grass, with no car.
  const LevelDesign* design = DesignOf(Scene);
  const engine::Color sky = design ? design->sky : kSkyDay;
  const engine::Color ground = design ? design->ground : kGrass;
  c.Fill(Frame, sky);
  c.Fill(
      [](vec2 p) {
        return Circle(p, {0.55f, 0.55f}, 0.17f);
      },
      engine::Color::FromBytes(255, 236, 150));
  // The larger of two distances is the overlap of two shapes: here the part of the frame below y =
  // -0.05.
  c.Fill([](vec2 p) { return std::max(Frame(p), p.y + 0.05f); }, ground);
  // A lighter edge where the ground meets the sky.
  c.Fill([](vec2 p) { return std::max(Frame(p), std::abs(p.y + 0.07f) - 0.025f); },
         engine::Color::White().WithAlpha(0.25f));
  // At this position the tyres reach down to 0.08 - 0.12 - 0.11 = -0.15, below the ground's edge
  // at -0.05, so the car stands on the ground.
  if (design && design->inCar) DrawCar(c, {-0.12f, 0.08f});
  DrawPerson(c, {0.08f, -0.5f});
}

void DrawGift(engine::SpriteCanvas& c) {
  c.Fill(Frame, kNightViolet);
  for (const vec2 s :
       {vec2{-0.6f, 0.6f}, vec2{0.62f, 0.45f}, vec2{-0.5f, -0.6f}, vec2{0.6f, -0.55f}})
    c.Fill([s](vec2 p) { return Circle(p, s, 0.05f); }, kGold.WithAlpha(0.8f));
  c.Fill([](vec2 p) { return RoundedBox(p, {0.f, -0.2f}, {0.45f, 0.38f}, 0.06f); }, kAccentRed);
  c.Fill(
      [](vec2 p) {
        return RoundedBox(p, {0.f, 0.2f}, {0.52f, 0.12f}, 0.05f);
      },
      engine::Color::FromBytes(240, 84, 80));
  // The ribbon covers box and lid, from the box's bottom at -0.58 up to 0.42, the height of the
  // bow's two loops.
  c.Fill([](vec2 p) { return RoundedBox(p, {0.f, -0.08f}, {0.08f, 0.5f}, 0.02f); }, kGold);
  c.Fill([](vec2 p) { return Ellipse(p, {-0.16f, 0.42f}, {0.16f, 0.1f}); }, kGold);
  c.Fill([](vec2 p) { return Ellipse(p, {0.16f, 0.42f}, {0.16f, 0.1f}); }, kGold);
}

// A string literal cannot be a template argument, but a named array with static storage can, hence
// one array per scene.
constexpr char kTutorial1[] = "Tutorial1";
constexpr char kTutorial2[] = "Tutorial2";
constexpr char kTutorial3[] = "Tutorial3";
constexpr char kStreet1[] = "Street1";
constexpr char kPark1[] = "Park1";
constexpr char kBeach1[] = "Beach1";
constexpr char kParking1[] = "Parking1";

constexpr engine::SpriteArt kArt[] = {
    {"gallery_Tutorial1", {1, 1}, DrawLevel<kTutorial1>, false},
    {"gallery_Tutorial2", {1, 1}, DrawLevel<kTutorial2>, false},
    {"gallery_Tutorial3", {1, 1}, DrawLevel<kTutorial3>, false},
    {"gallery_Street1", {1, 1}, DrawLevel<kStreet1>, false},
    {"gallery_Park1", {1, 1}, DrawLevel<kPark1>, false},
    {"gallery_Beach1", {1, 1}, DrawLevel<kBeach1>, false},
    {"gallery_Parking1", {1, 1}, DrawLevel<kParking1>, false},
    {"gallery_bonus_locked", {1, 1}, DrawGift, false},
};

// The comma makes the value true whatever the call returns; the flag exists so that the
// registration runs as its initialiser.
const bool kAdded = (engine::AddSpriteArt(kArt), true);

}  // namespace

bool GalleryArtAdded() {
  return kAdded;
}

}  // namespace content::ui
