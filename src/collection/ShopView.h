// The shop: a full-screen overlay over the main menu with a tab per item category, a scrolling
// grid of cells per category, the turning model of the selected item, and a free-coins video.
//
//   event                 what happens
//   before first frame    the free-coins caption is "+" rvCoinAmount; the shop hides
//   Show                  cells rebuilt from the inventory; free items of never-chosen types are
//                         given and worn; opens on the tab of the first worn item; counted in
//                         "shop_opened_count"; "Shop:FirstOpened" (first time ever), "Shop:Opened"
//   tab tapped            that category's grid shows at its top; its new-items marker goes; the
//                         preview turns the worn item of that tab
//   owned cell tapped     worn, its model turns in the preview ("Shop:Select:" when new)
//   locked coin cell      with enough coins: paid, owned, worn, unlock feedback; else nothing
//   locked video cell     a video "ShopBuyItem"; owned and worn only when it paid
//   locked purchase cell  the product is bought through the store; owned and worn on success
//   free-coins button     a video "ShopBuyCoins"; rvCoinAmount coins when it paid
//   GoHome                the preview is emptied, the shop hides (the main menu shows again
//                         when the level has not started), OnShopClosed
// Only real taps start a video or a purchase; the taps the shop makes itself never do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "collection/ItemObject.h"
#include "core/MonoSingleton.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"
#include "engine/ui/ScrollView.h"

class ShopCell;

class ShopView : public MonoSingleton<ShopView> {
 public:
  std::int32_t rvCoinAmount = 500;

  std::vector<engine::Color> _categoryColors;
  engine::Ref<engine::GroupAlpha> _fadeGroup;
  engine::Ref<engine::Image> _contentHolder;
  // Each tab carries an animation controller with the bool "selected", an image that takes the
  // category colour and a label in its children for the caption.
  std::vector<engine::Ref<engine::SceneObject>> _shopTabs;
  std::vector<engine::Ref<engine::SceneObject>> _shopExclamation;  // entries may be null
  std::vector<engine::Ref<engine::ScrollView>> _shopScrollViews;
  // The scroll views' contents; the cells are laid out in rows of gridColumns from the top.
  std::vector<engine::Ref<engine::LayoutRectangle>> _shopGrids;
  engine::Ref<engine::Image> _rvBackground;
  engine::Ref<engine::Label> _rvCoinText;
  // Parent of the preview model, with an animation controller whose state "Turn" turns it; its
  // parent holds the unlock particle effects and is shown only while the shop is.
  engine::Ref<engine::SceneObject> _itemHolder;
  std::shared_ptr<const engine::ObjectTemplate> _shopCellTemplate;

  // The grid's cell size and gaps, reference units.
  int gridColumns = 3;
  glm::vec2 cellSize{300.f, 320.f};
  glm::vec2 cellSpacing{36.f, 36.f};

  void Show();
  void SelectTab(int p_index);
  void CallBonusRV();
  void GoHome();
  void ItemClicked(ShopCell& p_cell, const std::shared_ptr<ItemObject>& p_item, bool userSelection);

  bool Opened() const { return _opened; }
  int SelectedTab() const { return _selectedTab; }
  const std::vector<engine::Ref<ShopCell>>& Cells() const { return _cells; }
  const std::vector<std::string>& Categories() const { return _categories; }

  static inline engine::Event<> OnShopClosed;

 protected:
  void OnFirstFrame() override;

 private:
  void Hide();
  void ClearGrids();
  void FillGrids();
  void LayOutGrids();
  void SelectItem(ShopCell& p_cell, const std::shared_ptr<ItemObject>& p_item, bool userSelection);
  // The preview's model: `p_item`'s own, turning from the start.
  void ShowInPreview(const ItemObject& p_item);
  void ShowWornItemOfTab(std::size_t p_index);
  void HideSelectionFrames(const std::string& itemType);
  void PlayUnlockFeedback();
  void HandleItemRewardedVideoValidated(bool p_success);
  void HandlePurchaseResult(bool p_success);
  int CategoryIndex(const std::string& category) const;

  int _selectedTab = 0;
  std::vector<engine::Ref<ShopCell>> _cells;
  engine::Ref<ShopCell> _clickedCell;
  std::shared_ptr<ItemObject> _clickedItem;
  std::vector<std::string> _categories;
  bool _opened = false;
};
