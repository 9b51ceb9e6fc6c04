// The main menu, on the 1080 x 1920 reference screen:
//   top row      the coin counter (left)
//   right side   the side column, from 1690 down: SHOP (with its dot when something is
//                affordable), LEVELS (the gallery), SETTINGS, and the NO ADS badge
//   1500, 1300   the level's title and "LEVEL : n"
//   250          TAP TO PLAY, after the menu's minimum time; the whole screen is the play area
#include "content/ui/MainMenuScreen.h"

#include "collection/ShopView.h"
#include "content/Palette.h"
#include "content/ui/GalleryScreen.h"
#include "content/ui/ResultScreens.h"
#include "content/ui/UiKit.h"
#include "ui/SettingsView.h"

namespace content {
namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using namespace content::ui;

constexpr float kColumnX = 0.885f;
constexpr float kTitleX = 0.43f;

// A round button with its caption under it.
engine::Button& SideButton(SceneObject& side, const std::string& name, const std::string& icon,
                           const std::string& caption, float y, Color panel) {
  engine::Button& button = MakeIconButton(side, name, icon, {kColumnX, y}, {0, 0}, 128.f, panel);
  SceneObject& label = Place(button.Object(), "Caption", {0.5f, -0.2f}, {0, 0}, {200, 46});
  AddImage(label, "rounded_button", palette::kInk.WithAlpha(0.6f)).raycastTarget = false;
  AddLabel(label, caption, 34.f, palette::kText);
  return button;
}

}  // namespace

CustomizableMainMenuView& BuildMainMenu(SceneObject& canvas, const LevelDesign& design,
                                        const GalleryLevels& galleryLevels) {
  engine::GroupAlpha& group = ViewRoot(canvas, "MainMenuView");
  SceneObject& root = group.Object();
  auto& view = root.AddComponent<CustomizableMainMenuView>();
  view.m_ViewGroup = &group;
  BuildCoinCounter(root, {0.2f, 0.95f});

  // The title and the level on a dark card, so that they read on every sky and ground (white
  // alone is lost on the beach's sand); left of centre, clear of the side column.
  MakeRoundedCard(root, "TitleCard", {kTitleX, 0.735f}, {720, 340}, palette::kInk, 48.f);
  SceneObject& title = Place(root, "Title", {kTitleX, 0.775f}, {0, 0}, {680, 160});
  view.m_Title = &AddLabel(title, design.title, 104.f, palette::kText);
  SceneObject& titleImage = Place(root, "TitleImage", {kTitleX, 0.775f}, {0, 0}, {680, 250});
  view.m_TitleImage = &AddImage(titleImage, "title_banner", design.accent);
  SceneObject& level = Place(root, "Level", {kTitleX, 0.69f}, {0, 0}, {600, 90});
  view.m_Level = &AddLabel(level, "", 64.f, palette::kGold);
  SceneObject& tap = Place(root, "TapToPlay", {0.5f, 0.13f}, {0, 0}, {640, 130});
  AddImage(tap, "rounded_button", palette::kInk.WithAlpha(0.55f)).raycastTarget = false;
  AddLabel(tap, "TAP TO PLAY", 72.f, palette::kText);
  view.m_TapToPlay = &tap;

  // The whole screen is the play button; it is drawn over the title, but invisible.
  SceneObject& play = Stretch(root, "PlayArea");
  AddImage(play, "", Color::Clear());
  play.AddComponent<engine::Button>().OnClick.Subscribe(
      [menu = Ref<CustomizableMainMenuView>(view)] {
        if (menu) menu->OnPlayLevel();
      });
  view.m_PlayCollider = &play;

  // The side column, after the play area so that a press on its buttons starts no level. Its
  // group is a stretch of the screen that takes no touches itself.
  SceneObject& side = Stretch(root, "SideButtons");
  auto& sideGroup = side.AddComponent<engine::GroupAlpha>();
  view._showSideButtonsGroup = true;
  view._sideButtonsGroup = &sideGroup;
  const Color panel = palette::kInk.WithAlpha(0.6f);
  engine::Button& shop = SideButton(side, "ShopButton", "coin", "SHOP", 0.89f, panel);
  shop.OnClick.Subscribe([menu = Ref<CustomizableMainMenuView>(view)] {
    if (menu) menu->ShowShop();
  });
  view._shopButton = &shop;
  SceneObject& dot = Place(shop.Object(), "StoreNotif", {0.86f, 0.86f}, {0, 0}, {46, 46});
  AddImage(dot, "circle", palette::kAccentRed).raycastTarget = false;
  AddLabel(Stretch(dot, "Mark"), "!", 34.f).raycastTarget = false;
  dot.SetActive(false);
  view._storeNotifObject = &dot;
  SceneObject& soon = Place(shop.Object(), "ComingSoon", {0.5f, 0.5f}, {0, 0}, {170, 60});
  AddImage(soon, "rounded_button", palette::kAccentAmber).raycastTarget = false;
  AddLabel(Stretch(soon, "Text"), "SOON", 34.f).raycastTarget = false;
  soon.SetActive(false);
  view._storeComingSoonObject = &soon;

  engine::Button& levels =
      SideButton(side, "GalleryButton", "star", "LEVELS", 0.79f, palette::kAccentBlue);
  SideButton(side, "SettingsButton", "gear", "SETTINGS", 0.69f, panel).OnClick.Subscribe([] {
    if (SettingsView* settings = SettingsView::Instance()) settings->Open();
  });

  // The gallery is a panel opened from LEVELS over the whole menu; TAP TO PLAY stays the way to
  // play on, so the menu's gallery option (the gallery in place of the play area) stays off.
  if (!galleryLevels.empty()) {
    Gallery& gallery = BuildGallery(root, galleryLevels);
    view._gallery = &gallery;
    levels.OnClick.Subscribe([ref = Ref<SceneObject>(gallery.Object())] {
      if (ref) ref->SetActive(true);
    });
  } else {
    levels.Object().SetActive(false);
  }
  return view;
}

}  // namespace content
