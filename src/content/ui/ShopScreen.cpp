// The shop screen, on the 1080 x 1920 reference screen from the top down:
//   1760..1920  the bar: coin counter (left), "SHOP", close button (right)
//   1180..1760  the preview window: clear, so the turning model on its stage in front of the main
//               camera shows through; the free-coins video button in its lower right corner
//   1060..1160  the tabs, one per category
//     40..1060  the grid panel in the category's colour, one scroll view per category
#include "content/ui/ShopScreen.h"

#include <map>

#include "collection/InventoryManager.h"
#include "collection/ShopCell.h"
#include "content/Palette.h"
#include "content/doll/Dressing.h"
#include "content/doll/Skins.h"
#include "content/ui/ItemPictures.h"
#include "content/ui/ResultScreens.h"
#include "content/ui/UiKit.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/math/Euler.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/scene/Layers.h"
#include "engine/ui/ScrollView.h"

namespace content {
namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using namespace content::ui;

constexpr int kTabSlots = 3;
// Where the preview stands in front of the camera (m, camera frame): centred in the preview
// window, whose middle is 0.53 of the half-height above the screen's middle at a 60 degree view.
constexpr glm::vec3 kStagePosition{0.f, 0.4f, 1.4f};

const Color kShopBackground = Color::FromBytes(40, 44, 70);
const Color kCategoryColours[kTabSlots] = {Color::FromBytes(255, 138, 76),
                                           Color::FromBytes(86, 160, 236),
                                           Color::FromBytes(120, 200, 120)};
const Color kLockedCell = Color::FromBytes(60, 66, 100);

// The picture of an item in a cell: its thumbnail when the sprite sheet has it, else the one the
// build rendered, else the shape of its kind in its own colour.
void ChoosePicture(ItemObject& item, const std::filesystem::path& thumbnails) {
  if (engine::SpriteSheet::Known(item.thumbnail)) return;
  if (const std::filesystem::path file = NewestThumbnail(thumbnails, item.label); !file.empty()) {
    if (std::string name = AddItemPicture(item.label, file); !name.empty()) {
      item.thumbnail = std::move(name);
      item.thumbnailTint = Color::White();
      return;
    }
  }
  item.thumbnail = item.itemType == kHandsItemType ? "hand" : "heart";
  item.thumbnailTint = item.look.primary;
}

std::shared_ptr<const engine::ObjectTemplate> MakeCellTemplate() {
  return std::make_shared<engine::ObjectTemplate>("ShopCell", [](SceneObject& root) {
    root.SetLayer(engine::Layers::ToIndex("UI"));
    auto& rect = root.AddComponent<engine::LayoutRectangle>();
    rect.size = {300.f, 320.f};
    auto& cell = root.AddComponent<ShopCell>();
    // The frame of the selected cell, a rim round the whole cell, drawn first.
    SceneObject& frame = Stretch(root, "Selected");
    frame.GetComponent<engine::LayoutRectangle>()->size = {20.f, 20.f};
    AddImage(frame, "rounded_panel", palette::kGold).raycastTarget = false;
    cell.selected = &frame;
    SceneObject& open = Stretch(root, "OpenHolder");
    AddImage(open, "rounded_panel", kLockedCell);
    cell.openHolder = &open;
    SceneObject& done = Stretch(root, "CompletedHolder");
    AddImage(done, "rounded_panel", Color::FromBytes(250, 248, 240));
    cell.completedHolder = &done;
    for (const char* name : {"OpenRay", "CompletedRay"}) {
      SceneObject& ray = Place(root, name, {0.5f, 0.56f}, {0, 0}, {280, 280});
      AddImage(ray, "star", palette::kGold.WithAlpha(0.55f)).raycastTarget = false;
      (std::string(name) == "OpenRay" ? cell.openRay : cell.completedRay) = &ray;
    }
    SceneObject& picture = Place(root, "ItemSprite", {0.5f, 0.57f}, {0, 0}, {220, 220});
    engine::Image& sprite = AddImage(picture, "");
    sprite.raycastTarget = false;
    cell.itemSprite = &sprite;
    SceneObject& lock = Place(root, "Lock", {0.83f, 0.85f}, {0, 0}, {70, 70});
    AddImage(lock, "padlock", Color::White()).raycastTarget = false;
    cell.lockSprite = &lock;

    // The badges along the bottom: price, video, purchase.
    SceneObject& price = Place(root, "PriceGroup", {0.5f, 0.13f}, {0, 0}, {230, 64});
    AddImage(price, "rounded_button", palette::kInk.WithAlpha(0.85f)).raycastTarget = false;
    AddImage(Place(price, "Coin", {0.2f, 0.5f}, {0, 0}, {50, 50}), "coin").raycastTarget = false;
    SceneObject& priceLabel = Place(price, "PriceText", {0.6f, 0.5f}, {0, 0}, {150, 60});
    cell.priceText = &AddLabel(priceLabel, "", 44.f, palette::kText);
    cell.priceGroup = &price;
    SceneObject& video = Place(root, "RvGroup", {0.5f, 0.13f}, {0, 0}, {230, 64});
    AddImage(video, "rounded_button", palette::kAccentTeal).raycastTarget = false;
    AddImage(Place(video, "Play", {0.2f, 0.5f}, {0, 0}, {44, 44}), "arrow").raycastTarget = false;
    AddLabel(Place(video, "Caption", {0.6f, 0.5f}, {0, 0}, {150, 60}), "FREE", 40.f);
    cell.rvGroup = &video;
    SceneObject& iap = Place(root, "IapGroup", {0.5f, 0.13f}, {0, 0}, {230, 64});
    AddImage(iap, "rounded_button", palette::kAccentRed).raycastTarget = false;
    AddLabel(Stretch(iap, "Caption"), "BUY", 40.f);
    cell.iapGroup = &iap;
  });
}

// A tab: its panel takes the category colour and grows a little while it is the selected one.
SceneObject& BuildTab(SceneObject& parent, int index, ShopView& view) {
  const float width = 1000.f / kTabSlots;
  SceneObject& tab =
      Place(parent, "Tab" + std::to_string(index), {0.5f, 1.f}, {0, 0}, {width - 20.f, 96.f});
  auto* rect = tab.GetComponent<engine::LayoutRectangle>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0.f};
  rect->anchoredPosition = {(static_cast<float>(index) - 0.5f * (kTabSlots - 1)) * width, 1110.f};
  AddImage(tab, "rounded_panel", kCategoryColours[index]);
  AddLabel(Stretch(tab, "Caption"), "", 46.f);
  engine::Clip grow;
  grow.length = 0.15f;
  grow.scales.push_back({"", {{0.f, glm::vec3(1.f)}, {0.15f, glm::vec3(1.1f, 1.15f, 1.f)}}});
  engine::Clip shrink;
  shrink.length = 0.15f;
  shrink.scales.push_back({"", {{0.f, glm::vec3(1.1f, 1.15f, 1.f)}, {0.15f, glm::vec3(1.f)}}});
  engine::AnimationControllerAsset asset;
  asset.states = {{.name = "Normal", .clip = shrink}, {.name = "Selected", .clip = grow}};
  asset.transitions = {{.from = "Normal",
                        .to = "Selected",
                        .conditions = {engine::AnimationCondition::IfTrue("selected")}},
                       {.from = "Selected",
                        .to = "Normal",
                        .conditions = {engine::AnimationCondition::IfFalse("selected")}}};
  tab.AddComponent<engine::AnimationController>(asset).unscaled = true;
  tab.AddComponent<engine::Button>().OnClick.Subscribe([ref = Ref<ShopView>(view), index] {
    if (ref) ref->SelectTab(index);
  });
  // The new-items marker at the tab's top right corner.
  SceneObject& marker = Place(tab, "Exclamation", {0.92f, 0.9f}, {0, 0}, {56, 56});
  AddImage(marker, "circle", palette::kAccentRed).raycastTarget = false;
  AddLabel(Stretch(marker, "Mark"), "!", 40.f);
  view._shopExclamation.emplace_back(&marker);
  tab.SetActive(false);  // until the shop fills it with a category
  return tab;
}

// The preview's stage: a backdrop and a floor for the model, in front of the main camera, and
// the sparkles of an unlock. Shown only while the shop is.
SceneObject& BuildStage(engine::Scene& scene, SceneObject* mainCamera) {
  SceneObject& stage = scene.CreateObject("ShopStage", mainCamera);
  stage.GetTransform().SetLocalPosition(kStagePosition);
  AddShape(scene, stage, "Backdrop", engine::PrimitiveShape::Box, {0.f, 0.f, 0.6f},
           {3.f, 2.f, 0.05f}, Color::FromBytes(64, 70, 110));
  AddShape(scene, stage, "Pedestal", engine::PrimitiveShape::Cylinder, {0.f, -0.16f, 0.05f},
           {0.3f, 0.03f, 0.3f}, Color::FromBytes(250, 196, 40));
  SceneObject& holder = scene.CreateObject("ItemHolder", &stage);
  // The model stands on the pedestal, small enough for the window to show it whole as it turns.
  holder.GetTransform().SetLocalScale(glm::vec3(0.75f));
  engine::Clip turn;
  turn.length = 6.f;
  engine::Track<glm::quat> rotation{.path = ""};
  for (int i = 0; i <= 4; ++i) {
    rotation.keys.push_back({1.5f * static_cast<float>(i),
                             engine::QuatFromEuler({0.f, 90.f * static_cast<float>(i), 0.f})});
  }
  turn.rotations.push_back(rotation);
  engine::AnimationControllerAsset asset;
  asset.states = {{.name = "Turn", .clip = turn, .loop = true}};
  holder.AddComponent<engine::AnimationController>(asset).unscaled = true;
  SceneObject& sparkles = scene.CreateObject("UnlockSparkles", &stage);
  auto& effect = sparkles.AddComponent<engine::ParticleEffect>();
  effect.burstCount = 40;
  effect.duration = 0.6f;
  effect.lifetime = 0.8f;
  effect.startSpeedMin = 0.3f;
  effect.startSpeedMax = 0.8f;
  effect.startSizeMin = 0.02f;
  effect.startSizeMax = 0.04f;
  effect.colorOverLifeStart = palette::kGold;
  effect.colorOverLifeEnd = palette::kGold.WithAlpha(0.f);
  stage.SetActive(false);
  return holder;
}

}  // namespace

std::shared_ptr<const ItemCatalogue> GameItems(const std::filesystem::path& assetsFolder,
                                               std::string& error) {
  // Plain data only: the models are made per scene, since an object template must go before the
  // scene machinery does at exit.
  static std::map<std::filesystem::path, std::shared_ptr<const ItemCatalogue>> loaded;
  if (auto it = loaded.find(assetsFolder); it != loaded.end()) return it->second;
  std::shared_ptr<const ItemCatalogue> catalogue =
      LoadItemCatalogue(assetsFolder, kItemCatalogueFile, error);
  if (!catalogue) return nullptr;
  for (const std::shared_ptr<ItemObject>& item : catalogue->galleryObjects)
    ChoosePicture(*item, ItemThumbnailsFolder(assetsFolder));
  loaded[assetsFolder] = catalogue;
  return catalogue;
}

ShopView& BuildShop(engine::Scene& scene, SceneObject& canvas, SceneObject* mainCamera,
                    const std::shared_ptr<const ItemCatalogue>& items) {
  auto& inventory = scene.CreateObject("Inventory").AddComponent<InventoryManager>();
  if (items) {
    // This scene's own copies, each with its model; the win-screen list shares them.
    std::map<const ItemObject*, std::shared_ptr<ItemObject>> copies;
    for (const std::shared_ptr<ItemObject>& item : items->galleryObjects) {
      auto copy = std::make_shared<ItemObject>(*item);
      copy->mesh = MakeItemModel(*copy);
      copies[item.get()] = copy;
      inventory.galleryObjects.push_back(copy);
    }
    for (const std::shared_ptr<ItemObject>& item : items->winscreenUnlockableObjects)
      inventory.winscreenUnlockableObjects.push_back(copies[item.get()]);
  }
  AddWornSkins(scene);

  engine::GroupAlpha& group = ViewRoot(canvas, "ShopView");
  SceneObject& root = group.Object();
  auto& view = root.AddComponent<ShopView>();
  view._fadeGroup = &group;
  view._shopCellTemplate = MakeCellTemplate();
  view._categoryColors.assign(std::begin(kCategoryColours), std::end(kCategoryColours));

  // The screen but the preview window is opaque: the bar on top, the tabs and grid below.
  SceneObject& bar = Place(root, "Bar", {0.5f, 1.f}, {0, -80.f}, {1080, 160});
  AddImage(bar, "", kShopBackground);
  SceneObject& lower = Place(root, "Lower", {0.5f, 0.f}, {0, 590.f}, {1080, 1180});
  AddImage(lower, "", kShopBackground);
  AddLabel(Place(bar, "Title", {0.5f, 0.5f}, {0, 0}, {400, 120}), "SHOP", 84.f, palette::kText);
  // The coin counter: it rolls to the new balance after a purchase or the free coins.
  BuildCoinCounter(bar, {0.2f, 0.5f});
  MakeIconButton(bar, "CloseButton", "cross", {1.f, 0.5f}, {-90.f, 0.f}, 120.f, palette::kAccentRed)
      .OnClick.Subscribe([ref = Ref<ShopView>(view)] {
        if (ref) ref->GoHome();
      });

  for (int i = 0; i < kTabSlots; ++i)
    view._shopTabs.emplace_back(&BuildTab(root, i, view));

  SceneObject& panel = Place(root, "ContentHolder", {0.5f, 0.f}, {0, 550.f}, {1040, 1020});
  view._contentHolder = &AddImage(panel, "rounded_panel", kCategoryColours[0]);
  for (int i = 0; i < kTabSlots; ++i) {
    SceneObject& viewport = Stretch(panel, "ScrollView" + std::to_string(i));
    viewport.GetComponent<engine::LayoutRectangle>()->size = {-30.f, -30.f};
    auto& scroll = viewport.AddComponent<engine::ScrollView>();
    SceneObject& grid = Place(viewport, "Grid", {0.5f, 1.f}, {0, 0}, {1000, 100});
    auto* rect = grid.GetComponent<engine::LayoutRectangle>();
    rect->pivot = {0.5f, 1.f};
    AddImage(grid, "", Color::Clear()).raycastTarget = false;
    scroll.content = rect;
    view._shopScrollViews.emplace_back(&scroll);
    view._shopGrids.emplace_back(rect);
    viewport.SetActive(i == 0);
  }

  // The free-coins video in the preview window's lower right corner.
  engine::Button& coins = MakeButton(root, "FreeCoinsButton", "", {1.f, 0.f}, {-170.f, 1250.f},
                                     {280, 110}, kCategoryColours[0]);
  view._rvBackground = coins.Object().GetComponent<engine::Image>();
  SceneObject& caption = *coins.Object().Children().front();
  caption.GetComponent<engine::LayoutRectangle>()->anchorMax = {0.72f, 1.f};
  view._rvCoinText = caption.GetComponent<engine::Label>();
  AddImage(Place(coins.Object(), "Play", {0.83f, 0.5f}, {0, 0}, {60, 60}), "arrow").raycastTarget =
      false;
  coins.OnClick.Subscribe([ref = Ref<ShopView>(view)] {
    if (ref) ref->CallBonusRV();
  });

  view._itemHolder = &BuildStage(scene, mainCamera);
  return view;
}

}  // namespace content
