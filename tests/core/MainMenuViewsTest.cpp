// The two main menus: the title, the level label once the level is ready, and the play request.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "core/MainMenuView.h"
#include "core/MainMenuViewSimple.h"
#include "core/UIManager.h"
#include "levels/DemoLevelingManager.h"
#include "support/HostFixture.h"

namespace {

// Builds a one-scene host around either kind of main menu and checks what is on display before and
// after play is requested. Make takes the menu class as its template argument, wires the menu's
// fields by hand and keeps the same pointers for the tests. The managers in the same scene supply
// the level number and receive the state change. No test steps a frame, so everything checked must
// have happened during the start or within the call.
class MainMenus : public testing_support::HostFixture {
 protected:
  MainMenuViewBase* menu = nullptr;
  engine::Label* title = nullptr;
  engine::Image* titleImage = nullptr;
  engine::Label* level = nullptr;

  // The menu class is the only difference between the scenes, so both kinds are tested with the
  // same parts. The host has started by the time this returns.
  template <class TMenu>
  void Make(bool bonus, MainMenuViewBase::TitleDisplayMode mode) {
    engine::BuildList list;
    list.Add("scenes/test/Menu.scene", [this, bonus, mode](engine::Scene& s) {
      s.CreateObject("Canvas").AddComponent<UIManager>();
      engine::SceneObject& view = s.CreateObject("Menu");
      menu = &view.AddComponent<TMenu>();
      // The fields are filled while the scene is being built, so they are in place before the
      // start finishes and the tests look at the menu.
      menu->m_ViewGroup = &view.AddComponent<engine::GroupAlpha>();
      menu->m_TitleDisplay = mode;
      menu->m_Title = title = &s.CreateObject("Title", &view).AddComponent<engine::Label>();
      menu->m_TitleImage = titleImage =
          &s.CreateObject("Image", &view).AddComponent<engine::Image>();
      menu->m_Level = level = &s.CreateObject("Level", &view).AddComponent<engine::Label>();
      engine::SceneObject& managers = s.CreateObject("Managers");
      managers.AddComponent<GlobalStateManager>();
      managers.AddComponent<DemoLevelingManager>().m_LevelingVariables =
          std::make_shared<DemoLevelingVariables>();
      managers.AddComponent<GameManager>().SetIsBonusLevel(bonus);
    });
    MakeHost(std::move(list)).Start(0);
  }

  GameState State() { return GlobalStateManager::Instance()->CurrentGameState(); }
};

TEST_F(MainMenus, TheMenuShowsItsTitleAndLevelAndStartsTheLevel) {
  Make<MainMenuView>(false, MainMenuViewBase::TitleDisplayMode::IMAGE);
  // The display mode enables either the text or the image and disables the other.
  EXPECT_FALSE(title->Enabled());
  EXPECT_TRUE(titleImage->Enabled());
  // The current level is 0 in a new store, and the label counts from 1.
  EXPECT_EQ(level->text, "LEVEL : 1");
  EXPECT_TRUE(menu->IsDisplayed());  // shown at once by the view manager
  menu->OnPlayLevel();
  EXPECT_EQ(State(), GameState::GAME);
}

TEST_F(MainMenus, ABonusLevelSaysSoOnlyOnTheFullMenu) {
  // The bonus flag replaces the numbered label, and TEXT mode swaps which title is enabled
  // compared with the test above.
  Make<MainMenuView>(true, MainMenuViewBase::TitleDisplayMode::TEXT);
  EXPECT_TRUE(title->Enabled());
  EXPECT_FALSE(titleImage->Enabled());
  EXPECT_EQ(level->text, "BONUS LEVEL");
}

TEST_F(MainMenus, TheSimpleMenuHidesItselfAtOnceWhenItStartsTheLevel) {
  Make<MainMenuViewSimple>(true, MainMenuViewBase::TitleDisplayMode::TEXT);
  EXPECT_EQ(level->text, "LEVEL : 1");  // no bonus title here
  menu->OnPlayLevel();
  // Neither displayed nor fading straight after the call means the menu was hidden in one go,
  // without a fade that would need frames.
  EXPECT_FALSE(menu->IsDisplayed());
  EXPECT_FALSE(menu->IsFading());
  EXPECT_EQ(State(), GameState::GAME);
}

}  // namespace
