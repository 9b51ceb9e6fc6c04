// The game's main menu: its minimum time before play, the show time kept by a later instant show,
// the delayed groups, the store's dot, the no-ads button, the shop button sliding out as the menu
// hides, and the gallery option.
#include <gtest/gtest.h>

#include "collection/Gallery.h"
#include "collection/InventoryManager.h"
#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "core/UIManager.h"
#include "engine/ui/LayoutRectangle.h"
#include "levels/DemoLevelingManager.h"
#include "monetisation/NoAdsManager.h"
#include "support/HostFixture.h"
#include "ui/CustomizableMainMenuView.h"

namespace {

using engine::SceneObject;

// The pointers are filled by the build callback in Make, so they are null until a test has called
// it. Make is not part of SetUp because a test may first change the options below, which are read
// while the scene is being built.
class MainMenu : public testing_support::HostFixture {
 protected:
  CustomizableMainMenuView* menu = nullptr;
  engine::Label* level = nullptr;
  engine::Label* prompt = nullptr;
  SceneObject* play = nullptr;
  engine::GroupAlpha* side = nullptr;
  SceneObject* dot = nullptr;
  engine::Button* noAds = nullptr;
  engine::LayoutRectangle* shopRect = nullptr;
  Gallery* gallery = nullptr;
  // Price of the only item in the inventory, and so the cheapest. The store dot test depends on
  // it: 120 coins are too few, and 120 + 30 = 150 meets the price exactly, which has to count as
  // affordable.
  int cheapestPrice = 150;
  bool galleryOption = false;

  void Make() {
    engine::BuildList list;
    list.Add("scenes/test/Menu.scene", [this](engine::Scene& s) {
      s.CreateObject("Canvas").AddComponent<UIManager>();
      SceneObject& view = s.CreateObject("Menu");
      menu = &view.AddComponent<CustomizableMainMenuView>();
      menu->m_ViewGroup = &view.AddComponent<engine::GroupAlpha>();
      menu->m_Level = level = &s.CreateObject("Level", &view).AddComponent<engine::Label>();
      SceneObject& tap = s.CreateObject("TapToPlay", &view);
      // The label is a child of the tap-to-play object and is not assigned to any field of the
      // menu. The tests keep this pointer to read the prompt's fade from its colour.
      prompt = &s.CreateObject("Text", &tap).AddComponent<engine::Label>();
      menu->m_TapToPlay = &tap;
      menu->m_PlayCollider = play = &s.CreateObject("PlayArea", &view);
      SceneObject& sideObject = s.CreateObject("Side", &view);
      menu->_sideButtonsGroup = side = &sideObject.AddComponent<engine::GroupAlpha>();
      menu->_showSideButtonsGroup = true;
      menu->_storeNotifObject = dot = &s.CreateObject("Dot", &sideObject);
      SceneObject& shop = s.CreateObject("Shop", &sideObject);
      shopRect = &shop.AddComponent<engine::LayoutRectangle>();
      // A start position other than zero shows whether the slide is relative to it: the button
      // must end at 40 + 256 = 296 and later return to 40.
      shopRect->anchoredPosition = {40.f, 10.f};
      menu->_shopButton = &shop.AddComponent<engine::Button>();
      menu->_noAdsButton = noAds =
          &s.CreateObject("NoAds", &sideObject).AddComponent<engine::Button>();
      menu->_showGalleryButtonsGroup = galleryOption;
      menu->_gallery = gallery = &s.CreateObject("Gallery", &view).AddComponent<Gallery>();

      auto item = std::make_shared<ItemObject>();
      item->label = "gloves";
      item->itemType = "ball";
      item->price = cheapestPrice;
      s.CreateObject("Inventory").AddComponent<InventoryManager>().galleryObjects.push_back(item);
      SceneObject& managers = s.CreateObject("Managers");
      managers.AddComponent<GlobalStateManager>();
      managers.AddComponent<DemoLevelingManager>().m_LevelingVariables =
          std::make_shared<DemoLevelingVariables>();
      managers.AddComponent<GameManager>();
    });
    MakeHost(std::move(list)).Start(0);
  }

  GameState State() { return GlobalStateManager::Instance()->CurrentGameState(); }
  // The show time is compared with the unscaled clock, so the tests read that one too.
  double Now() { return Host().Time().UnscaledTime(); }
};

// The two presses bracket the minimum time: one at 0.3 s is refused and leaves the state alone,
// one at 0.6 s starts the game.
TEST_F(MainMenu, PlayWaitsForTheMenusMinimumTime) {
  Make();
  EXPECT_TRUE(menu->IsDisplayed());
  StepSeconds(0.3);
  menu->OnPlayLevel();
  EXPECT_EQ(State(), GameState::MAIN_MENU);
  StepSeconds(0.3);  // 0.6 s after the show
  menu->OnPlayLevel();
  EXPECT_EQ(State(), GameState::GAME);
}

TEST_F(MainMenu, ThePromptFadesInAfterTheMinimumTimeAndALaterInstantShowKeepsTheShowTime) {
  Make();
  EXPECT_EQ(prompt->color.a, 0.f);
  StepSeconds(0.45);
  EXPECT_EQ(prompt->color.a, 0.f);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(prompt->color.a, 1.f);
  // Taken before the menu is hidden, as the value that the instant show has to keep.
  const double shown = menu->ShowTime();

  // With a whole second in between, a show time taken afresh could not be mistaken for the kept
  // one.
  StepSeconds(1.0);
  menu->Hide(true);  // the shop opens over it, and closes again
  menu->Show(true);
  EXPECT_EQ(menu->ShowTime(), shown);
  EXPECT_FLOAT_EQ(prompt->color.a, 1.f);
  menu->OnPlayLevel();  // long past the minimum time
  EXPECT_EQ(State(), GameState::GAME);
}

// The counterpart of the kept show time: after Show(false) the wait starts again. The prompt is
// back at zero and a press straight away is refused, although the menu had already been up for a
// second.
TEST_F(MainMenu, AShowThatFadesTakesANewShowTime) {
  Make();
  StepSeconds(1.0);
  menu->Hide(true);
  menu->Show(false);
  EXPECT_NEAR(menu->ShowTime(), Now(), 1e-9);
  EXPECT_EQ(prompt->color.a, 0.f);
  menu->OnPlayLevel();
  EXPECT_EQ(State(), GameState::MAIN_MENU);
}

// The group is still at zero 1.9 s after the show and fully in at 2.55 s, so the delay and the
// fade both have to fit between those two checks.
TEST_F(MainMenu, TheSideGroupFadesInAfterItsDelayAndOnlyThenTakesTaps) {
  Make();
  EXPECT_EQ(side->alpha, 0.f);
  StepSeconds(1.9);
  EXPECT_EQ(side->alpha, 0.f);
  EXPECT_FALSE(side->interactable);  // unseen buttons take no taps: a tap there plays
  EXPECT_FALSE(side->blocksInput);
  StepSeconds(0.65);
  EXPECT_FLOAT_EQ(side->alpha, 1.f);
  EXPECT_TRUE(side->interactable);
  EXPECT_EQ(level->text, "LEVEL : 1");
  EXPECT_FALSE(gallery->Object().ActiveSelf());  // the gallery option is off
  EXPECT_TRUE(play->ActiveSelf());
}

TEST_F(MainMenu, TheGalleryOptionPutsTheGalleryInPlaceOfThePlayArea) {
  // Must come before Make, which copies the flag into the menu during the scene build.
  galleryOption = true;
  Make();
  EXPECT_TRUE(gallery->Object().ActiveSelf());
  // The level label is only disabled as a component, while the play area and the prompt are
  // switched off as whole objects. The checks differ for that reason.
  EXPECT_FALSE(level->Enabled());
  EXPECT_FALSE(play->ActiveSelf());
  EXPECT_FALSE(menu->m_TapToPlay->ActiveSelf());
}

TEST_F(MainMenu, TheStoreDotLightsOnTheNextPhysicsStepOnceTheCheapestItemIsAffordable) {
  Make();
  GameManager& game = *GameManager::Instance();
  game.SetCurrency(120);
  StepFrames(3);
  EXPECT_FALSE(menu->StoreNotif());
  EXPECT_FALSE(dot->ActiveSelf());
  game.SetCurrency(game.Currency() + 30);
  const double step = Host().Time().FixedDeltaTime();
  // Making the frame as long as the fixed step lets a single frame carry the physics step in which
  // the dot is updated.
  frameSeconds = step;  // one frame, one physics step
  StepFrames(1);
  EXPECT_TRUE(menu->StoreNotif());
  EXPECT_TRUE(dot->ActiveSelf());
}

TEST_F(MainMenu, TheMenusNoAdsButtonNeverShows) {
  Make();
  EXPECT_FALSE(noAds->Object().ActiveSelf());
  // Switched on by hand, so that the check after the instant hide and show proves that showing the
  // menu turns it off again.
  noAds->Object().SetActive(true);
  menu->Hide(true);
  menu->Show(true);
  EXPECT_FALSE(noAds->Object().ActiveSelf());
  noAds->Object().SetActive(true);
  // This time the menu is not shown again. With the purchase stored, the physics step alone has to
  // hide the button.
  Host().Store().SetInt(NoAdsManager::kNoAdsKey, 1);  // bought: hidden every physics step too
  StepFrames(2);
  EXPECT_FALSE(noAds->Object().ActiveSelf());
}

// The order in time after the hide: at 0.2 s the menu is up and not yet fading, at 0.4 s the
// button is fully out and the fade is running, at 0.7 s the menu is gone.
TEST_F(MainMenu, TheShopButtonSlidesOutBeforeTheMenuFadesAndComesBackWithIt) {
  Make();
  StepSeconds(1.0);
  menu->Hide(false);
  menu->Hide(false);                             // a second request pushes it no further
  EXPECT_FALSE(menu->m_ViewGroup->blocksInput);  // the level's first touches are the level's
  StepSeconds(0.2);
  EXPECT_TRUE(menu->IsDisplayed());
  EXPECT_FALSE(menu->IsFading());
  StepSeconds(0.2);
  // The end is 296. Had the second Hide added its own 256, it would be 552.
  EXPECT_FLOAT_EQ(shopRect->anchoredPosition.x, 40.f + 256.f);
  EXPECT_TRUE(menu->IsFading());
  StepSeconds(0.3);
  EXPECT_FALSE(menu->IsDisplayed());
  menu->Show(true);
  EXPECT_FLOAT_EQ(shopRect->anchoredPosition.x, 40.f);
  EXPECT_TRUE(menu->m_ViewGroup->blocksInput);
}

TEST_F(MainMenu, AnInstantHideIsAtOnce) {
  Make();
  menu->Hide(true);
  EXPECT_FALSE(menu->IsDisplayed());
  // The slide belongs to the gradual hide only, so the button has not moved.
  EXPECT_FLOAT_EQ(shopRect->anchoredPosition.x, 40.f);
}

}  // namespace
