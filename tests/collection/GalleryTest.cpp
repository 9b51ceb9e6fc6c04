// The level gallery as a player meets it: which tiles open, what each shows from the saved
// progress, the locked bonus level and its video, the pages turned by swipes and arrows, the
// theme headers and the notices after a finished theme.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "collection/Gallery.h"
#include "content/ui/GalleryScreen.h"
#include "content/ui/UiKit.h"
#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "engine/input/InputState.h"
#include "levels/DemoLevelingManager.h"
#include "monetisation/AdsManagerBase.h"
#include "support/HostFixture.h"
#include "support/TempFolder.h"

namespace {

using engine::SceneObject;

// Starts every video and keeps its callback for the test to answer.
class FakeAds : public AdsManagerBase {
 public:
  // Each ShowRV appends the source it was given, so the size also tells how many videos were asked
  // for.
  std::vector<std::string> placements;
  // Holds the latest request only: a second ShowRV replaces a callback that was not answered yet.
  RVCallback pending;
  // Accepts the video but leaves the callback uncalled, so a test can look at the gallery between
  // the tap and the answer.
  bool ShowRV(RVCallback callback, std::string source) override {
    placements.push_back(std::move(source));
    pending = std::move(callback);
    return true;
  }
};

// How MakeLevels splits the levels. The defaults give three themes of three levels, and a first
// world of six levels followed by a second of three. `bonus` holds level indices counted from 0.
struct Layout {
  int count = 9;
  int perTheme = 3;
  int perWorld = 6;
  std::vector<int> bonus{};
};

// Whole-number division puts the levels into blocks: with the defaults, index 7 gets world 7 / 6 =
// 1, theme 7 / 3 = 2 and the scene Level8. Both block sizes must therefore be above zero.
GalleryLevels MakeLevels(const Layout& layout) {
  GalleryLevels levels;
  for (int i = 0; i < layout.count; ++i) {
    auto level = std::make_shared<GalleryLevelScriptable>();
    // The scene's number is the index plus one, which is also its build index, because Make puts
    // the gallery itself at 0.
    level->scene = "scenes/test/Level" + std::to_string(i + 1) + ".scene";
    level->worldIndex = i / layout.perWorld;
    level->theme = "Theme" + std::to_string(i / layout.perTheme);
    level->isBonus = std::find(layout.bonus.begin(), layout.bonus.end(), i) != layout.bonus.end();
    // A normal level has the same picture in both states; only a bonus tile's sprite tells whether
    // it is locked.
    level->thumbnailLocked = level->isBonus ? "locked" : "picture" + std::to_string(i);
    level->thumbnailUnlocked = level->isBonus ? "unlocked" : "picture" + std::to_string(i);
    levels.push_back(std::move(level));
  }
  return levels;
}

class GalleryScreen : public testing_support::HostFixture {
 protected:
  Gallery* gallery = nullptr;
  FakeAds* ads = nullptr;
  std::vector<std::string> design;
  // Set by the builder of a level scene to its number, so -1 means that no level has been opened.
  int loadedScene = -1;

  // The gallery of `layout` in scene 0, opened once the app has run `openAt` seconds, with the
  // saved level `p`; `setUp` adjusts the gallery before it builds its tiles.
  void Make(const Layout& layout, int p, double openAt = 0.0,
            const std::function<void(Gallery&)>& setUp = {}) {
    // The scene builders fill `gallery`, `ads` and `loadedScene` when the host loads a scene, so
    // the first two stay null until Start has built scene 0.
    engine::BuildList list;
    list.Add("scenes/test/Gallery.scene", [this, layout](engine::Scene& s) {
      SceneObject& managers = s.CreateObject("Managers");
      managers.AddComponent<GlobalStateManager>();
      managers.AddComponent<DemoLevelingManager>().m_LevelingVariables =
          std::make_shared<DemoLevelingVariables>();
      managers.AddComponent<GameManager>();
      ads = &s.CreateObject("Ads").AddComponent<FakeAds>();
      SceneObject& canvas = content::ui::MakeCanvas(s, "Canvas");
      gallery = &content::BuildGallery(canvas, MakeLevels(layout));
      gallery->_isLevelLockable = false;  // the component's own default; the game's locks
      // These two must match the numbers MakeLevels divided by, or the gallery would group its
      // tiles differently from the levels' own worlds and themes.
      gallery->_galleryLevelAmountPerTheme = layout.perTheme;
      gallery->_galleryLevelAmountPerWorld = layout.perWorld;
    });
    for (int i = 1; i <= layout.count; ++i) {
      // `i` is captured by value because the builder runs long after this loop has ended.
      list.Add("scenes/test/Level" + std::to_string(i) + ".scene", [this, i](engine::Scene& s) {
        loadedScene = i;
        SceneObject& managers = s.CreateObject("Managers");
        managers.AddComponent<GlobalStateManager>();
        managers.AddComponent<DemoLevelingManager>().m_LevelingVariables =
            std::make_shared<DemoLevelingVariables>();
        managers.AddComponent<GameManager>();
      });
    }
    MakeHost(std::move(list));
    // Stored before Start, so that the managers of scene 0 already find the saved level when they
    // wake.
    Host().Store().SetInt("LEVEL_ID", p);
    // Subscribed before Start too, which keeps events from the first frames. An event without a
    // type reads as "" and is skipped.
    Host().Services().Analytics().OnEvent.Subscribe([this](const nlohmann::json& e) {
      if (e.value("type", "") == "design") design.push_back(e.value("event", ""));
    });
    Host().Start(0);
    StepSeconds(openAt);
    // By now the managers exist, so `setUp` may use GameManager::Instance() and the store; the
    // gallery is switched on only afterwards and sees what was changed.
    if (setUp) setUp(*gallery);
    gallery->Object().SetActive(true);
    StepFrames(2);
  }

  GalleryLevel& Tile(int i) { return *gallery->Tiles()[static_cast<std::size_t>(i)]; }
  // A tile that cannot be tapped is expected to have no Button at all, rather than a disabled one.
  bool Tappable(int i) { return Tile(i).GetComponent<engine::Button>() != nullptr; }
  bool Completed(int i) { return Tile(i).completedHolder->ActiveSelf(); }
  bool VideoBadge(int i) { return Tile(i).rv->ActiveSelf(); }
  // Calls the gallery's handler directly, without going through the tile's Button, so it reaches
  // the handler even for a tile that Tappable reports as closed.
  void Click(int i) {
    gallery->LevelClicked(i, gallery->_levels[static_cast<std::size_t>(i)]->isBonus);
  }

  // Only queues the event; the caller has to step a frame for the gallery to see it.
  void Pointer(engine::InputEvent::Type type, glm::vec2 at) {
    engine::InputEvent e{};
    e.type = type;
    e.position = at;
    Host().Input().Push(e);
  }
  // A horizontal swipe over `dx` pixels, released at its end.
  void Swipe(float dx) {
    // The move is spread over four frames in equal parts: for `dx` = -200 the pointer passes x =
    // 490, 440, 390 and 340. The release comes at the last of these points and adds no distance.
    const glm::vec2 from{540.f, 300.f};
    Pointer(engine::InputEvent::Type::PointerDown, from);
    StepFrames(1);
    for (int k = 1; k <= 4; ++k) {
      Pointer(engine::InputEvent::Type::PointerMove,
              from + glm::vec2(dx * static_cast<float>(k) / 4.f, 0.f));
      StepFrames(1);
    }
    Pointer(engine::InputEvent::Type::PointerUp, from + glm::vec2(dx, 0.f));
    StepFrames(1);
  }
};

TEST_F(GalleryScreen, LockableTilesOpenUpToTheSavedLevelThenEachAfterACompletedOne) {
  struct Case {
    std::vector<int> completed;
    std::vector<bool> tappable;  // tiles 0 to 7
  };
  // The saved level is 4, so tiles 0 to 4 are open in each case. Completing 4 opens 5, and
  // completing 5 opens 6. With 5 alone, tile 6 opens while 5 stays shut, because its own
  // predecessor, 4, is not completed.
  const Case cases[] = {
      {{}, {true, true, true, true, true, false, false, false}},
      {{4}, {true, true, true, true, true, true, false, false}},
      {{4, 5}, {true, true, true, true, true, true, true, false}},
      {{5}, {true, true, true, true, true, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.completed));
    // Ends the previous case's host, so its completed levels do not leak into this one. The first
    // pass gets here before any Make, so TearDown has to bear that as well.
    TearDown();
    Make({.count = 8, .perTheme = 8, .perWorld = 8}, 4, 0.0, [&](Gallery& g) {
      g._isLevelLockable = true;
      for (int level : c.completed)
        GameManager::Instance()->SetLevelCompleted(level);
    });
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(Tappable(i), c.tappable[static_cast<std::size_t>(i)]) << i;
    // Tile 4 is within the saved level in all four cases and never shows a padlock; tile 6 shows
    // one exactly when it cannot be tapped.
    EXPECT_FALSE(Tile(4).lockSprite->Enabled());
    EXPECT_EQ(Tile(6).lockSprite->Enabled(), !c.tappable[6]);
  }
}

TEST_F(GalleryScreen,
       CompletedTilesShowTheirStarsAndAnUnlockedBonusAtTheSavedLevelCountsAsCompleted) {
  Make({.count = 6, .perTheme = 6, .bonus = {4, 5}}, 4, 0.0, [](Gallery&) {
    GameManager& game = *GameManager::Instance();
    game.SetLevelCompleted(1);
    game.SetLevelScore(1, 2);
    game.SetLevelCompleted(5);  // the normal level of that number, not the bonus level
    engine::Store().SetInt("BonusLevelUnlocked_4", 1);
  });
  EXPECT_TRUE(Completed(1));
  EXPECT_FALSE(Completed(0));
  // Tiles are numbered from 1, so index 1 reads "2".
  EXPECT_EQ(Tile(1).numText->text, "2");
  EXPECT_TRUE(Tile(1).stars->ActiveSelf());
  // With a score of 2 the first two stars are full. Each place has a full and an empty picture of
  // which one is shown: `star3` is the empty third star, and the empty `star1` is hidden behind
  // its full one.
  EXPECT_TRUE(Tile(1).star1Full->ActiveSelf());
  EXPECT_TRUE(Tile(1).star2Full->ActiveSelf());
  EXPECT_FALSE(Tile(1).star3Full->ActiveSelf());
  EXPECT_TRUE(Tile(1).star3->ActiveSelf());
  EXPECT_FALSE(Tile(1).star1->ActiveSelf());

  // Nothing called SetLevelCompleted(4): the stored unlock and the saved level 4 are enough.
  EXPECT_TRUE(Completed(4));
  EXPECT_EQ(Tile(4).levelSprite->sprite, "unlocked");
  EXPECT_TRUE(Tile(4).completedBackgroundBonus->ActiveSelf());
  EXPECT_FALSE(Tile(4).completedBackground->ActiveSelf());
  EXPECT_TRUE(Tile(4).stars->ActiveSelf());
  EXPECT_FALSE(VideoBadge(4));

  EXPECT_FALSE(Completed(5));  // never unlocked
  EXPECT_TRUE(VideoBadge(5));
  EXPECT_EQ(Tile(5).levelSprite->sprite, "locked");
}

TEST_F(GalleryScreen, ALockedBonusLevelOpensOnlyAfterAWatchedVideo) {
  Make({.count = 6, .perTheme = 6, .bonus = {2}}, 0, 0.0,
       [](Gallery&) { engine::Store().SetInt("BonusLevelUnlocked_2", 2); });  // only 1 unlocks
  EXPECT_TRUE(VideoBadge(2));
  EXPECT_EQ(Tile(2).levelSprite->sprite, "locked");
  EXPECT_FALSE(VideoBadge(1));

  Click(2);
  ASSERT_EQ(ads->placements, std::vector<std::string>{"GalleryUnlockLevel"});
  // A refused video leaves the badge and the stored value 2 as they were.
  ads->pending(false);
  EXPECT_EQ(design, std::vector<std::string>{"Gallery:Unlock:2"});
  EXPECT_TRUE(VideoBadge(2));
  EXPECT_EQ(Host().Store().GetInt("BonusLevelUnlocked_2", 0), 2);

  Click(2);
  ads->pending(true);
  // The frame gives a scene load the chance to happen, so the check for -1 below means something.
  StepFrames(1);
  EXPECT_FALSE(VideoBadge(2));
  EXPECT_EQ(Host().Store().GetInt("BonusLevelUnlocked_2", 0), 1);
  // The refused and the watched video together leave a single event.
  EXPECT_EQ(design.size(), 1u);
  EXPECT_EQ(loadedScene, -1);  // unlocked, not opened

  // The stored value is now 1, so this third tap asks for no video and opens the level.
  Click(2);
  StepFrames(1);
  EXPECT_EQ(ads->placements.size(), 2u);
  EXPECT_EQ(loadedScene, 3);  // build index = level + 1
  EXPECT_EQ(GameManager::Instance()->LaunchedLevel(), 2);
}

// The bonus-level offer after a win marks the scene it sends the player to as played; the video
// was watched for it then, so its tile opens without another.
TEST_F(GalleryScreen, ABonusLevelPlayedFromTheOfferOpensWithoutAVideo) {
  // The key is the scene's path followed by "_played". Level3 is index 2, so bonus level 4, whose
  // scene is Level5, keeps its badge.
  Make({.count = 6, .perTheme = 6, .bonus = {2, 4}}, 0, 0.0,
       [](Gallery&) { engine::Store().SetInt("scenes/test/Level3.scene_played", 1); });
  EXPECT_FALSE(VideoBadge(2));
  EXPECT_TRUE(VideoBadge(4));
  Click(2);
  StepFrames(1);
  EXPECT_TRUE(ads->placements.empty());
  EXPECT_EQ(loadedScene, 3);
}

TEST_F(GalleryScreen, InALockableGalleryAReachableBonusTileOffersItsVideoAndOpensOnceWatched) {
  Make({.count = 6, .perTheme = 6, .bonus = {1, 3}}, 1, 0.0,
       [](Gallery& g) { g._isLevelLockable = true; });
  // Tile 1 is at the saved level and can be tapped, but as a bonus not yet unlocked it carries
  // padlock and badge in place of the play hint. Tiles 2 and 3 lie beyond the saved level.
  ASSERT_TRUE(Tappable(1));
  EXPECT_TRUE(Tile(1).lockSprite->Enabled());
  EXPECT_TRUE(VideoBadge(1));
  EXPECT_FALSE(Tile(1).playHint->ActiveSelf());
  EXPECT_TRUE(Tile(0).playHint->ActiveSelf());
  EXPECT_FALSE(Tappable(3));
  EXPECT_FALSE(VideoBadge(3));  // out of reach: only its padlock
  EXPECT_FALSE(Tile(2).playHint->ActiveSelf());
  Click(1);
  ads->pending(true);
  // No frame is stepped after the answer: the tile has to change within the callback itself.
  EXPECT_FALSE(Tile(1).lockSprite->Enabled());
  EXPECT_FALSE(VideoBadge(1));
  EXPECT_TRUE(Tile(1).playHint->ActiveSelf());
}

TEST_F(GalleryScreen, TapsDoNothingWhileAVideoPlays) {
  Make({.count = 6, .perTheme = 6, .bonus = {2}}, 0);
  // The fake never sets this flag itself. Without it the first tap would ask for a video and the
  // second would load Level1.
  ads->isPlayingAd = true;
  Click(2);
  Click(0);
  StepFrames(1);
  EXPECT_TRUE(ads->placements.empty());
  EXPECT_EQ(loadedScene, -1);
  ads->isPlayingAd = false;
  // The same tap works once the flag is down, which shows that the flag alone held it back.
  Click(0);
  StepFrames(1);
  EXPECT_EQ(loadedScene, 1);
}

TEST_F(GalleryScreen, ASwipeTurnsOnePageOnlyPastItsRatioAndOnlyOnceUntilReleased) {
  // Eighteen levels in worlds of six make the three pages.
  Make({.count = 18, .perTheme = 3, .perWorld = 6}, 0);
  ASSERT_EQ(gallery->PageCount(), 3);
  EXPECT_EQ(gallery->_galleryTitle->text, "GALLERY 1");
  EXPECT_FALSE(gallery->_galleryWorldArrowLeft->ActiveSelf());
  Swipe(-100.f);  // less than 0.2 of 1080
  Swipe(-100.f);  // the first release only allows swipes from now on
  StepSeconds(1.0);
  EXPECT_EQ(gallery->CurrentWorld(), 0);
  // A page turns from 0.2 * 1080 = 216 pixels on. Swipes are allowed by now, so it is the ratio
  // alone that stops this one at 200.
  Swipe(-200.f);
  StepSeconds(1.0);
  EXPECT_EQ(gallery->CurrentWorld(), 0);

  Swipe(-900.f);  // far past the ratio, but one page a swipe
  // The second lets the page turn run to its end before the current world is read.
  StepSeconds(1.0);
  EXPECT_EQ(gallery->CurrentWorld(), 1);
  EXPECT_EQ(gallery->_galleryTitle->text, "GALLERY 2");
  EXPECT_TRUE(gallery->_galleryWorldArrowLeft->ActiveSelf());
  EXPECT_TRUE(gallery->_galleryWorldArrowRight->ActiveSelf());
  // A swipe to the right goes back a page; 300 pixels are past the 216 needed.
  Swipe(300.f);
  StepSeconds(1.0);
  EXPECT_EQ(gallery->CurrentWorld(), 0);
}

TEST_F(GalleryScreen, ArrowsTurnPagesAndStopAtTheEnds) {
  Make({.count = 18, .perTheme = 3, .perWorld = 6}, 0);
  gallery->SwitchWorld(+1);
  EXPECT_EQ(gallery->_galleryTitle->text, "GALLERY 2");  // the target's, from the start
  gallery->SwitchWorld(+1);  // the first turn is finished at once, then the next one starts
  StepSeconds(1.0);
  EXPECT_EQ(gallery->CurrentWorld(), 2);
  EXPECT_FALSE(gallery->_galleryWorldArrowRight->ActiveSelf());
  // Already on the last page: WorldSwitching is read without stepping a frame, so 0 means that no
  // turn was even begun.
  gallery->SwitchWorld(+1);
  EXPECT_EQ(gallery->WorldSwitching(), 0);
  EXPECT_EQ(gallery->CurrentWorld(), 2);
}

TEST_F(GalleryScreen, TheSavedLevelsPageIsShownAndALevelBeyondTheLastWorldShowsTheLast) {
  // Level 7 is in world 7 / 6 = 1, the second page.
  Make({.count = 18, .perTheme = 3, .perWorld = 6}, 7);
  EXPECT_EQ(gallery->CurrentWorld(), 1);
  TearDown();
  // 40 / 6 would be world 6, but the last one is 2, so the page stops there.
  Make({.count = 18, .perTheme = 3, .perWorld = 6}, 40);
  EXPECT_EQ(gallery->CurrentWorld(), 2);
  EXPECT_EQ(gallery->_galleryTitle->text, "GALLERY 3");
}

TEST_F(GalleryScreen, ThemeHeadersCountTheirCompletedLevelsOrShowTheirLocks) {
  // From a tile the parent is its grid and the grid's parent is the page content, whose children
  // alternate between header and grid: theme 1 has its header at child 2. The lambda reads
  // `gallery` on each call, so it also works after the second Make.
  auto header = [&](int theme) -> SceneObject& {
    SceneObject& content = *gallery->Tiles()[0]->Object().Parent()->Parent();
    return *content.Children()[static_cast<std::size_t>(theme * 2)];  // a header, then its grid
  };
  auto text = [&](int theme) {
    return header(theme).GetComponentInChildren<engine::Label>()->text;
  };
  auto locked = [&](int theme) { return header(theme).FindChild("Locks")->ActiveSelf(); };
  // No level is marked completed here; the saved level 3 alone gives the count of 3. Theme 1
  // starts at level 10, beyond 3 + 1, and stays locked.
  Make({.count = 30, .perTheme = 10, .perWorld = 30}, 3);
  EXPECT_EQ(text(0), "THEME0 3/10");
  EXPECT_FALSE(locked(0));
  EXPECT_EQ(text(1), "THEME1");  // starts more than one level beyond the saved one
  EXPECT_TRUE(locked(1));
  TearDown();
  // Now 10 is exactly 9 + 1, so theme 1 opens with a count of 0, while theme 2, starting at 20,
  // stays locked.
  Make({.count = 30, .perTheme = 10, .perWorld = 30}, 9);
  EXPECT_EQ(text(0), "THEME0 9/10");
  EXPECT_EQ(text(1), "THEME1 0/10");  // next up
  EXPECT_FALSE(locked(1));
  EXPECT_TRUE(locked(2));
}

TEST_F(GalleryScreen, TheNewThemeNoticeFollowsAFinishedThemeOnceTheAppHasRunAWhile) {
  struct Case {
    double openAt;
    int p, levelEnded;
    bool showTheme;
    bool theme, world;
  };
  // Themes have ten levels and worlds twenty. With the last level of a theme taken as a bonus, 8
  // is the last normal level of the first theme and 18 that of the first world.
  const Case cases[] = {
      {6.0, 9, 8, true, true, false},     // the theme's last normal level just won
      {1.0, 9, 8, true, false, false},    // right after start-up: no news
      {6.0, 9, 7, true, false, false},    // not just finished
      {6.0, 19, 18, false, false, true},  // without themes, the world's notice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    TearDown();
    Make({.count = 40, .perTheme = 10, .perWorld = 20}, c.p, c.openAt, [&](Gallery& g) {
      // The layout marks no level as a bonus, so this setting alone moves the end of a theme from
      // its tenth level to its ninth.
      g._isLastThemeLevelBonus = true;
      g._showTheme = c.showTheme;
      GameManager::Instance()->SetLevelEnded(c.levelEnded);
    });
    EXPECT_EQ(gallery->_galleryNewThemeUnlocked->ActiveSelf(), c.theme);
    EXPECT_EQ(gallery->_galleryNewWorldUnlocked->ActiveSelf(), c.world);
  }
}

}  // namespace

namespace {

TEST(GalleryLevelsFile, TheShippedFileLoadsAndBadOnesAreNamedByField) {
  std::string error;
  const GalleryLevels shipped =
      LoadGalleryLevels(engine::DefaultAssetsFolder(), "gallery/GalleryLevels.json", error);
  EXPECT_EQ(error, "");
  EXPECT_FALSE(shipped.empty());

  struct Case {
    const char* levels;
    const char* problem;
  };
  // Each entry breaks one rule, and the text names the level and field at fault. Worlds start at 0
  // and may not skip a number, a theme may not run on into the next world, and a theme's levels
  // must stand together.
  const Case cases[] = {
      {R"([])", "levels: lists no level"},
      {R"([{"scene":"a","worldIndex":1,"theme":"A"}])", "levels[0].worldIndex: worlds start at 0"},
      {R"([{"scene":"a","worldIndex":0,"theme":"A"},{"scene":"b","worldIndex":2,"theme":"B"}])",
       "levels[1].worldIndex"},
      {R"([{"scene":"a","worldIndex":0,"theme":"A"},{"scene":"b","worldIndex":1,"theme":"A"}])",
       "levels[1].theme: a new world starts with a new theme"},
      {R"([{"scene":"a","worldIndex":0,"theme":"A"},{"scene":"b","worldIndex":0,"theme":"B"},
          {"scene":"c","worldIndex":0,"theme":"A"}])",
       "levels[2].theme: \"A\" is the theme of an earlier, separate block"},
      {R"([{"worldIndex":0,"theme":"A"}])", "levels[0].scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levels);
    // Made inside the loop, so each case writes to a folder of its own.
    testing_support::TempFolder folder;
    folder.Write("GalleryLevels.json", std::string(R"({"levels":)") + c.levels + "}");
    std::string problem;
    // A bad file yields no levels at all, not just the good ones among them.
    EXPECT_TRUE(LoadGalleryLevels(folder.Path(), "GalleryLevels.json", problem).empty());
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

TEST(GalleryLevelsFile, EachLevelMustNameTheSceneItsTileOpens) {
  // The null builders are never run, as no host is started; the check only needs names and
  // positions.
  engine::BuildList list;
  list.Add("scenes/Entry.scene", nullptr);
  list.Add("scenes/levels/A.scene", nullptr);
  auto named = [](std::string scene) {
    auto level = std::make_shared<GalleryLevelScriptable>();
    level->scene = std::move(scene);
    return level;
  };
  // Level 0 must be at build index 1, and A.scene is. Level 1 needs index 2, but the list ends at
  // 1, hence "there is none".
  const GalleryLevels levels = {named("scenes/levels/A.scene"), named("scenes/levels/B.scene")};
  std::string error;
  content::CheckGalleryScenes(levels, list, error);
  EXPECT_EQ(error,
            "assets/gallery/GalleryLevels.json: levels[1].scene: scenes/levels/B.scene is not the "
            "scene of build index 2 (there is none)");
}

}  // namespace
