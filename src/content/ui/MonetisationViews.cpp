#include "content/ui/MonetisationViews.h"

#include <string>

#include "content/Palette.h"
#include "content/ui/UiKit.h"
#include "engine/host/Environment.h"
#include "engine/host/Host.h"
#include "engine/ui/Canvas.h"
#include "monetisation/AdNetwork.h"
#include "monetisation/DemoAdsManager.h"
#include "monetisation/DesktopStore.h"
#include "monetisation/IAPCatalogue.h"
#include "monetisation/IAPExemple.h"
#include "monetisation/NoAdsBadge.h"
#include "monetisation/NoAdsManager.h"
#include "monetisation/StandInAdsManager.h"
#include "monetisation/StandInVideoView.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::SceneObject;

// Over every screen of the game, the debug overlay's buttons aside.
constexpr int kAdsSortOrder = 100;
// Above the ads canvas (110 against 100), so the spinner's shade also covers a video that is up at
// the same time.
constexpr int kSpinnerSortOrder = 110;

constexpr Color kCard = Color::FromBytes(250, 248, 244);
constexpr Color kVideoSky = Color::FromBytes(40, 32, 84);
constexpr Color kVideoGlow = Color::FromBytes(126, 87, 194);

// Builds the picture of the video and fills the view's pointers on the way; the finished view goes
// to the manager in the last line. Parts made later lie over earlier ones, so the backdrop has to
// come first or it would cover the close button and take its touches.
void BuildVideo(SceneObject& root, StandInAdsManager& ads) {
  engine::GroupAlpha& group = ViewRoot(root, "AdVideo");
  SceneObject& video = group.Object();
  auto& view = video.AddComponent<StandInVideoView>();
  view.Group = &group;
  // The backdrop takes every touch: nothing under the video can be pressed while it plays.
  AddImage(Stretch(video, "Backdrop"), "", kVideoSky);
  AddLabel(Place(video, "AdTag", {0.5f, 0.9f}, {0, 0}, {900, 100}), "AD  -  REWARDED VIDEO", 52.f,
           palette::kText.WithAlpha(0.7f));
  SceneObject& stage = Place(video, "Stage", {0.5f, 0.55f}, {0, 0}, {860, 620});
  AddImage(stage, "rounded_panel", kVideoGlow.WithAlpha(0.35f)).raycastTarget = false;
  const Color barColors[5] = {palette::kAccentRed, palette::kAccentAmber, palette::kSuccess,
                              palette::kAccentTeal, palette::kAccentBlue};
  // The bars are centred on the stage: i - 2 runs from -2 to 2, giving offsets of -300, -150, 0,
  // 150 and 300. At 110 wide they leave gaps of 40 and span 710 of the stage's 860. A sixth bar
  // needs room in both barColors and view.Bars.
  for (int i = 0; i < 5; ++i) {
    SceneObject& bar = Place(stage, "Bar" + std::to_string(i), {0.5f, 0.5f},
                             {static_cast<float>((i - 2) * 150), 0.f}, {110, 200});
    AddImage(bar, "rounded_button", barColors[i]).raycastTarget = false;
    view.Bars[i] = bar.GetComponent<engine::LayoutRectangle>();
  }
  SceneObject& disc = Place(stage, "Disc", {0.5f, 0.5f}, {0, 0}, {150, 150});
  AddImage(disc, "star", palette::kText).raycastTarget = false;
  view.Disc = disc.GetComponent<engine::LayoutRectangle>();
  view.Countdown =
      &AddLabel(Place(video, "Countdown", {0.5f, 0.28f}, {0, 0}, {900, 120}), "", 80.f);
  SceneObject& track = Place(video, "ProgressTrack", {0.5f, 0.2f}, {0, 0}, {820, 40});
  AddImage(track, "rounded_button", palette::kText.WithAlpha(0.25f)).raycastTarget = false;
  // The fill is stretched over the whole track and cut by fillAmount, so progress is a fraction
  // from 0 to 1, not a width. It starts empty.
  engine::Image& fill = AddImage(Stretch(track, "ProgressFill"), "rounded_button", kVideoGlow);
  fill.raycastTarget = false;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.fillAmount = 0.f;
  view.Progress = &fill;
  // Nothing is subscribed to the press here; the button is only handed to the view.
  view.CloseButton = &MakeIconButton(video, "AdCloseButton", "cross", {0.89f, 0.95f}, {0, 0}, 130.f,
                                     palette::kInk.WithAlpha(0.7f));
  ads._video = &view;
}

// One offer: a panel with its name, what it gives, its price and a buy button.
struct OfferParts {
  // These point at objects the scene holds under the card; the struct owns nothing and is only
  // used to pass them on to the manager's fields.
  engine::LayoutRectangle* panel;
  engine::Button* buy;
  engine::Label* price;
};

// `x` is the shift from the card's centre, and `name` also names the buy button, so NoAds gives
// NoAdsButton. The two offers need different names for their buttons to be told apart.
OfferParts BuildOffer(SceneObject& card, const std::string& name, const std::string& title,
                      const std::string& line, float x, Color accent) {
  SceneObject& panel = Place(card, name, {0.5f, 0.42f}, {x, 0.f}, {420, 640});
  AddImage(panel, "rounded_panel", accent.WithAlpha(0.16f)).raycastTarget = false;
  AddLabel(Place(panel, "Title", {0.5f, 0.86f}, {0, 0}, {400, 90}), title, 56.f, palette::kInk);
  AddLabel(Place(panel, "Line", {0.5f, 0.7f}, {0, 0}, {400, 70}), line, 36.f, palette::kInk);
  // An "AD" struck through, so that it does not read as a close button.
  SceneObject& icon = Place(panel, "Icon", {0.5f, 0.45f}, {0, 0}, {170, 170});
  AddImage(icon, "circle", accent).raycastTarget = false;
  AddLabel(Place(icon, "Ad", {0.5f, 0.5f}, {0, 0}, {150, 100}), "AD", 54.f, palette::kText);
  AddImage(Place(icon, "Strike", {0.5f, 0.5f}, {0, 0}, {150, 150}), "no_sign").raycastTarget =
      false;
  engine::Button& buy =
      MakeButton(panel, name + "Button", "", {0.5f, 0.14f}, {0, 0}, {340, 140}, accent);
  // The button was made with an empty caption because its label shows the price; the label is
  // fetched here so that the manager can write to it later.
  engine::Label* price = buy.Object().GetComponentInChildren<engine::Label>();
  return {panel.GetComponent<engine::LayoutRectangle>(), &buy, price};
}

// In the menu's side column when it has one, under its other buttons; else in the top left.
void BuildBadge(SceneObject& menu) {
  // The column is found by name, so the menu must already be built when the badge is added. In the
  // column the badge keeps the x of the other buttons, 0.885, and goes on with their spacing of
  // about 0.1: SETTINGS is at 0.69, the badge at 0.595.
  SceneObject* side = menu.FindChild("SideButtons");
  SceneObject& holder = side ? Place(*side, "NoAdsEntry", {0.885f, 0.595f}, {0, 0}, {210, 96})
                             : Place(menu, "NoAdsEntry", {0.86f, 0.865f}, {0, 0}, {230, 110});
  auto& badge = holder.AddComponent<NoAdsBadge>();
  // The button takes the holder's size, so it fills whichever of the two holders was made.
  badge.Button =
      &MakeButton(holder, "NoAdsBadge", "NO ADS", {0.5f, 0.5f}, {0, 0},
                  holder.GetComponent<engine::LayoutRectangle>()->size, palette::kAccentRed);
}

// Four buttons at steps of 0.25 in a panel 560 tall stand 140 apart; at 110 tall they leave gaps
// of 30. The panel sits on the left, away from the side column.
void BuildPurchaseTestPanel(SceneObject& menu) {
  SceneObject& panel = Place(menu, "IAPExemple", {0.16f, 0.62f}, {0, 0}, {280, 560});
  auto& test = panel.AddComponent<IAPExemple>();
  const Color tint = palette::kInk.WithAlpha(0.7f);
  auto button = [&](const char* name, const char* caption, float y) {
    return &MakeButton(panel, name, caption, {0.5f, y}, {0, 0}, {270, 110}, tint);
  };
  test.NonConsumableButton = button("IAPTestNonConsumable", "BUY NC", 0.88f);
  test.ConsumableButton = button("IAPTestConsumable", "BUY C", 0.63f);
  test.NoAdsButton = button("IAPTestNoAds", "NO ADS", 0.38f);
  test.RestoreIAPButton = button("IAPTestRestore", "RESTORE", 0.13f);
}

}  // namespace

void BuildAdsManager(engine::Scene& scene) {
  SceneObject& root = MakeCanvas(scene, "AdsManager", kAdsSortOrder);
  const AdNetwork network = AdNetworkScope::Current();
  if (network == AdNetwork::Demo) {
    root.AddComponent<DemoAdsManager>();
    return;
  }
  auto& ads = root.AddComponent<StandInAdsManager>();
  // Demo has already returned, so whatever is neither NoFill nor Fail gets an ad each time. A new
  // network value would land in that last case too.
  ads.fill = network == AdNetwork::NoFill ? StandInAdsManager::Fill::Never
             : network == AdNetwork::Fail ? StandInAdsManager::Fill::FailAfterShowing
                                          : StandInAdsManager::Fill::Always;
  BuildVideo(root, ads);
}

IAPManager& BuildPurchaseManager(engine::Scene& scene, const std::filesystem::path& assetsFolder) {
  SceneObject& root = MakeCanvas(scene, "IAPManager", kSpinnerSortOrder);
  auto& store = root.AddComponent<DesktopStore>();
  // An empty folder stands for the engine's default assets folder.
  store._items = CopyIAPItems(
      *ShippedIAPCatalogue(assetsFolder.empty() ? engine::DefaultAssetsFolder() : assetsFolder));
  engine::GroupAlpha& spinner = ViewRoot(root, "Spinner");
  // The shade keeps its touches, unlike the ring, so nothing below can be pressed while the
  // spinner is up.
  AddImage(Stretch(spinner.Object(), "Shade"), "", palette::kDim);
  AddImage(Place(spinner.Object(), "Ring", {0.5f, 0.5f}, {0, 0}, {200, 200}), "ring")
      .raycastTarget = false;
  store._spinnerCanvas = &spinner;
  return store;
}

NoAdsManager& BuildNoAdsPopup(SceneObject& canvas) {
  SceneObject& holder = Stretch(canvas, "NoAdsOffer");
  // The manager sits on the holder and not on the group it shows, so the pop-up's own object can
  // be faded or switched off without touching the manager.
  auto& offer = holder.AddComponent<NoAdsManager>();
  engine::GroupAlpha& group = ViewRoot(holder, "NoAdsPopup");
  SceneObject& root = group.Object();
  offer._canvas = &group;
  // The shade is the background button: a tap anywhere off the card closes the pop-up.
  SceneObject& shade = Stretch(root, "NoAdsBackground");
  AddImage(shade, "", palette::kDim);
  offer._backgroundButton = &shade.AddComponent<engine::Button>();
  SceneObject& card = Place(root, "Card", {0.5f, 0.5f}, {0, 0}, {1000, 1000});
  // The card keeps taking touches: without that, a tap on it would reach the shade behind and
  // close the pop-up.
  AddImage(card, "rounded_panel", kCard);
  AddLabel(Place(card, "Title", {0.5f, 0.9f}, {0, 0}, {900, 120}), "NO MORE ADS", 80.f,
           palette::kInk);
  // Besides the shade, a close button where a player looks for one.
  MakeIconButton(card, "NoAdsCloseButton", "cross", {1.f, 1.f}, {-70.f, -70.f}, 110.f,
                 palette::kWarning)
      .OnClick.Subscribe([manager = engine::Ref<NoAdsManager>(offer)] {
        if (manager) manager->Close();
      });
  // At -230 and 230 with a width of 420, the panels run from -440 to -20 and from 20 to 440, which
  // leaves 40 between them and 60 to each side of the card.
  const OfferParts standard =
      BuildOffer(card, "NoAds", "NO ADS", "no more ads", -230.f, palette::kAccentBlue);
  const OfferParts premium = BuildOffer(card, "PremiumNoAds", "PREMIUM", "no ads + VIP look", 230.f,
                                        palette::kAccentAmber);
  offer._noAds = standard.panel;
  offer._noAdsButton = standard.buy;
  offer._noAdsPriceLabel = standard.price;
  offer._premiumNoAds = premium.panel;
  offer._premiumNoAdsButton = premium.buy;
  offer._noAdsPremiumPriceLabel = premium.price;
  return offer;
}

void BuildMonetisation(engine::Scene& scene, SceneObject& canvas,
                       const std::filesystem::path& assetsFolder) {
  BuildAdsManager(scene);
  const IAPManager& store = BuildPurchaseManager(scene, assetsFolder);
  // Built on the canvas as it stands now, so the offer lies over what was added before this call.
  NoAdsManager& offer = BuildNoAdsPopup(canvas);
  // This scene's products; at its first frame the offer takes those of the manager that lives on.
  offer._noAdsItem = store.GetSharedItem(kNoAdsProduct);
  offer._noAdsPremiumItem = store.GetSharedItem(kNoAdsPremiumProduct);
  // A canvas without this child gets neither the badge nor the test panel; the managers and the
  // pop-up are there all the same.
  if (SceneObject* menu = canvas.FindChild("MainMenuView")) {
    BuildBadge(*menu);
    if (engine::Environment::DevelopmentBuild()) BuildPurchaseTestPanel(*menu);
  }
}

}  // namespace content::ui
