/*
 * Builds the end card's object tree once, hidden, and hands its pieces to an EndGameCTA component
 * on the panel. BuildEndCard readies the blur on the main camera, lays out the panel, then adds
 * the looping animation and last the card, which needs references to what was built before it.
 * Group alpha, background alpha, blur and animator start at zero or off. The loop finds its
 * targets by object name, so the names in LoopAsset and BuildEndCard must agree.
 */
#include "content/steps/EndCard.h"

#include "content/ui/UiKit.h"
#include "engine/anim/Clip.h"

namespace content {
namespace {

using engine::Color;
using engine::KeyEase;
using engine::SceneObject;
using glm::vec3;
using namespace content::ui;

const Color kHeart = Color::FromBytes(232, 54, 72);
const Color kStar = Color::FromBytes(255, 200, 40);

// A pop: past full size at two thirds of the way, then settling on it.
engine::Curve PopCurve() {
  return engine::Curve{{0.f, 0.f, 0.f, 3.2f}, {0.65f, 1.12f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}};
}

// Nothing on the card takes the pointer.
engine::Image& Picture(SceneObject& object, const std::string& sprite, Color color) {
  engine::Image& image = AddImage(object, sprite, color);
  image.raycastTarget = false;
  return image;
}

// The heart beats twice, the banner breathes and the hand taps it, once every 1.2 s.
engine::AnimationControllerAsset LoopAsset() {
  engine::Clip loop;
  loop.length = 1.2f;
  const vec3 one(1.f);
  // Paths start at the panel that carries the controller. The heart has no keys after 0.52 s,
  // which leaves 0.68 s of rest before the next pair of beats.
  loop.scales.push_back({"Icon/Heart",
                         {{0.f, one, KeyEase::Out},
                          {0.12f, vec3(1.12f), KeyEase::In},
                          {0.26f, one, KeyEase::Out},
                          {0.38f, vec3(1.08f), KeyEase::In},
                          {0.52f, one}}});
  // Pulse is scaled instead of CTA because the card is given CTA itself to pop; on separate
  // objects the two scales multiply and don't overwrite each other.
  loop.scales.push_back(
      {"CTA/Pulse",
       {{0.f, one, KeyEase::InOut}, {0.6f, vec3(1.06f), KeyEase::InOut}, {1.2f, one}}});
  loop.scales.push_back({"CTA/Hand",
                         {{0.f, one, KeyEase::InOut},
                          {0.25f, vec3(0.86f), KeyEase::InOut},
                          {0.5f, one},
                          {1.2f, one}}});
  // Keyed at the same times as the hand's shrink, so the tilt and the press peak together at 0.25
  // s.
  loop.rotations.push_back({"CTA/Hand",
                            {engine::EulerKey(0.f, {0.f, 0.f, 0.f}, KeyEase::InOut),
                             engine::EulerKey(0.25f, {0.f, 0.f, 14.f}, KeyEase::InOut),
                             engine::EulerKey(0.5f, {0.f, 0.f, 0.f})}});
  engine::AnimationControllerAsset asset;
  asset.states.push_back({.name = "Loop", .clip = loop, .loop = true});
  return asset;
}

// A blur already on the camera keeps its iterations and downsampling; only a new one gets the
// values here. Either way it ends up with no spread and disabled.
engine::Blur& CameraBlur(SceneObject& mainCamera) {
  engine::Blur* blur = mainCamera.GetComponent<engine::Blur>();
  if (!blur) {
    blur = &mainCamera.AddComponent<engine::Blur>();
    blur->blurIterations = 2;
    blur->downsample = 1;
  }
  blur->blurSpread = 0.f;
  blur->SetEnabled(false);
  return *blur;
}

}  // namespace

EndCardParts BuildEndCard(engine::Scene& scene, SceneObject& mainCamera, const EndCardLook& look) {
  EndCardParts parts;
  engine::Blur& blur = CameraBlur(mainCamera);
  SceneObject& canvas = MakeCanvas(scene, "EndCardCanvas", kEndCardSortOrder);
  engine::GroupAlpha& group = ViewRoot(canvas, "EndCard");
  group.alpha = 0.f;
  group.interactable = false;
  group.blocksInput = false;
  SceneObject& panel = group.Object();

  Picture(Stretch(panel, "Background"), "", look.tint.WithAlpha(0.f));

  // Built even when showFirstImage is false; the flag is only passed on to the card.
  SceneObject& first = Place(panel, "FirstImage", {0.5f, 0.56f}, {0.f, 0.f}, {600.f, 600.f});
  Picture(first, "star", kStar);
  AddLabel(Place(first, "Caption", {0.5f, 0.f}, {0.f, -80.f}, {1000.f, 140.f}), "LIFE SAVED!",
           104.f);

  SceneObject& icon = Place(panel, "Icon", {0.5f, 0.63f}, {0.f, 0.f}, {440.f, 440.f});
  Picture(icon, "rounded_panel", Color::White());
  SceneObject& heart = Place(icon, "Heart", {0.5f, 0.5f}, {0.f, -6.f}, {330.f, 330.f});
  Picture(heart, "heart", kHeart);
  // Two bars with one centre form the cross. As children of the heart they beat with it.
  Picture(Place(heart, "CrossAcross", {0.5f, 0.55f}, {0.f, 0.f}, {120.f, 38.f}), "",
          Color::White());
  Picture(Place(heart, "CrossUp", {0.5f, 0.55f}, {0.f, 0.f}, {38.f, 120.f}), "", Color::White());
  AddLabel(Place(icon, "Title", {0.5f, 0.f}, {0.f, -120.f}, {1000.f, 130.f}), look.title, 92.f);

  SceneObject& cta = Place(panel, "CTA", {0.5f, 0.25f}, {0.f, 0.f}, {760.f, 200.f});
  SceneObject& pulse = Stretch(cta, "Pulse");
  Picture(pulse, "rounded_panel", look.bannerColor);
  AddLabel(Stretch(pulse, "Caption"), look.banner, 104.f);
  SceneObject& hand = Place(cta, "Hand", {0.8f, 0.f}, {0.f, 30.f}, {220.f, 220.f});
  Picture(hand, "hand", Color::White());
  // Scale and tilt turn about this point, 66 units from the left and 198 up in the 220-unit
  // square, so the fingertip stays put while the hand taps.
  hand.GetComponent<engine::LayoutRectangle>()->pivot = {0.3f, 0.9f};  // the fingertip

  auto& animator = panel.AddComponent<engine::AnimationController>(LoopAsset());
  animator.SetEnabled(false);

  auto& card = panel.AddComponent<EndGameCTA>();
  card._showFirstImage = look.showFirstImage;
  card._firstImage = first.GetComponent<engine::LayoutRectangle>();
  card._firstImageScaleCurve = PopCurve();
  card._icon = icon.GetComponent<engine::LayoutRectangle>();
  card._iconScaleCurve = PopCurve();
  card._CTA = cta.GetComponent<engine::LayoutRectangle>();
  card._CTAScaleCurve = PopCurve();
  // Looked up by name, which must match the one given to Stretch above.
  card._background = panel.FindChild("Background")->GetComponent<engine::Image>();
  card._animator = animator;

  parts.canvas = canvas;
  parts.card = card;
  parts.blur = blur;
  parts.animator = animator;
  return parts;
}

}  // namespace content
