/*
 * Builds the success and failure screens of a level and the scoring object that carries the
 * level's rewards. The code here lays parts out and hands pointers to them to the two views; the
 * views are then called back from the buttons. Both screens share one frame: a shade, a panel with
 * card and ribbon, a reward line and a row of buttons, then the coin counter, the coin flights and
 * the skip collider on the root. Children made later lie over earlier ones, so the order of the
 * build calls matters. The helpers at the end are open to other screens, as the main menu's coin
 * counter shows.
 */
#include "content/ui/ResultScreens.h"

#include <memory>
#include <string>

#include "content/Palette.h"
#include "content/ui/AfterWinPanels.h"
#include "content/ui/ResultArt.h"
#include "content/ui/UiKit.h"
#include "core/GameManager.h"
#include "engine/anim/AnimationController.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ObjectTemplate.h"
#include "gameplay/score/LevelScoring.h"
#include "ui/CustomizableFailureView.h"
#include "ui/CustomizableSuccesView.h"
#include "ui/WinScreenPlan.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using glm::vec2;
using glm::vec3;

constexpr Color kCard = Color::FromBytes(250, 248, 244);
constexpr Color kStarEmpty = Color::FromBytes(214, 206, 196);
// The halo sprite is drawn in white, so this tint gives it its colour; the last value is the
// alpha, which keeps it slightly see-through.
constexpr Color kHaloGlow = Color::FromBytes(255, 222, 120, 200);

// Where the parts of both screens sit, as fractions of the screen.
constexpr float kTitleY = 0.735f;
constexpr float kRewardY = 0.36f;
// Shared by the video offer and the continue button, which therefore take the same place on the
// screen.
constexpr float kContinueY = 0.22f;
constexpr vec2 kCounterAt{0.8f, 0.95f};

// Makes a part that can fade on its own: the new GroupAlpha is written to `into`, a field of the
// view, and the object is returned so that the caller can put children in it.
SceneObject& Group(SceneObject& parent, const std::string& name, vec2 anchor, vec2 size,
                   Ref<engine::GroupAlpha>& into) {
  SceneObject& o = Place(parent, name, anchor, {0.f, 0.f}, size);
  into = &o.AddComponent<engine::GroupAlpha>();
  return o;
}

// One coin image, for the flights.
std::shared_ptr<const engine::ObjectTemplate> CoinTemplate() {
  // The lambda captures nothing, so the template can build coins long after this function has
  // returned.
  return std::make_shared<engine::ObjectTemplate>("Coin", [](SceneObject& root) {
    root.SetLayer(engine::Layers::ToIndex("UI"));
    auto& rect = root.AddComponent<engine::LayoutRectangle>();
    rect.size = {96.f, 96.f};
    AddImage(root, "coin").raycastTarget = false;
  });
}

// The reward line: a coin and the counting amount, and the flight that leaves from the coin.
// The flight is its own object on `root`, after the panel, so that its coins pass over the card.
struct RewardParts {
  // The success screen uses both pointers, as the wheel can stand in for the regular line; the
  // failure screen keeps only the amount.
  engine::Label* amount = nullptr;
  SceneObject* regular = nullptr;
};

RewardParts BuildReward(SceneObject& group) {
  RewardParts parts;
  // Plate, coin, plus and amount all hang under this one object, so a single switch hides the
  // whole line.
  SceneObject& regular = Stretch(group, "RegularReward");
  AddImage(Place(regular, "Plate", {0.5f, 0.5f}, {0.f, 0.f}, {520.f, 150.f}), "rounded_button",
           palette::kInk.WithAlpha(0.12f))
      .raycastTarget = false;
  // The coin's offset of -150 is also the default start of BuildCoinFlight; move both together or
  // the coins will leave from beside the picture.
  AddImage(Place(regular, "Coin", {0.5f, 0.5f}, {-150.f, 0.f}, {150.f, 150.f}), "coin")
      .raycastTarget = false;
  AddLabel(Place(regular, "Plus", {0.5f, 0.5f}, {-30.f, 4.f}, {80.f, 150.f}), "+", 96.f,
           palette::kInk);
  parts.amount = &AddLabel(Place(regular, "Amount", {0.5f, 0.5f}, {100.f, 4.f}, {240.f, 150.f}),
                           "0", 110.f, palette::kInk);
  parts.regular = &regular;
  return parts;
}

// The defaults put the start exactly on the coin of the reward line: the same anchor as the reward
// group and the same shift of -150. Other callers pass their own place. The counter must exist
// first, since its icon is where the flight ends.
CoinsTranslateAnim& BuildCoinFlight(SceneObject& root, CurrencyPanel& counter,
                                    engine::AudioSource& effects, vec2 at = {0.5f, kRewardY},
                                    vec2 offset = {-150.f, 0.f}) {
  SceneObject& from = Place(root, "CoinFlight", at, offset, {150.f, 150.f});
  auto& flight = from.AddComponent<CoinsTranslateAnim>();
  flight._coinImage = CoinTemplate();
  flight._endPos = counter.Icon;
  flight._endTargetPos = Place(from, "CoinTarget", {0.5f, 0.5f}, {0.f, 0.f}, {10.f, 10.f})
                             .GetComponent<engine::LayoutRectangle>();
  flight._landSound = &effects;
  return flight;
}

// The skip collider: a clear full-screen button over the whole view.
SceneObject& SkipCollider(SceneObject& root) {
  // The clear image draws nothing but still takes touches, which gives the button its full-screen
  // area. No handler is attached here, as each screen subscribes its own view. While the object is
  // active it takes the taps meant for whatever lies below it.
  SceneObject& skip = Stretch(root, "SkipAnimations");
  AddImage(skip, "", Color::Clear());
  skip.AddComponent<engine::Button>();
  return skip;
}

// The three stars: each a dim star with the gold one over it; the middle one larger and higher.
// Their animator pops them in one by one on "Stamp" (each as its star sound plays), then lets them
// breathe.
SceneObject& BuildStars(SceneObject& score, CustomizableSuccesView& view) {
  SceneObject& module = Stretch(score, "Stars");
  // The side stars are 230 wide at 270 from the centre, so they begin at 155, just clear of the
  // middle star, which ends at 150.
  constexpr vec2 kAt[] = {{-270.f, -20.f}, {0.f, 30.f}, {270.f, -20.f}};
  constexpr float kSize[] = {230.f, 300.f, 230.f};
  constexpr float kTilt[] = {12.f, 0.f, -12.f};
  engine::Clip idle;
  engine::Clip stamp;
  engine::Clip lit;
  lit.length = 1.6f;
  for (int k = 0; k < 3; ++k) {
    const std::string slotName = "Slot" + std::to_string(k);
    SceneObject& slot = Place(module, slotName, {0.5f, 0.5f}, kAt[k], vec2(kSize[k]));
    // The tilt is on the slot, so the dim star and the gold one lean together and the clips need
    // to change nothing but the gold star's scale.
    slot.GetTransform().SetLocalEulerAngles({0.f, 0.f, kTilt[k]});
    AddImage(slot, "star", kStarEmpty).raycastTarget = false;
    SceneObject& star = Stretch(slot, "Star");
    AddImage(star, "star", palette::kGold).raycastTarget = false;
    view._stars.emplace_back(&star);
    // Paths are relative to the module, which carries the animator. Renaming a slot or its star
    // without changing the path would detach the clips from it.
    const std::string path = slotName + "/Star";
    // In the idle state the gold stars have scale zero, so only the dim ones show until the
    // trigger comes.
    idle.scales.push_back({path, {{0.f, vec3(0.f)}}});
    // In step with the star sounds, 0.26 s apart.
    const float t = 0.26f * static_cast<float>(k + 1) - 0.08f;
    // For the three stars t is 0.18, 0.44 and 0.70 s. Each stays at zero until then, overshoots to
    // 1.35 after another 0.12 s and settles at 1 at 0.48, 0.74 and 1.00 s. The Hold on the first
    // key keeps a later star hidden while it waits its turn.
    stamp.scales.push_back({path,
                            {{0.f, vec3(0.f), engine::KeyEase::Hold},
                             {t, vec3(0.f), engine::KeyEase::Out},
                             {t + 0.12f, vec3(1.35f), engine::KeyEase::InOut},
                             {t + 0.3f, vec3(1.f)}}});
    // Starts and ends at 1, the scale at which the stamp leaves the star, so neither the change of
    // state nor the loop makes a jump. The last key at 1.6 s matches the clip's length.
    lit.scales.push_back({path,
                          {{0.f, vec3(1.f), engine::KeyEase::InOut},
                           {0.8f, vec3(1.07f), engine::KeyEase::InOut},
                           {1.6f, vec3(1.f)}}});
  }
  engine::AnimationControllerAsset asset;
  asset.states.push_back({.name = "Idle", .clip = idle, .loop = true});
  asset.states.push_back({.name = "Stamp", .clip = stamp});
  asset.states.push_back({.name = "Lit", .clip = lit, .loop = true});
  // No source state is named here; the trigger alone leads to the stamp.
  asset.transitions.push_back({.to = "Stamp",
                               .conditions = {engine::AnimationCondition::OnTrigger(
                                   CustomizableSuccesView::kStampTrigger)}});
  // No trigger is needed for this one: it follows at the end of the stamp, when the third star has
  // come to rest.
  asset.transitions.push_back({.from = "Stamp", .to = "Lit", .exitTime = 1.f});
  module.AddComponent<engine::AnimationController>(std::move(asset));
  return module;
}

// The halo behind the first shown group.
SceneObject& BuildHalo(SceneObject& panel) {
  return SlowSpinningHalo(panel, {0.5f, 0.6f}, 1150.f, kHaloGlow);
}

// The first panel is filled from the top down, then the second panels, the counter with its
// flights and the skip collider are added to the root, each over what came before.
void BuildSuccessView(SceneObject& canvas, const LevelDesign& design,
                      engine::AudioSource& effects) {
  engine::GroupAlpha& group = ViewRoot(canvas, "SuccessView");
  SceneObject& root = group.Object();
  AddImage(Stretch(root, "Shade"), "", palette::kDim);
  auto& view = root.AddComponent<CustomizableSuccesView>();
  view.m_ViewGroup = &group;
  view._showSound = &effects;
  // The stars' own source: its mute follows "sound_on" at each star.
  view._startSound = &root.AddComponent<engine::AudioSource>();

  SceneObject& first = Stretch(root, "FirstPanel");
  view._firstPanelGroup = &first.AddComponent<engine::GroupAlpha>();
  // Made before the card, so the card hides its middle. On the 1920 screen the halo reaches from
  // 577 to 1727 and the card from 304 to 1424, so the light shows above the card and 115 to each
  // side of it.
  view._haloObject = BuildHalo(first).GetComponent<engine::LayoutRectangle>();
  MakeResultCard(first);
  view._levelCompletedLabel = &TitleRibbon(first, design.accent);

  view._showScoreGroup = true;
  // Stars are the chosen score, but the text module below is built and handed over as well, so the
  // view has both sets of parts.
  view._scoreType = CustomizableSuccesView::ScoreType::Stars;
  SceneObject& score = Group(first, "ScoreGroup", {0.5f, 0.615f}, {820.f, 300.f}, view._scoreGroup);
  view._scoreStarsModule = &BuildStars(score, view);
  SceneObject& text = Stretch(score, "ScoreText");
  view._scoreTextModule = &text;
  view._scoreTexts.emplace_back(&AddLabel(Stretch(text, "Score"), "0", 150.f, palette::kInk));
  view._bestScoreText =
      &AddLabel(Place(text, "BestScore", {0.5f, 0.f}, {0.f, -20.f}, {700.f, 70.f}), "", 48.f,
                palette::kInk.WithAlpha(0.7f));
  SceneObject& stamp = Place(text, "BestStamp", {1.f, 1.f}, {-90.f, -40.f}, {220.f, 110.f});
  stamp.GetTransform().SetLocalEulerAngles({0.f, 0.f, -12.f});
  AddImage(stamp, "rounded_button", palette::kWarning).raycastTarget = false;
  AddLabel(Stretch(stamp, "Text"), "BEST!", 52.f, palette::kText);
  view._bestScoreStamp = &stamp;

  view._showMessageGroup = true;
  SceneObject& message =
      Group(first, "MessageGroup", {0.5f, 0.485f}, {840.f, 280.f}, view._messageGroup);
  engine::Image& nice = AddImage(Stretch(message, "NiceMessage"), "");
  // The image has no sprite yet, so its shape has to be given: the word art is drawn three wide to
  // one tall, and the group of 840 x 280 has the same shape.
  nice.preserveAspect = true;
  nice.spriteAspect = 3.f;
  nice.raycastTarget = false;
  view._niceMessageImage = &nice;
  engine::Image& victory =
      AddImage(Place(message, "Victory", {0.5f, 1.f}, {0.f, 40.f}, {160.f, 160.f}), "check",
               palette::kSuccess);
  victory.raycastTarget = false;
  view._victoryImage = &victory;
  // The argument is the number of stars, from SAVED! for none to PERFECT! for three. The steps 1,
  // 2 and 3 further down match those tiers, so change them together.
  view._niceWordsNoScore = ResultArt::NiceWords(0);
  view._niceWordsLowScore = ResultArt::NiceWords(1);
  view._niceWordsMediumScore = ResultArt::NiceWords(2);
  view._niceWordsHighScore = ResultArt::NiceWords(3);
  view._niceWordsScoreStep = {1, 2, 3};

  view._showRewardGroup = true;
  SceneObject& reward =
      Group(first, "RewardGroup", {0.5f, kRewardY}, {600.f, 160.f}, view._RewardGroup);
  const RewardParts parts = BuildReward(reward);
  view._rewardText = parts.amount;
  view._regularRewardGroup = parts.regular;
  // The wheel in its place on some levels (WinScreenPlan says which).
  view._fortuneWheel = &BuildFortuneWheel(reward, kRewardY);

  // The offer: switched on by the design once the game shows rewarded videos.
  view._showRVGroup = design.rewardedOffers;
  SceneObject& offer = Group(first, "RVGroup", {0.5f, kContinueY}, {640.f, 180.f}, view._RVGroup);
  MakeButton(offer, "RVButton", "x3 COINS", {0.5f, 0.5f}, {0.f, 0.f}, {640.f, 180.f},
             palette::kAccentAmber);
  // Under the offer, so that it goes with it: a clear button left on the panel without its offer
  // took the taps meant for the wheel's regular button.
  SceneObject& late = Place(offer, "DelayedRVGroup", {0.5f, 0.5f},
                            {0.f, (0.12f - kContinueY) * 1920.f}, {420.f, 90.f});
  // The object hangs from the offer's centre at 0.22, shifted by (0.12 - 0.22) x 1920 = -192
  // units, which puts it at 0.12 of the screen's height.
  view._delayedRVGroup = &late.AddComponent<engine::GroupAlpha>();
  engine::Button& noThanks = late.AddComponent<engine::Button>();
  // The clear image makes the whole 420 x 90 rectangle take touches, not just the caption.
  AddImage(late, "", Color::Clear());
  AddLabel(Stretch(late, "Text"), "NO THANKS", 48.f, palette::kText.WithAlpha(0.85f));
  const Ref<CustomizableSuccesView> self(view);
  // Turning the offer down is the same step as CONTINUE. The reference is tested at each press, so
  // a press after the view has gone does nothing.
  noThanks.OnClick.Subscribe([self] {
    if (self) self->OnContinueButton();
  });

  // Same place and size as the offer, so the view has to show one of the two at a time.
  SceneObject& proceed =
      Group(first, "ContinueGroup", {0.5f, kContinueY}, {640.f, 180.f}, view._continueButtonGroup);
  MakeButton(proceed, "ContinueButton", "CONTINUE", {0.5f, 0.5f}, {0.f, 0.f}, {640.f, 180.f},
             palette::kSuccess)
      .OnClick.Subscribe([self] {
        if (self) self->OnContinueButton();
      });

  // After the first panel: the unlock progression, or the bonus-level offer in its place.
  BuildUnlockPanel(root, view, design);
  AlternativeSecondWinScreen& bonus = BuildBonusOffer(root, view);
  // The plan gets both the view and the bonus offer, so both must be built before this point.
  auto& plan = root.AddComponent<WinScreenPlan>();
  plan.successView = &view;
  plan.bonusOffer = &bonus;

  // The counter comes before the flights because each of the three takes its icon as the end
  // point.
  CurrencyPanel& counter = BuildCoinCounter(root, kCounterAt);
  view._coinsTranslateAnim = &BuildCoinFlight(root, counter, effects);
  // This flight and the next start beside the wheel's buttons, 200 and 170 units to the right of
  // their anchors, instead of at the reward line's coin.
  view._rvCoinsTranslateAnim =
      &BuildCoinFlight(root, counter, effects, kWheelVideoButtonAt, {200.f, 0.f});
  view._regularCoinsTranslateAnim =
      &BuildCoinFlight(root, counter, effects, kWheelRegularButtonAt, {170.f, 0.f});
  // Last on the root, so it lies over every button of the screen. The view gets the object as well
  // as the press, because CONTINUE cannot be reached until the collider is switched off.
  SceneObject& skip = SkipCollider(root);
  skip.GetComponent<engine::Button>()->OnClick.Subscribe([self] {
    if (self) self->CompleteShowTweens();
  });
  view._skipAnimationsCollider = &skip;
}

// Follows the success screen's frame with fewer parts: no halo or stars, a single panel, one coin
// flight and no wheel.
void BuildFailureView(SceneObject& canvas, const LevelDesign& design,
                      engine::AudioSource& effects) {
  engine::GroupAlpha& group = ViewRoot(canvas, "FailureView");
  SceneObject& root = group.Object();
  AddImage(Stretch(root, "Shade"), "", palette::kDim);
  auto& view = root.AddComponent<CustomizableFailureView>();
  view.m_ViewGroup = &group;
  view._showSound = &effects;

  SceneObject& panel = Stretch(root, "Panel");
  MakeResultCard(panel);
  view._levelLabel = &TitleRibbon(panel, palette::kWarning);

  view._showHeaderGroup = true;
  SceneObject& header =
      Group(panel, "HeaderGroup", {0.5f, 0.55f}, {840.f, 560.f}, view._HeaderGroup);
  engine::Image& emoji =
      AddImage(Place(header, "Emoji", {0.5f, 1.f}, {0.f, -150.f}, {290.f, 290.f}), "emoji_sad");
  emoji.raycastTarget = false;
  view._emojiImage = &emoji;
  // 820 x 273 keeps the three-to-one shape of the word art; the sprite stays empty here, and the
  // candidates are listed in _failWords.
  engine::Image& word =
      AddImage(Place(header, "FailWord", {0.5f, 0.f}, {0.f, 120.f}, {820.f, 273.f}), "");
  word.preserveAspect = true;
  word.spriteAspect = 3.f;
  word.raycastTarget = false;
  view._failMessageImage = &word;
  view._failWords = ResultArt::FailWords();
  view._emojis = {"emoji_sad", "emoji_startled"};

  view._showRewardGroup = true;
  SceneObject& reward =
      Group(panel, "RewardGroup", {0.5f, kRewardY}, {600.f, 160.f}, view._RewardGroup);
  // Only the amount is kept, as nothing takes the place of the regular line on this screen.
  view._rewardText = BuildReward(reward).amount;

  view._showRVGroup = design.rewardedOffers;
  SceneObject& offer = Group(panel, "RVGroup", {0.5f, kContinueY}, {640.f, 180.f}, view._RVGroup);
  MakeButton(offer, "RVButton", "KEEP GOING", {0.5f, 0.5f}, {0.f, 0.f}, {640.f, 180.f},
             palette::kAccentAmber);
  // It hangs on the panel, not on the offer as in the success screen. It holds no image or button
  // here, so it takes no taps when the offer is hidden.
  view._delayedRVGroup = &Place(panel, "DelayedRVGroup", {0.5f, 0.12f}, {0.f, 0.f}, {420.f, 90.f})
                              .AddComponent<engine::GroupAlpha>();

  const Ref<CustomizableFailureView> self(view);
  SceneObject& retry =
      Group(panel, "ContinueGroup", {0.5f, kContinueY}, {640.f, 180.f}, view._continueButtonGroup);
  MakeButton(retry, "RetryLevelButton", "TRY AGAIN", {0.5f, 0.5f}, {0.f, 0.f}, {640.f, 180.f},
             palette::kAccentBlue)
      .OnClick.Subscribe([self] {
        if (self) self->OnContinueButton();
      });

  CurrencyPanel& counter = BuildCoinCounter(root, kCounterAt);
  view._coinsTranslateAnim = &BuildCoinFlight(root, counter, effects);
  // Again last on the root, over the buttons, until the view switches it off.
  SceneObject& skip = SkipCollider(root);
  skip.GetComponent<engine::Button>()->OnClick.Subscribe([self] {
    if (self) self->CompleteShowTweens();
  });
  view._skipAnimationsCollider = &skip;
}

}  // namespace

// On the 1920 screen the card's centre is at 864, so it reaches from 304 to 1424.
SceneObject& MakeResultCard(SceneObject& panel) {
  return MakeRoundedCard(panel, "Card", {0.5f, 0.45f}, {920.f, 1120.f}, kCard);
}

// Centred at about 1411, the ribbon lies across the card's top edge at 1424, and at 960 wide it
// stands out 20 on each side. It must be made after the card to lie over it. The text is empty;
// the returned label is for the caller to fill.
engine::Label& TitleRibbon(SceneObject& panel, Color colour) {
  SceneObject& ribbon = Place(panel, "TitleRibbon", {0.5f, kTitleY}, {0.f, 0.f}, {960.f, 170.f});
  AddImage(ribbon, "rounded_button", colour).raycastTarget = false;
  return AddLabel(Stretch(ribbon, "Title"), "", 64.f, palette::kText);
}

SceneObject& SlowSpinningHalo(SceneObject& parent, glm::vec2 anchor, float size, Color colour) {
  SceneObject& halo = Place(parent, "Halo", anchor, {0.f, 0.f}, glm::vec2(size));
  AddImage(halo, ResultArt::kHalo, colour).raycastTarget = false;
  engine::Clip spin;
  spin.length = 24.f;
  // One turn in 24 s, in three steps of 120 degrees. As rotations, 0 and 360 degrees are the same,
  // so two keys alone would describe no movement; steps below half a turn leave no doubt about the
  // direction. The empty path means the halo itself, and the equal ends let the loop run on
  // without a jump.
  spin.rotations.push_back(
      {"",
       {engine::EulerKey(0.f, {0.f, 0.f, 0.f}), engine::EulerKey(8.f, {0.f, 0.f, 120.f}),
        engine::EulerKey(16.f, {0.f, 0.f, 240.f}), engine::EulerKey(24.f, {0.f, 0.f, 360.f})}});
  engine::AnimationControllerAsset asset;
  asset.states.push_back({.name = "Spin", .clip = spin, .loop = true});
  halo.AddComponent<engine::AnimationController>(std::move(asset));
  return halo;
}

CurrencyPanel& BuildCoinCounter(SceneObject& parent, vec2 anchor) {
  SceneObject& pill = Place(parent, "CoinCounter", anchor, {0.f, 0.f}, {300.f, 104.f});
  AddImage(pill, "rounded_button", palette::kInk.WithAlpha(0.6f)).raycastTarget = false;
  auto& panel = pill.AddComponent<CurrencyPanel>();
  // The icon is larger than the pill, 124 against 104, and its centre is 30 in from the left edge,
  // so it stands out 32 on the left. The amount is shifted 40 to the right to make room for it.
  SceneObject& icon = Place(pill, "CoinIcon", {0.f, 0.5f}, {30.f, 0.f}, {124.f, 124.f});
  AddImage(icon, "coin").raycastTarget = false;
  panel.Icon = icon.GetComponent<engine::LayoutRectangle>();
  panel._currencyText =
      &AddLabel(Place(pill, "Amount", {0.5f, 0.5f}, {40.f, 0.f}, {200.f, 104.f}), "0", 62.f);
  return panel;
}

void BuildResultScreens(SceneObject& canvas, const LevelDesign& design,
                        engine::AudioSource& effects) {
  BuildSuccessView(canvas, design, effects);
  BuildFailureView(canvas, design, effects);
  // The scoring gets an object of its own in the scene, outside the canvas, so fading or hiding a
  // screen does not touch it. Both rewards come from the level's design.
  auto& scoring = canvas.GetScene().CreateObject("Scoring").AddComponent<LevelScoring>();
  scoring.WinReward = design.reward;
  scoring.ConsolationReward = design.consolation;
}

}  // namespace content::ui
