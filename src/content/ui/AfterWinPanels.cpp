/*
 * Builds three reward panels as trees of scene objects: a multiplier dial with its needle, an item
 * picture that fills up beside a gauge, and an offer of an extra level. Each builder puts a
 * gameplay component on its panel, creates the images, labels and buttons under it, and stores
 * references to the parts in that component. The spin, the fill and the outcome of a click are
 * left to the components; here the clicks are only routed to them or to the success view. Creation
 * order matters throughout, because later siblings are drawn over earlier ones.
 */
#include "content/ui/AfterWinPanels.h"

#include <cmath>
#include <string>

#include "content/Palette.h"
#include "content/ui/ResultArt.h"
#include "content/ui/ResultScreens.h"
#include "content/ui/UiKit.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using glm::vec2;

// The dial's sectors, as the needle's angle reads them, drawn as pies from +x (the needle's
// far negative end) counter-clockwise: each pie covers the ones before it up to its end.
struct Sector {
  float endDegrees;  // from +x, counter-clockwise
  float midDegrees;  // where its label goes
  Color colour;
};
constexpr float kDialRadius = 250.f;
constexpr float kDialRim = 16.f;

// A full circle of `diameter` centred on the dial, of which only a slice is shown: radial fill
// starts at the right (+x) and runs counter-clockwise, so 126 degrees gives a fill amount of 126 /
// 360 = 0.35. Up to 180 degrees the slice stays in the upper half.
engine::Image& Pie(SceneObject& dial, const std::string& name, float diameter, float degrees,
                   Color colour) {
  engine::Image& pie =
      AddImage(Place(dial, name, {0.5f, 0.5f}, {0.f, 0.f}, vec2(diameter)), "circle", colour);
  pie.fillMethod = engine::Image::FillMethod::Radial360;
  pie.fillOrigin = engine::Image::kRadialRight;
  pie.fillClockwise = false;
  pie.fillAmount = degrees / 360.f;
  pie.raycastTarget = false;
  return pie;
}

// A button's caption, made by MakeButton as its first child.
engine::Label& Caption(engine::Button& button) {
  // Neither the child nor its Label is checked, so the button must have its caption as first
  // child. Icons added afterwards go behind it in the child list and don't disturb this.
  return *button.Object().Children().front()->GetComponent<engine::Label>();
}

SceneObject& ClearButton(SceneObject& parent, const std::string& name, const std::string& text,
                         vec2 anchor, vec2 size) {
  SceneObject& o = Place(parent, name, anchor, {0.f, 0.f}, size);
  // The clear image paints nothing but gives the button a rectangle to touch, which is why its
  // raycastTarget is not switched off as it is on the decorations.
  AddImage(o, "", Color::Clear());
  o.AddComponent<engine::Button>();
  AddLabel(Stretch(o, "Text"), text, 48.f, palette::kText.WithAlpha(0.85f));
  return o;
}

}  // namespace

// Expects `groupY` as the reward group's height on the screen, as a fraction like those of the
// button positions. The dial and both buttons are placed from the group's centre, so a wrong
// `groupY` shifts them all together.
RV_FortuneWheel& BuildFortuneWheel(SceneObject& rewardGroup, float groupY) {
  // Offsets from the reward group's centre, in reference units.
  const float toScreenY = 1920.f;
  // Despite the name, the result is negative below the group's centre and positive above it: with
  // groupY = 0.3, a screenY of 0.283 gives -0.017 * 1920 = about -33 units.
  const auto below = [&](float screenY) { return (screenY - groupY) * toScreenY; };

  SceneObject& root = Stretch(rewardGroup, "FortuneWheel");
  auto& wheel = root.AddComponent<RV_FortuneWheel>();
  wheel.rotationDuration = 0.9f;
  wheel.multiplicator_1 = 3;
  wheel.multiplicator_2 = 2;
  wheel.multiplicator_3 = 4;
  wheel.multiplicator_4 = 5;

  SceneObject& dial =
      Place(root, "Dial", {0.5f, 0.5f}, {0.f, below(0.283f)}, vec2(2.f * kDialRadius));
  // Drawn first and 2 * (250 + 16) = 532 units across, so that the sectors, 500 across, leave a
  // white band 16 units wide along the curve.
  Pie(dial, "Rim", 2.f * (kDialRadius + kDialRim), 180.f, Color::White());
  // The needle's angle a (0 straight up, positive to the left) points at 90 + a from +x.
  const Sector sectors[] = {
      {180.f, 153.f, palette::kAccentBlue},  // sector 1: 36 < a <= 85
      {126.f, 96.f, palette::kSuccess},      // centre: -24 < a <= 36
      {66.f, 44.f, palette::kAccentAmber},   // sector 3: -68 < a <= -24
      {22.f, 11.f, palette::kAccentRed},     // sector 4: a <= -68
  };
  // Read back from the wheel, in sector order, so the labels match what it was given. The texts
  // are built once: changing a multiplicator later leaves the old number on the dial.
  const std::int32_t multipliers[] = {wheel.multiplicator_1, wheel.multiplicator_2,
                                      wheel.multiplicator_3, wheel.multiplicator_4};
  // The largest pie must come first. The visible slices are then 126 to 180, 66 to 126, 22 to 66
  // and 0 to 22 degrees; in the opposite order the 180 degree pie would hide the rest.
  for (int i = 0; i < 4; ++i) {
    const Sector& s = sectors[i];
    Pie(dial, "Sector" + std::to_string(i + 1), 2.f * kDialRadius, s.endDegrees, s.colour);
  }
  // A second pass, so that no pie is drawn over a label.
  for (int i = 0; i < 4; ++i) {
    const float rad = sectors[i].midDegrees * 3.14159265f / 180.f;
    // The last sector is only 22 degrees wide, so its label sits further out, at 200 units instead
    // of 170, where the slice is about 77 units across instead of 65, and in smaller type.
    const float r = i == 3 ? 0.8f * kDialRadius : 0.68f * kDialRadius;
    const vec2 at{r * std::cos(rad), r * std::sin(rad)};
    AddLabel(Place(dial, "Label" + std::to_string(i + 1), {0.5f, 0.5f}, at, {130.f, 80.f}),
             "x" + std::to_string(multipliers[i]), i == 3 ? 44.f : 60.f, palette::kText);
  }
  SceneObject& needle = Place(dial, "Needle", {0.5f, 0.5f}, {0.f, 0.f}, {34.f, 236.f});
  auto* needleRect = needle.GetComponent<engine::LayoutRectangle>();
  // The needle turns about a point 0.08 * 236 = 19 units above its lower end. That leaves about
  // 217 units above the pivot, inside the dial's radius of 250.
  needleRect->pivot = {0.5f, 0.08f};
  AddImage(needle, "rounded_button", palette::kInk).raycastTarget = false;
  // Comes after the needle to cover its lower end: the hub's radius of 42 is more than the 19
  // units that reach past the pivot.
  AddImage(Place(dial, "Hub", {0.5f, 0.5f}, {0.f, 0.f}, {84.f, 84.f}), "circle", palette::kInk)
      .raycastTarget = false;
  wheel.arrowRectangle = needleRect;

  // The click handlers outlive this function, so they hold a Ref and test it before each call
  // instead of capturing the local reference.
  const Ref<RV_FortuneWheel> self(wheel);
  engine::Button& video =
      MakeButton(root, "WheelVideoButton", "0", {0.5f, 0.5f}, {0.f, below(kWheelVideoButtonAt.y)},
                 {600.f, 170.f}, palette::kAccentAmber);
  engine::Label& amount = Caption(video);
  amount.fontSize = 84.f;
  amount.Object().GetComponent<engine::LayoutRectangle>()->anchoredPosition = {10.f, 0.f};
  AddImage(Place(video.Object(), "Play", {0.f, 0.5f}, {90.f, 0.f}, {84.f, 84.f}), "arrow")
      .raycastTarget = false;
  AddImage(Place(video.Object(), "Coin", {1.f, 0.5f}, {-100.f, 0.f}, {100.f, 100.f}), "coin")
      .raycastTarget = false;
  video.OnClick.Subscribe([self] {
    if (self) self->ButtonClicked(true);
  });
  wheel.rvRewardText = &amount;

  engine::Button& regular = MakeButton(root, "WheelRegularButton", "CLAIM", {0.5f, 0.5f},
                                       {0.f, below(kWheelRegularButtonAt.y)}, {460.f, 110.f},
                                       palette::kInk.WithAlpha(0.55f));
  engine::Label& claim = Caption(regular);
  claim.fontSize = 48.f;
  // Moved left to make room for a row inside the 460 wide button: the word at -80, the amount at
  // 70 and the coin at 230 - 60 = 170 from the middle.
  claim.Object().GetComponent<engine::LayoutRectangle>()->anchoredPosition = {-80.f, 0.f};
  wheel.regRewardText = &AddLabel(
      Place(regular.Object(), "Amount", {0.5f, 0.5f}, {70.f, 0.f}, {140.f, 100.f}), "0", 52.f);
  AddImage(Place(regular.Object(), "Coin", {1.f, 0.5f}, {-60.f, 0.f}, {64.f, 64.f}), "coin")
      .raycastTarget = false;
  regular.OnClick.Subscribe([self] {
    if (self) self->ButtonClicked(false);
  });
  wheel.delayedButton = &regular.Object();
  return wheel;
}

// Wires two objects: the panel's own component gets its widgets, and `view` gets the panel's alpha
// group, the component and the decline button's group. Setting _showSecondPanel here means that
// building the panel also turns it on for the view.
WinScreenUnlock& BuildUnlockPanel(SceneObject& root, CustomizableSuccesView& view,
                                  const LevelDesign& design) {
  SceneObject& panel = Stretch(root, "SecondPanel");
  view._secondPanelGroup = &panel.AddComponent<engine::GroupAlpha>();
  view._showSecondPanel = true;
  auto& unlock = panel.AddComponent<WinScreenUnlock>();
  view._winScreenUnlock = &unlock;
  // A fifth of the gauge a win: the bonus offers take some wins' panels, and at a tenth the shop
  // sold every item before the gauge could give one.
  unlock.fillIncrementPerLevel = 20;
  unlock.fillIncrementPerRV = 20;

  MakeResultCard(panel);
  TitleRibbon(panel, design.accent).text = "NEW SKIN";
  engine::Label& enjoy =
      AddLabel(Place(panel, "EnjoyThisSkin", {0.5f, 0.665f}, {0.f, 0.f}, {820.f, 80.f}),
               "WORN FOR THIS LEVEL", 52.f, palette::kInk);
  unlock.EnjoyThisSkinLabel = &enjoy;

  // The item's picture: a pale shadow of it, filled from the bottom in its colours.
  SceneObject& picture = Place(panel, "Picture", {0.5f, 0.525f}, {0.f, 0.f}, {440.f, 440.f});
  SlowSpinningHalo(picture, {0.5f, 0.5f}, 820.f, Color::FromBytes(255, 222, 120, 140));
  engine::Image& bg = AddImage(Stretch(picture, "Shadow"), "hand", palette::kInk.WithAlpha(0.16f));
  bg.raycastTarget = false;
  unlock.thumbnail_bg = &bg;
  // Same sprite and same stretched rectangle as the shadow, so the coloured part lines up with it
  // as it rises. At fill amount 0 only the shadow shows.
  engine::Image& fill = AddImage(Stretch(picture, "Fill"), "hand");
  fill.fillMethod = engine::Image::FillMethod::Vertical;
  fill.fillOrigin = engine::Image::kOriginBottom;
  fill.fillAmount = 0.f;
  fill.raycastTarget = false;
  unlock.thumbnail_fill = &fill;
  // The celebration over the picture: sparkles round it and a stamp.
  SceneObject& fx = Stretch(picture, "Fx");
  constexpr vec2 kSparkles[] = {{-230.f, 170.f}, {240.f, 140.f}, {-250.f, -120.f}, {210.f, 230.f}};
  constexpr float kSparkleSize[] = {90.f, 70.f, 60.f, 50.f};
  // Positions and sizes are read by the same index and the count is fixed at 4, so a new sparkle
  // needs an entry in both arrays and a higher limit. The picture reaches 220 units from its
  // centre, so each sparkle's centre lies just past one edge.
  for (int i = 0; i < 4; ++i) {
    AddImage(
        Place(fx, "Sparkle" + std::to_string(i), {0.5f, 0.5f}, kSparkles[i], vec2(kSparkleSize[i])),
        "star", palette::kGold)
        .raycastTarget = false;
  }
  SceneObject& stamp = Place(fx, "Unlocked", {1.f, 0.f}, {-40.f, 30.f}, {330.f, 100.f});
  stamp.GetTransform().SetLocalEulerAngles({0.f, 0.f, 10.f});
  AddImage(stamp, "rounded_button", palette::kSuccess).raycastTarget = false;
  AddLabel(Stretch(stamp, "Text"), "UNLOCKED!", 50.f, palette::kText);
  // The sparkles and the stamp share this parent, so the component can treat them as one.
  unlock.fx = &fx;

  SceneObject& gauge = Place(panel, "Gauge", {0.5f, 0.355f}, {0.f, 0.f}, {720.f, 90.f});
  AddImage(gauge, "rounded_button", palette::kInk.WithAlpha(0.14f)).raycastTarget = false;
  engine::Image& bar = AddImage(Stretch(gauge, "Fill"), "rounded_button", palette::kGold);
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  bar.fillOrigin = engine::Image::kOriginLeft;
  bar.fillAmount = 0.f;
  bar.raycastTarget = false;
  unlock.jauge_fill = &bar;
  unlock.jaugeText = &AddLabel(Stretch(gauge, "Percent"), "0%", 58.f, palette::kInk);

  const Ref<WinScreenUnlock> self(unlock);
  // Shared by the decline button and the continue button: both end in Continue(), while the video
  // button takes its own path through RV_ButtonClicked().
  const auto proceed = [self] {
    if (self) self->Continue();
  };
  SceneObject& rv = Stretch(panel, "RVGroup");
  unlock.rvGroup = &rv;
  engine::Button& video = MakeButton(rv, "UnlockVideoButton", "", {0.5f, 0.22f}, {0.f, 0.f},
                                     {640.f, 180.f}, palette::kAccentAmber);
  engine::Label& caption = Caption(video);
  caption.Object().GetComponent<engine::LayoutRectangle>()->anchoredPosition = {40.f, 0.f};
  unlock.buttonText = &caption;
  AddImage(Place(video.Object(), "Play", {0.f, 0.5f}, {100.f, 0.f}, {84.f, 84.f}), "arrow")
      .raycastTarget = false;
  video.OnClick.Subscribe([self] {
    if (self) self->RV_ButtonClicked();
  });
  SceneObject& noThanks = ClearButton(rv, "NoThanks", "NO THANKS", {0.5f, 0.12f}, {420.f, 90.f});
  // The alpha group is on the decline button alone, so the view can fade it without touching the
  // video button beside it in RVGroup.
  view._delayedRVGroup_panel2 = &noThanks.AddComponent<engine::GroupAlpha>();
  noThanks.GetComponent<engine::Button>()->OnClick.Subscribe(proceed);

  // Takes the same place and size as the video button in RVGroup, so the two groups are
  // alternatives; the component holds both, as rvGroup and continueGroup.
  SceneObject& next = Place(panel, "ContinueGroup", {0.5f, 0.22f}, {0.f, 0.f}, {640.f, 180.f});
  MakeButton(next, "ContinueButton", "CONTINUE", {0.5f, 0.5f}, {0.f, 0.f}, {640.f, 180.f},
             palette::kSuccess)
      .OnClick.Subscribe(proceed);
  unlock.continueGroup = &next;
  return unlock;
}

// Unlike the unlock panel, this one stores nothing in `view`, which serves only as the target of
// the decline button. The caller gets the offer through the return value.
AlternativeSecondWinScreen& BuildBonusOffer(SceneObject& root, CustomizableSuccesView& view) {
  SceneObject& panel = Stretch(root, "BonusOffer");
  panel.AddComponent<engine::GroupAlpha>();
  auto& offer = panel.AddComponent<AlternativeSecondWinScreen>();

  MakeResultCard(panel);
  TitleRibbon(panel, palette::kAccentAmber).text = "BONUS LEVEL";
  SlowSpinningHalo(panel, {0.5f, 0.53f}, 1000.f, Color::FromBytes(255, 222, 120, 200));
  SceneObject& star = Place(panel, "Star", {0.5f, 0.53f}, {0.f, 0.f}, {420.f, 420.f});
  AddImage(star, "star", palette::kGold).raycastTarget = false;
  AddImage(Place(star, "Coin", {0.5f, 0.45f}, {0.f, 0.f}, {150.f, 150.f}), "coin").raycastTarget =
      false;
  AddLabel(Place(panel, "Line1", {0.5f, 0.395f}, {0.f, 0.f}, {820.f, 80.f}), "AN EXTRA LEVEL", 62.f,
           palette::kInk);
  AddLabel(Place(panel, "Line2", {0.5f, 0.355f}, {0.f, 0.f}, {820.f, 70.f}), "with a bigger reward",
           50.f, palette::kInk.WithAlpha(0.7f));

  engine::Button& play = MakeButton(panel, "PlayBonusButton", "PLAY", {0.5f, 0.22f}, {0.f, 0.f},
                                    {640.f, 180.f}, palette::kAccentAmber);
  Caption(play).Object().GetComponent<engine::LayoutRectangle>()->anchoredPosition = {40.f, 0.f};
  AddImage(Place(play.Object(), "Play", {0.f, 0.5f}, {130.f, 0.f}, {84.f, 84.f}), "arrow")
      .raycastTarget = false;
  // No click handler is subscribed here; the component receives the button itself.
  offer.PlayRVButton = &play;
  SceneObject& noThanks = ClearButton(panel, "NoThanks", "NO THANKS", {0.5f, 0.12f}, {420.f, 90.f});
  // Declining goes straight to the success view's continue action, not through the offer
  // component. The Ref is tested first, so a click once the view is gone does nothing.
  noThanks.GetComponent<engine::Button>()->OnClick.Subscribe(
      [ref = Ref<CustomizableSuccesView>(view)] {
        if (ref) ref->OnContinueButton();
      });
  return offer;
}

}  // namespace content::ui
