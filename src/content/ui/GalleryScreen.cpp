// The gallery panel, on the 1080 x 1920 reference screen from the top down:
//   1780..1920  the close button (right)
//   1620..1780  the page's title ("GALLERY 1") between the page arrows
//   1540..1620  the new-theme / new-world notice, when there is one
//     40..1520  the pages side by side, one holder width apart; each scrolls up and down over
//               its theme headers ("FIRST AID 2/3") and their tiles, three a row
// A tile (300 x 340): the level's picture, its number in a badge at the top left, the stars it
// earned (or a padlock, or the video badge of a locked bonus level) along the bottom.
#include "content/ui/GalleryScreen.h"

#include <map>

#include "content/Palette.h"
#include "content/ui/GalleryArt.h"
#include "content/ui/UiKit.h"
#include "engine/anim/AnimationController.h"
#include "engine/assets/JsonText.h"
#include "engine/scene/Layers.h"
#include "engine/ui/ScrollView.h"

namespace content {
namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using namespace content::ui;

// Relative to the assets folder; CheckGalleryScenes puts "assets/" in front of it in its messages.
constexpr const char* kGalleryFile = "gallery/GalleryLevels.json";
// Three tiles take 900 of the 960 units of a theme grid's width, which leaves 60 for the gaps.
constexpr glm::vec2 kTileSize{300.f, 340.f};

constexpr Color kBackdrop = Color::FromBytes(36, 42, 78);
constexpr Color kOpenTile = Color::FromBytes(58, 68, 116);
constexpr Color kCompletedTile = Color::FromBytes(250, 248, 240);
constexpr Color kBonusTile = Color::FromBytes(126, 87, 194);  // under the white star
constexpr Color kEmptyStar = Color::FromBytes(120, 126, 150);

// Stops a decorative image from taking touches, so that they reach the touch target it decorates.
void NoTouch(engine::Image& image) {
  image.raycastTarget = false;
}

// A page is as tall as the holder it is put in but keeps a fixed width of 1080. It starts with an
// empty content rectangle.
std::shared_ptr<const engine::ObjectTemplate> PageTemplate() {
  return std::make_shared<engine::ObjectTemplate>("GalleryPage", [](SceneObject& root) {
    root.SetLayer(engine::Layers::ToIndex("UI"));
    auto& rect = root.AddComponent<engine::LayoutRectangle>();
    rect.anchorMin = {0.5f, 0.f};
    rect.anchorMax = {0.5f, 1.f};
    rect.size = {1080.f, 0.f};
    auto& scroll = root.AddComponent<engine::ScrollView>();
    SceneObject& viewport = Stretch(root, "Viewport");
    // Clear, but a target: a drag that starts between tiles still scrolls the page.
    AddImage(viewport, "", Color::Clear());
    // The content hangs from the viewport's top edge, with its pivot there too, so a change of
    // height moves its bottom and leaves the first header in place.
    SceneObject& content = Stretch(viewport, "Content");
    auto* contentRect = content.GetComponent<engine::LayoutRectangle>();
    contentRect->anchorMin = {0.f, 1.f};
    contentRect->anchorMax = {1.f, 1.f};
    contentRect->pivot = {0.5f, 1.f};
    contentRect->size = {0.f, 100.f};
    // The scroll view needs both rectangles: the content it moves and the viewport it moves it
    // within.
    scroll.content = contentRect;
    scroll.viewport = viewport.GetComponent<engine::LayoutRectangle>();
  });
}

// A theme's header starts with an empty title and its pair of padlocks hidden. The padlocks sit
// under one "Locks" object, so a single switch shows or hides both.
std::shared_ptr<const engine::ObjectTemplate> HeaderTemplate() {
  return std::make_shared<engine::ObjectTemplate>("ThemeHeader", [](SceneObject& root) {
    root.SetLayer(engine::Layers::ToIndex("UI"));
    root.AddComponent<engine::LayoutRectangle>().size = {960.f, 110.f};
    NoTouch(AddImage(root, "rounded_button", palette::kInk.WithAlpha(0.45f)));
    AddLabel(Stretch(root, "Title"), "", 58.f, palette::kGold);
    SceneObject& locks = Stretch(root, "Locks");
    for (const float x : {0.08f, 0.92f})
      NoTouch(AddImage(Place(locks, x < 0.5f ? "Left" : "Right", {x, 0.5f}, {0, 0}, {64, 64}),
                       "padlock", palette::kText.WithAlpha(0.8f)));
    locks.SetActive(false);
  });
}

// Only an empty rectangle, one tile row high; it has no children and no layout component of its
// own.
std::shared_ptr<const engine::ObjectTemplate> GridTemplate() {
  return std::make_shared<engine::ObjectTemplate>("ThemeGrid", [](SceneObject& root) {
    root.SetLayer(engine::Layers::ToIndex("UI"));
    root.AddComponent<engine::LayoutRectangle>().size = {960.f, kTileSize.y};
  });
}

// A short pop for a tile, started by the "appear" trigger: it grows from 0.6 to 1.12 of its size
// in 0.25 s, then settles. The last key is exactly 1 and falls on the clip's end at 0.45 s, so the
// tile finishes at its normal size.
engine::AnimationControllerAsset AppearAnimation() {
  engine::Clip pop;
  pop.length = 0.45f;
  pop.scales.push_back(
      {"", {{0.f, glm::vec3(0.6f)}, {0.25f, glm::vec3(1.12f)}, {0.45f, glm::vec3(1.f)}}});
  engine::AnimationControllerAsset asset;
  asset.states = {{.name = "Idle"}, {.name = "Appear", .clip = pop}};
  asset.transitions = {{.from = "",
                        .to = "Appear",
                        .conditions = {engine::AnimationCondition::OnTrigger("appear")}}};
  return asset;
}

// Builds a tile with every part it may need and stores each part in the GalleryLevel component, so
// showing a state is a matter of switching parts on and off. A fresh tile shows the open
// background, an empty picture and an empty number badge; the rest starts hidden.
std::shared_ptr<const engine::ObjectTemplate> TileTemplate() {
  return std::make_shared<engine::ObjectTemplate>("GalleryTile", [](SceneObject& root) {
    root.SetLayer(engine::Layers::ToIndex("UI"));
    root.AddComponent<engine::LayoutRectangle>().size = kTileSize;
    AddImage(root, "", Color::Clear());  // the tile's touch area
    root.AddComponent<engine::AnimationController>(AppearAnimation());
    auto& tile = root.AddComponent<GalleryLevel>();

    SceneObject& open = Stretch(root, "OpenHolder");
    tile.openHolder = &open;
    SceneObject& openBackground = Stretch(open, "OpenBackground");
    NoTouch(AddImage(openBackground, "rounded_panel", kOpenTile));
    tile.openBackground = &openBackground;

    // The completed look has two backgrounds under one holder. The bonus one needs two switches,
    // its own and the holder's, before it is seen.
    SceneObject& done = Stretch(root, "CompletedHolder");
    tile.completedHolder = &done;
    SceneObject& doneBackground = Stretch(done, "CompletedBackground");
    NoTouch(AddImage(doneBackground, "rounded_panel", kCompletedTile));
    tile.completedBackground = &doneBackground;
    SceneObject& bonusBackground = Stretch(done, "CompletedBackgroundBonus");
    NoTouch(AddImage(bonusBackground, "rounded_panel", kBonusTile));
    bonusBackground.SetActive(false);
    tile.completedBackgroundBonus = &bonusBackground;
    done.SetActive(false);

    SceneObject& picture = Place(root, "LevelSprite", {0.5f, 0.58f}, {0, 0}, {250, 250});
    engine::Image& sprite = AddImage(picture, "");
    NoTouch(sprite);
    // The picture fits inside the 250 x 250 square without being stretched, whatever the shape of
    // its sprite.
    sprite.preserveAspect = true;
    tile.levelSprite = &sprite;

    SceneObject& badge = Place(root, "NumberBadge", {0.17f, 0.86f}, {0, 0}, {86, 86});
    NoTouch(AddImage(badge, "circle", palette::kInk.WithAlpha(0.85f)));
    tile.numText = &AddLabel(Stretch(badge, "NumText"), "", 48.f, palette::kText);

    SceneObject& lock = Place(root, "Lock", {0.5f, 0.58f}, {0, 0}, {110, 110});
    engine::Image& padlock = AddImage(lock, "padlock", palette::kText);
    NoTouch(padlock);
    // Here the image component is disabled and not the object, because the tile keeps a reference
    // to the image. Activating the object alone would not show the padlock.
    padlock.SetEnabled(false);
    tile.lockSprite = &padlock;

    // The stars, the PLAY hint and the video badge share the strip along the tile's bottom. All
    // three start inactive; two shown together would overlap.
    SceneObject& stars = Place(root, "Stars", {0.5f, 0.13f}, {0, 0}, {270, 80});
    tile.stars = &stars;
    // Pointers to the tile's six separate star fields, so that one loop can fill them by index.
    Ref<SceneObject>* emptyOut[3] = {&tile.star1, &tile.star2, &tile.star3};
    Ref<SceneObject>* fullOut[3] = {&tile.star1Full, &tile.star2Full, &tile.star3Full};
    for (int k = 0; k < 3; ++k) {
      // The centres fall at 0.2, 0.5 and 0.8 of the 270 wide strip, that is at 54, 135 and 216.
      // They are 81 apart and a star is 76 wide, so 5 units stay free between neighbours.
      const glm::vec2 at{0.2f + 0.3f * static_cast<float>(k), 0.5f};
      const std::string n = std::to_string(k + 1);
      SceneObject& hollow = Place(stars, "Star" + n, at, {0, 0}, {76, 76});
      NoTouch(AddImage(hollow, "star", kEmptyStar));
      // The gold star has the same place and size as the grey one. Earning a star only has to
      // activate it, and the grey one can stay on beneath.
      SceneObject& full = Place(stars, "Star" + n + "Full", at, {0, 0}, {76, 76});
      NoTouch(AddImage(full, "star", palette::kGold));
      full.SetActive(false);
      *emptyOut[k] = &hollow;
      *fullOut[k] = &full;
    }
    stars.SetActive(false);

    SceneObject& hint = Place(root, "Play", {0.5f, 0.11f}, {0, 0}, {240, 60});
    AddLabel(hint, "PLAY", 40.f, palette::kText.WithAlpha(0.85f));
    hint.SetActive(false);
    tile.playHint = &hint;

    SceneObject& video = Place(root, "Rv", {0.5f, 0.13f}, {0, 0}, {230, 70});
    NoTouch(AddImage(video, "rounded_button", palette::kAccentTeal));
    NoTouch(AddImage(Place(video, "Play", {0.2f, 0.5f}, {0, 0}, {46, 46}), "arrow"));
    AddLabel(Place(video, "Caption", {0.62f, 0.5f}, {0, 0}, {150, 60}), "VIDEO", 38.f);
    video.SetActive(false);
    tile.rv = &video;
  });
}

// A notice banner under the title, shown by the gallery when a theme or world was just finished;
// a tap puts it away.
SceneObject& MakeNotice(SceneObject& panel, const std::string& name, const std::string& text) {
  // Centred at 0.82 x 1920 = 1574, the banner ends at 1524, just above the pages' top edge at
  // 1520. Both notices use this same place.
  SceneObject& notice = Place(panel, name, {0.5f, 0.82f}, {0, 0}, {860, 100});
  AddImage(notice, "rounded_button", palette::kSuccess);
  AddLabel(Stretch(notice, "Text"), text, 52.f, palette::kText);
  // The handler holds a Ref and tests it before use, since the notice may be gone when the button
  // fires.
  notice.AddComponent<engine::Button>().OnClick.Subscribe([ref = Ref<SceneObject>(notice)] {
    if (ref) ref->SetActive(false);
  });
  notice.SetActive(false);
  return notice;
}

}  // namespace

// Results are kept per folder for the whole run. Adding a folder to a std::map does not move the
// entries already there, so references returned earlier stay valid.
const GalleryLevels& GameGalleryLevels(const std::filesystem::path& assetsFolder,
                                       std::string& error) {
  static std::map<std::filesystem::path, GalleryLevels> loaded;
  static const GalleryLevels none;
  if (auto it = loaded.find(assetsFolder); it != loaded.end()) return it->second;
  GalleryLevels levels = LoadGalleryLevels(assetsFolder, kGalleryFile, error);
  // An empty list is not stored, so the next call for this folder reads the file again and can
  // report its problems again. The shared empty list is static, so the caller's reference outlives
  // the call.
  if (levels.empty()) return none;
  return loaded[assetsFolder] = std::move(levels);
}

// With an offset of 1, levels[0] must name the scene at build index 1, levels[1] the one at index
// 2, and so on. The loop goes on after a mismatch, so one run reports them all. Each element is
// dereferenced unchecked and must not be null.
void CheckGalleryScenes(const GalleryLevels& levels, const engine::BuildList& list,
                        std::string& error) {
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const int index = static_cast<int>(i) + kGalleryLevelAmountToSkip;
    const engine::BuildList::Entry* entry = list.Find(index);
    const std::string& wanted = levels[i]->scene;
    if (entry && entry->path == wanted) continue;
    // The line break goes between messages only, so text already in `error` is kept and the result
    // neither starts nor ends with an empty line.
    if (!error.empty()) error += '\n';
    error += std::string("assets/") + kGalleryFile + ": levels[" + std::to_string(i) +
             "].scene: " + engine::Printable(wanted) + " is not the scene of build index " +
             std::to_string(index) +
             (entry ? " (that is " + entry->path + ")" : std::string(" (there is none)"));
  }
}

// Fills in the Gallery component: first its settings, then the holder and the templates for pages,
// headers, grids and tiles, then the title, arrows and notices. No page or tile is made here. The
// returned reference is to a component on the new panel, so it lasts no longer than that panel.
Gallery& BuildGallery(SceneObject& menu, const GalleryLevels& levels) {
  (void)GalleryArtAdded();
  SceneObject& panel = Stretch(menu, "Gallery");
  auto& gallery = panel.AddComponent<Gallery>();
  gallery._levels = levels;
  // This must be the offset CheckGalleryScenes uses, or its check would say nothing about the
  // scenes the tiles open.
  gallery._levelAmountToSkip = kGalleryLevelAmountToSkip;
  // Levels beyond the player's progress are locked, as a player expects of a level select; a bonus
  // level stays locked (padlocked) until a video unlocks it.
  gallery._isLevelLockable = true;
  gallery._isLastThemeLevelBonus = false;  // our bonus levels close the last theme only
  // Six levels a world make two whole themes of three; keep the second number a multiple of the
  // first so that no theme is split between pages.
  gallery._galleryLevelAmountPerTheme = 3;
  gallery._galleryLevelAmountPerWorld = 6;
  AddImage(Stretch(panel, "Backdrop"), "", kBackdrop);  // takes every touch off the menu below

  SceneObject& holder = Stretch(panel, "Pages");
  auto* holderRect = holder.GetComponent<engine::LayoutRectangle>();
  // Reference-screen heights turned into fractions of the panel, so the page area keeps its share
  // of the height on other screens.
  holderRect->anchorMin = {0.f, 40.f / 1920.f};
  holderRect->anchorMax = {1.f, 1520.f / 1920.f};
  gallery._galleryScrollViewHolder = holderRect;
  gallery._galleryScrollViewTemplate = PageTemplate();
  gallery._galleryScrollViewSeparationTemplate = HeaderTemplate();
  gallery._galleryGridTemplate = GridTemplate();
  gallery._galleryLevelTemplate = TileTemplate();

  // Centred at 0.885 x 1920 = 1699. The title spans x = 230 to 850 and the right arrow starts at
  // about 875, so a long title has room only up to 620 units.
  SceneObject& title = Place(panel, "GalleryTitle", {0.5f, 0.885f}, {0, 0}, {620, 130});
  gallery._galleryTitle = &AddLabel(title, "", 84.f, palette::kText);
  const Color arrowPanel = palette::kAccentBlue;
  engine::Button& right =
      MakeIconButton(panel, "ArrowRight", "arrow", {0.87f, 0.885f}, {0, 0}, 130.f, arrowPanel);
  engine::Button& left =
      MakeIconButton(panel, "ArrowLeft", "arrow", {0.13f, 0.885f}, {0, 0}, 130.f, arrowPanel);
  left.Object().GetTransform().SetLocalScale({-1.f, 1.f, 1.f});  // the arrow points left
  // The arrows only pass on a direction; which page comes next, and whether there is one, is left
  // to SwitchWorld.
  right.OnClick.Subscribe([ref = Ref<Gallery>(gallery)] {
    if (ref) ref->SwitchWorld(+1);
  });
  left.OnClick.Subscribe([ref = Ref<Gallery>(gallery)] {
    if (ref) ref->SwitchWorld(-1);
  });
  gallery._galleryWorldArrowRight = &right.Object();
  gallery._galleryWorldArrowLeft = &left.Object();

  gallery._galleryNewThemeUnlocked = &MakeNotice(panel, "NewThemeUnlocked", "NEW THEME UNLOCKED!");
  gallery._galleryNewWorldUnlocked = &MakeNotice(panel, "NewWorldUnlocked", "NEW WORLD UNLOCKED!");

  // Closing only deactivates the panel. The gallery and what it holds stay in the scene, and
  // activating the panel brings them back.
  MakeIconButton(panel, "GalleryClose", "cross", {0.9f, 0.955f}, {0, 0}, 120.f,
                 palette::kInk.WithAlpha(0.7f))
      .OnClick.Subscribe([ref = Ref<SceneObject>(panel)] {
        if (ref) ref->SetActive(false);
      });
  // Deactivated once everything is in place, so the menu starts with the gallery closed.
  panel.SetActive(false);
  return gallery;
}

}  // namespace content
