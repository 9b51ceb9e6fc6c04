// A level scene with the game's result screens, an inventory of five hand skins and an ads manager
// whose videos the test ends by hand: the wins it plays go through the success screen as a player's
// do (the reveal skipped), and each continue that leaves reloads the scene for the next win.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "collection/InventoryManager.h"
#include "content/ui/ResultScreens.h"
#include "content/ui/UiKit.h"
#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "core/UIManager.h"
#include "engine/services/Services.h"
#include "levels/DemoLevelingManager.h"
#include "monetisation/AdsManagerBase.h"
#include "support/HostFixture.h"
#include "ui/AlternativeSecondWinScreen.h"
#include "ui/CustomizableSuccesView.h"
#include "ui/RV_FortuneWheel.h"
#include "ui/WinScreenUnlock.h"

namespace testing_support {

// Videos that start (or not, with `fill` false) and end when the test says.
class HandEndedAds : public AdsManagerBase {
 public:
  static inline bool fill = true;
  static inline std::vector<std::string> asked;  // placements, in order
  static inline RVCallback pending;

  bool ShowRV(RVCallback callback, std::string source) override {
    asked.push_back(source);
    if (!fill || pending) return false;
    pending = std::move(callback);
    return true;
  }
  // Ends the video under way: true when it was watched to its end.
  static void End(bool watched) {
    RVCallback callback = std::move(pending);
    pending = nullptr;
    if (callback) callback(watched);
  }
  static void Reset() {
    fill = true;
    asked.clear();
    pending = nullptr;
  }
};

class AfterWinFixture : public HostFixture {
 protected:
  static constexpr int kReward = 40;
  // The level the next scene starts at (0-based); each scene is built with it.
  int startLevel = 0;
  std::vector<std::string> bonusScenes;
  // The win-screen list: A, B, C, D (D, the last, is never offered).
  int winscreenItems = 4;
  std::vector<std::string> designEvents;
  int loads = 0;

  void Build() {
    HandEndedAds::Reset();
    engine::BuildList list;
    list.Add("scenes/test/Level.scene", [this](engine::Scene& s) { BuildLevel(s); });
    for (const std::string& path : bonusScenes)
      list.Add(path, [this](engine::Scene& s) { BuildLevel(s); });
    MakeHost(std::move(list));
    Host().Scenes().OnSceneLoading.Subscribe([this](const engine::BuildList::Entry&) { ++loads; });
    Host().Services().Analytics().OnEvent.Subscribe([this](const nlohmann::json& e) {
      if (e.value("type", "") == "design") designEvents.push_back(e.value("event", ""));
    });
    Host().Start(0);
    loads = 0;
    StepFrames(2);
  }
  void TearDown() override {
    HandEndedAds::Reset();
    HostFixture::TearDown();
  }

  static CustomizableSuccesView& Success() {
    return *dynamic_cast<CustomizableSuccesView*>(SuccessView::Instance());
  }
  static WinScreenUnlock& Unlock() { return *Success()._winScreenUnlock; }
  static RV_FortuneWheel& Wheel() { return *Success()._fortuneWheel; }
  static InventoryManager& Inventory() { return *InventoryManager::Instance(); }
  static std::shared_ptr<ItemObject> Item(int i) {
    return Inventory().galleryObjects[static_cast<std::size_t>(i + 1)];
  }
  static std::string Selected() {
    const auto item = Inventory().GetSelectedItem("ball");
    return item ? item->label : "";
  }
  engine::PersistentStore& Store() { return Host().Store(); }

  // Plays the level to its success and skips the reveal (unless told not to).
  void Win(bool skipReveal = true) {
    GlobalStateManager::Instance()->ChangeGameState(GameState::GAME);
    StepFrames(2);
    GlobalStateManager::Instance()->ChangeGameState(GameState::SUCCESS);
    StepFrames(1);
    if (skipReveal) Success().CompleteShowTweens();
    StepFrames(1);
  }
  // A win up to its second panel, shown and settled.
  void WinToSecondPanel() {
    Win();
    Success().OnContinueButton();
    StepSeconds(2.0);
  }
  // Continues from the second panel and steps into the next scene.
  void LeavePanel() {
    const int before = loads;
    Unlock().Continue();
    StepFrames(2);
    ASSERT_EQ(loads, before + 1) << "the continue left the scene";
    StepSeconds(0.2);
  }

 private:
  void BuildLevel(engine::Scene& s) {
    engine::SceneObject& canvas = content::ui::MakeCanvas(s, "Canvas");
    canvas.AddComponent<UIManager>();
    auto& effects = s.CreateObject("Sounds").AddComponent<engine::AudioSource>();
    content::LevelDesign design;
    design.reward = kReward;
    content::ui::BuildResultScreens(canvas, design, effects);
    auto& inventory = s.CreateObject("Inventory").AddComponent<InventoryManager>();
    for (const char* label : {"SleeveDefault", "SleeveA", "SleeveB", "SleeveC", "SleeveD"}) {
      auto item = std::make_shared<ItemObject>();
      item->label = label;
      item->itemType = "ball";
      item->price = inventory.galleryObjects.empty() ? 0 : 300;
      item->thumbnail = "hand";
      inventory.galleryObjects.push_back(item);
    }
    for (int i = 1; i <= winscreenItems; ++i)
      inventory.winscreenUnlockableObjects.push_back(inventory.galleryObjects[i]);
    s.CreateObject("Ads").AddComponent<HandEndedAds>();
    engine::SceneObject& o = s.CreateObject("Managers");
    o.AddComponent<GlobalStateManager>();
    auto vars = std::make_shared<DemoLevelingVariables>();
    vars->LevelPipeline.ReloadSameScene = true;
    for (const std::string& path : bonusScenes) vars->LevelPipeline.BonusScenes.push_back({path});
    o.AddComponent<DemoLevelingManager>().m_LevelingVariables = vars;
    engine::Store().SetInt("LEVEL_ID", startLevel);
    o.AddComponent<GameManager>();
  }
};

}  // namespace testing_support
