/*
 * Builds two pop-up panels out of the shared UI helpers, each a titled card over a shade that
 * fills its view. Both builders follow one path: make the view's root with its alpha group, attach
 * the view component there, then add the card and store pointers to its controls in the view. The
 * controls belong to the scene objects, so the view's pointers are good only while those objects
 * live. No click handlers are attached here.
 */
#include "content/ui/SettingsPanels.h"

#include <string>

#include "content/Palette.h"
#include "content/ui/UiKit.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::SceneObject;

constexpr Color kCard = Color::FromBytes(250, 248, 244);
constexpr Color kOff = Color::FromBytes(150, 154, 164);

// A card in the middle of the screen over a shade that takes every touch outside it, with a
// ribbon across its top edge holding the title.
SceneObject& MakeCard(SceneObject& root, const std::string& title, glm::vec2 size, Color ribbon) {
  // The shade goes in before the card, since later children are drawn over earlier ones.
  AddImage(Stretch(root, "Shade"), "", palette::kDim);
  SceneObject& card = MakeRoundedCard(root, "Card", {0.5f, 0.5f}, size, kCard);
  // The band is centred on the card's top edge, so 75 of its 150 pixels stand above the card.
  SceneObject& band = Place(card, "Title", {0.5f, 1.f}, {0.f, 0.f}, {size.x * 0.72f, 150.f});
  AddImage(band, "rounded_button", ribbon).raycastTarget = false;
  AddLabel(Stretch(band, "Text"), title, 76.f, palette::kText);
  return card;
}

// One row: a round badge with the icon, the name, and the switch at the right end.
SettingsView::Switch MakeSwitchRow(SceneObject& card, const std::string& name,
                                   const std::string& title, const std::string& icon, Color badge,
                                   float y) {
  SceneObject& row = Place(card, name + "Row", {0.5f, y}, {0.f, 0.f}, {740.f, 170.f});
  SceneObject& circle = Place(row, "Badge", {0.f, 0.5f}, {80.f, 0.f}, {150.f, 150.f});
  AddImage(circle, "circle", badge).raycastTarget = false;
  AddImage(Place(circle, "Icon", {0.5f, 0.5f}, {0.f, 0.f}, {96.f, 96.f}), icon).raycastTarget =
      false;
  SceneObject& text = Place(row, "Name", {0.5f, 0.5f}, {-25.f, 0.f}, {330.f, 100.f});
  AddLabel(text, title, 54.f, palette::kInk);

  SettingsView::Switch sw;
  // The track carries the toggle and is the image left open to touches; the knob's image lets them
  // through to it.
  SceneObject& track = Place(row, name + "Toggle", {1.f, 0.5f}, {-120.f, 0.f}, {236.f, 118.f});
  sw.track = &AddImage(track, "rounded_button", palette::kSuccess);
  sw.toggle = &track.AddComponent<engine::Toggle>();
  sw.toggle->isOn = true;
  // The knob starts at the right to match isOn, the green track and the "ON" text; change them
  // together. Its right edge is at 55 + 50 = 105 of the track's half-width of 118, leaving 13
  // pixels.
  SceneObject& knob = Place(track, "Knob", {0.5f, 0.5f}, {55.f, 0.f}, {100.f, 100.f});
  AddImage(knob, "circle").raycastTarget = false;
  sw.knob = knob.GetComponent<engine::LayoutRectangle>();
  sw.state = &AddLabel(Stretch(knob, "State"), "ON", 34.f, palette::kInk);
  return sw;
}

}  // namespace

SettingsView& BuildSettingsView(SceneObject& canvas) {
  engine::GroupAlpha& group = ViewRoot(canvas, "SettingsView");
  SceneObject& root = group.Object();
  auto& view = root.AddComponent<SettingsView>();
  view.m_ViewGroup = &group;
  view.OnColor = palette::kSuccess;
  view.OffColor = kOff;
  SceneObject& card = MakeCard(root, "SETTINGS", {860.f, 1000.f}, palette::kAccentBlue);
  // Row heights are fractions of the card: 690, 470 and 250 of 1000, so rows 170 tall stay 50
  // pixels apart.
  view.Sound = MakeSwitchRow(card, "Sound", "SOUND", "speaker", palette::kAccentAmber, 0.69f);
  view.Music = MakeSwitchRow(card, "Music", "MUSIC", "music", palette::kAccentTeal, 0.47f);
  view.Vibration =
      MakeSwitchRow(card, "Vibration", "VIBRATION", "vibration", palette::kAccentRed, 0.25f);
  view.CloseButton = &MakeIconButton(card, "SettingsCloseButton", "cross", {1.f, 1.f},
                                     {-20.f, -20.f}, 120.f, palette::kWarning);
  return view;
}

PauseView& BuildPauseView(SceneObject& canvas) {
  engine::GroupAlpha& group = ViewRoot(canvas, "PauseView");
  SceneObject& root = group.Object();
  auto& view = root.AddComponent<PauseView>();
  view.m_ViewGroup = &group;
  SceneObject& card = MakeCard(root, "PAUSED", {760.f, 900.f}, palette::kAccentBlue);
  // On the 900-pixel card the buttons centre at 585, 378 and 171, leaving 47 pixels between them.
  view.ResumeButton = &MakeButton(card, "ResumeButton", "RESUME", {0.5f, 0.65f}, {0.f, 0.f},
                                  {540.f, 160.f}, palette::kSuccess);
  view.SettingsButton = &MakeButton(card, "PauseSettingsButton", "SETTINGS", {0.5f, 0.42f},
                                    {0.f, 0.f}, {540.f, 160.f}, palette::kAccentAmber);
  view.RetryButton = &MakeButton(card, "PauseRetryButton", "RETRY", {0.5f, 0.19f}, {0.f, 0.f},
                                 {540.f, 160.f}, palette::kAccentRed);
  return view;
}

}  // namespace content::ui
