/*
 * Runs the shop screen: each opening rebuilds the cells from the inventory, and a click on one
 * becomes a selection, a coin purchase, a rewarded video or a store purchase. _cells runs parallel
 * to the inventory's galleryObjects, so one index serves both. A category's position in
 * _categories likewise picks its tab, grid, scroll view, exclamation mark and colour. Results of
 * videos and purchases arrive through callbacks, which act on the cell and item remembered at the
 * click.
 */
#include "collection/ShopView.h"

#include <algorithm>
#include <cctype>

#include "collection/InventoryManager.h"
#include "collection/ShopCell.h"
#include "collection/ShopMonetisation.h"
#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "core/MainMenuView.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"

namespace {

void Design(const std::string& event) {
  engine::Host::Current().Services().Analytics().Design(event, 1.f);
}

void Increment(const std::string& key) {
  engine::PersistentStore& store = engine::Store();
  store.SetInt(key, store.GetInt(key, 0) + 1);
}

std::string UpperCase(std::string text) {
  // The lambda takes unsigned char because std::toupper is undefined for negative values other
  // than EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Every particle effect under `object`, inactive ones too (the caller skips those).
void CollectEffects(engine::SceneObject& object, std::vector<engine::ParticleEffect*>& out) {
  if (auto* effect = object.GetComponent<engine::ParticleEffect>()) out.push_back(effect);
  for (engine::SceneObject* child : object.Children())
    CollectEffects(*child, out);
}

void SetImageColor(engine::SceneObject* object, const engine::Color& color) {
  if (!object) return;
  if (auto* image = object->GetComponent<engine::Image>()) image->color = color;
}

}  // namespace

void ShopView::OnFirstFrame() {
  if (engine::Label* caption = _rvCoinText.Get())
    caption->text = "+" + std::to_string(rvCoinAmount);
  // The shop starts closed; in the MAIN_MENU state this also shows the menu.
  Hide();
}

// Categories are numbered in the order FillGrids first meets them in the gallery; -1 means not
// met.
int ShopView::CategoryIndex(const std::string& category) const {
  const auto it = std::find(_categories.begin(), _categories.end(), category);
  return it == _categories.end() ? -1 : static_cast<int>(it - _categories.begin());
}

// Rebuilding on each opening picks up ownership and selections that changed while the shop was
// closed. SelectTab has to follow FillGrids, which finds the categories and can move _selectedTab
// to the tab of a worn item.
void ShopView::Show() {
  ClearGrids();
  FillGrids();
  SelectTab(_selectedTab);
  _opened = true;
  if (engine::GroupAlpha* group = _fadeGroup.Get()) {
    group->alpha = 1.f;
    group->interactable = true;
    group->blocksInput = true;
  }
  if (engine::SceneObject* holder = _itemHolder.Get()) {
    if (engine::SceneObject* stage = holder->Parent()) stage->SetActive(true);
  }
  engine::PersistentStore& store = engine::Store();
  // The count before this opening, so 0 further down means the shop had never been opened.
  const int count = store.GetInt("shop_opened_count", 0);
  store.SetInt("shop_opened_count", count + 1);
  for (std::size_t i = 0; i < _categories.size(); ++i) {
    if (i >= _shopExclamation.size() || !_shopExclamation[i]) continue;
    // The first tab's mark is hidden at every opening. The others go once SelectTab has stored the
    // category's "_explored" flag.
    if (i == 0 || store.GetInt(_categories[i] + "_explored", 0) != 0) {
      _shopExclamation[i]->SetActive(false);
    }
  }
  if (count == 0) Design("Shop:FirstOpened");
  Design("Shop:Opened");
}

// Empties the grids completely, whatever their children are, and drops the references to the old
// cells with them.
void ShopView::ClearGrids() {
  for (const engine::Ref<engine::LayoutRectangle>& grid : _shopGrids) {
    if (!grid) continue;
    const auto& children = grid->Object().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      engine::Destroy(**it);
  }
  _cells.clear();
}

// Works in passes: one cell per gallery item, then tab captions and layout, then a default for
// each type without a selection, and last a replayed click on a worn item to set the tab, frame
// and preview.
void ShopView::FillGrids() {
  InventoryManager* inventory = InventoryManager::Instance();
  std::vector<std::string> itemTypes;
  _categories.clear();
  _cells.clear();
  if (!inventory || !_shopCellTemplate) return;
  for (const std::shared_ptr<ItemObject>& item : inventory->galleryObjects) {
    if (std::find(itemTypes.begin(), itemTypes.end(), item->itemType) == itemTypes.end())
      itemTypes.push_back(item->itemType);
    // With items in the order hands, shirts, hands, the categories become hands = 0 and shirts =
    // 1, and the third item goes back to grid 0.
    if (CategoryIndex(item->galleryCategory) < 0) _categories.push_back(item->galleryCategory);
    const int category = CategoryIndex(item->galleryCategory);
    // A category without a grid gives a null parent. Its cell is still created and stored, which
    // keeps _cells in step with galleryObjects.
    engine::SceneObject* grid = static_cast<std::size_t>(category) < _shopGrids.size() &&
                                        _shopGrids[static_cast<std::size_t>(category)]
                                    ? &_shopGrids[static_cast<std::size_t>(category)]->Object()
                                    : nullptr;
    engine::SceneObject& copy = _shopCellTemplate->Instantiate(grid);
    copy.SetName("Cell_" + item->label);
    copy.GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
    copy.GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    ShopCell* cell = copy.GetComponent<ShopCell>();
    if (!cell) {
      engine::Log::Error("ShopView: the cell template has no ShopCell");
      return;
    }
    bool available = inventory->ItemIsUnlocked(*item);
    // Tests the product name and not the buying type, so an item sold another way is unlocked too
    // if it names a product the player owns.
    if (!available && !item->iapitem.empty() && ShopMonetisation().Owned(*item)) {
      inventory->UnlockItem(*item);
      available = true;
    }
    cell->SetupItem(item, available, inventory->ItemIsSelected(*item));
    _cells.emplace_back(cell);
    auto& button = copy.AddComponent<engine::Button>();
    // The click handler checks its references because the cell is destroyed at the next rebuild;
    // the item itself is kept alive by the captured shared pointer.
    button.OnClick.Subscribe(
        [view = engine::Ref<ShopView>(*this), ref = engine::Ref<ShopCell>(*cell), item] {
          if (view && ref) view->ItemClicked(*ref, item, true);
        });
  }
  for (std::size_t i = 0; i < _categories.size() && i < _shopTabs.size(); ++i) {
    engine::SceneObject* tab = _shopTabs[i].Get();
    if (!tab) continue;
    if (auto* label = tab->GetComponentInChildren<engine::Label>(true)) {
      label->text = UpperCase(_categories[i]);
    }
    tab->SetActive(true);
  }
  // Needs the finished cells: the layout reads each one's category from the item given to
  // SetupItem.
  LayOutGrids();

  // A type with no stored selection gets its first item priced 0. Ownership is stored before the
  // click is replayed, so that ItemClicked finds a free coin item owned and goes straight to
  // selecting it. Passing false keeps this automatic choice out of the analytics.
  for (const std::string& type : itemTypes) {
    if (inventory->IsAnyItemSelected(type)) continue;
    for (std::size_t i = 0; i < inventory->galleryObjects.size() && i < _cells.size(); ++i) {
      const std::shared_ptr<ItemObject>& item = inventory->galleryObjects[i];
      if (item->itemType != type || item->price != 0) continue;
      inventory->UnlockItem(*item);
      inventory->SelectItem(*item, false);
      if (ShopCell* cell = _cells[i].Get()) ItemClicked(*cell, item, false);
      break;
    }
  }
  // The first type whose worn item is found decides the tab, so the shop reopens there and not on
  // the tab last viewed.
  for (const std::string& type : itemTypes) {
    const std::shared_ptr<ItemObject> selected = inventory->GetSelectedItem(type);
    if (!selected) continue;
    bool found = false;
    for (std::size_t i = 0; i < inventory->galleryObjects.size() && i < _cells.size(); ++i) {
      const std::shared_ptr<ItemObject>& item = inventory->galleryObjects[i];
      // The type is compared as well because GetSelectedItem can return an item of another type
      // with the stored label; then the next type is tried.
      if (item->itemType != type || item->label != selected->label) continue;
      const int category = CategoryIndex(item->galleryCategory);
      if (category < 0) continue;
      _selectedTab = category;
      if (ShopCell* cell = _cells[i].Get()) ItemClicked(*cell, item, false);
      found = true;
      break;
    }
    if (found) break;
  }
}

// Places the cells of each category row by row, then sizes each grid to its rows. gridColumns must
// be at least 1, since it is a divisor. For example, 3 columns, cells of 100 x 100 and spacing 10
// give a row width of 320, x positions -110, 0 and 110, and y positions -60 and -170 for the first
// two rows.
void ShopView::LayOutGrids() {
  std::vector<int> counts(_shopGrids.size(), 0);
  for (const engine::Ref<ShopCell>& ref : _cells) {
    ShopCell* cell = ref.Get();
    if (!cell || !cell->Item()) continue;
    const int category = CategoryIndex(cell->Item()->galleryCategory);
    if (category < 0 || static_cast<std::size_t>(category) >= counts.size()) continue;
    auto* rect = cell->Object().GetComponent<engine::LayoutRectangle>();
    if (!rect) continue;
    // Takes the next free place in the category. Cells skipped above use up no place, so they
    // leave no gap.
    const int index = counts[static_cast<std::size_t>(category)]++;
    const int column = index % gridColumns;
    const int row = index / gridColumns;
    const float rowWidth = static_cast<float>(gridColumns) * cellSize.x +
                           static_cast<float>(gridColumns - 1) * cellSpacing.x;
    // Anchored to the middle of the grid's top edge, which is why x is counted from the centre and
    // y runs negative downwards.
    rect->anchorMin = rect->anchorMax = {0.5f, 1.f};
    rect->pivot = {0.5f, 0.5f};
    rect->size = cellSize;
    rect->anchoredPosition = {-0.5f * rowWidth + 0.5f * cellSize.x +
                                  static_cast<float>(column) * (cellSize.x + cellSpacing.x),
                              -cellSpacing.y - 0.5f * cellSize.y -
                                  static_cast<float>(row) * (cellSize.y + cellSpacing.y)};
  }
  for (std::size_t i = 0; i < _shopGrids.size(); ++i) {
    engine::LayoutRectangle* grid = _shopGrids[i].Get();
    if (!grid) continue;
    // Rounds up to whole rows: 4 cells in 3 columns give (4 + 2) / 3 = 2 rows, and with the sizes
    // above a height of 10 + 2 * 110 = 230.
    const int rows = (counts[i] + gridColumns - 1) / gridColumns;
    grid->size.y = cellSpacing.y + static_cast<float>(rows) * (cellSize.y + cellSpacing.y);
  }
}

// Switches every tab and scroll view off first and then one on, so the previous tab need not be
// known. A negative index leaves them all off and keeps _selectedTab.
void ShopView::SelectTab(int p_index) {
  for (std::size_t i = 0; i < _shopTabs.size(); ++i) {
    if (engine::SceneObject* tab = _shopTabs[i].Get()) {
      if (auto* animator = tab->GetComponent<engine::AnimationController>())
        animator->SetBool("selected", false);
    }
    if (i < _shopScrollViews.size() && _shopScrollViews[i]) {
      _shopScrollViews[i]->Object().SetActive(false);
    }
  }
  if (p_index < 0) return;
  // Converted after the negative test, since -1 would become a huge unsigned index.
  const auto index = static_cast<std::size_t>(p_index);
  if (index < _categories.size() && !_categories[index].empty()) {
    // Kept in the store, so Show hides this category's mark on later openings too.
    engine::Store().SetInt(_categories[index] + "_explored", 1);
    if (index < _shopExclamation.size() && _shopExclamation[index]) {
      _shopExclamation[index]->SetActive(false);
    }
  }
  engine::SceneObject* tab = index < _shopTabs.size() ? _shopTabs[index].Get() : nullptr;
  if (tab) {
    if (auto* animator = tab->GetComponent<engine::AnimationController>())
      animator->SetBool("selected", true);
  }
  if (index < _shopScrollViews.size() && _shopScrollViews[index]) {
    _shopScrollViews[index]->Object().SetActive(true);
    _shopScrollViews[index]->SetVerticalNormalizedPosition(1.f);
  }
  _selectedTab = p_index;
  // The preview turns what is worn from this tab (the shirt on the shirts tab, say).
  ShowWornItemOfTab(index);
  // A tab without a colour of its own leaves the shared panels in the colour of the tab before.
  if (index >= _categoryColors.size()) return;
  const engine::Color color = _categoryColors[index];
  if (engine::Image* holder = _contentHolder.Get()) holder->color = color;
  SetImageColor(tab, color);
  if (index < _shopGrids.size() && _shopGrids[index])
    SetImageColor(&_shopGrids[index]->Object(), color);
  if (engine::Image* background = _rvBackground.Get()) background->color = color;
}

// Handles both real clicks and those replayed by FillGrids, told apart by userSelection. An owned
// item is just worn; otherwise the buying type decides how it is obtained.
void ShopView::ItemClicked(ShopCell& p_cell, const std::shared_ptr<ItemObject>& p_item,
                           bool userSelection) {
  InventoryManager* inventory = InventoryManager::Instance();
  if (!inventory || !p_item) return;
  const ItemObject& item = *p_item;
  using Buying = ItemObject::BuyingType;
  if (inventory->ItemIsUnlocked(item)) {
    HideSelectionFrames(item.itemType);
    SelectItem(p_cell, p_item, userSelection);
    return;
  }
  switch (item.buyingType) {
    case Buying::Currency: {
      GameManager* game = GameManager::Instance();
      // Too few coins: return before the frames are hidden, so the worn item keeps its frame.
      if (!game || game->Currency() < item.price) return;
      HideSelectionFrames(item.itemType);
      game->SetCurrency(game->Currency() - item.price);  // the coin counter rolls down to it
      // Passes false because a purchase is logged by its own event below, not as a selection.
      SelectItem(p_cell, p_item, false);
      inventory->UnlockItem(item);
      PlayUnlockFeedback();
      Increment("shop_buying_currency_cout");
      Design("Shop:Buying:Currency:" + item.label);
      return;
    }
    case Buying::RV: {
      // A replayed click must not start a video.
      if (!userSelection) return;
      HideSelectionFrames(item.itemType);
      // Remembered because the callback brings just a success flag; the handler needs the cell and
      // item to finish the job.
      _clickedCell = &p_cell;
      _clickedItem = p_item;
      ShopMonetisation().ShowRV(
          [view = engine::Ref<ShopView>(*this)](bool success) {
            if (view) view->HandleItemRewardedVideoValidated(success);
          },
          "ShopBuyItem");
      return;
    }
    case Buying::IAP: {
      // Likewise, a purchase starts from a real click alone.
      if (!userSelection) return;
      HideSelectionFrames(item.itemType);
      _clickedCell = &p_cell;
      _clickedItem = p_item;
      // A product that is already owned is worn at once, without asking the store to sell it
      // again.
      if (ShopMonetisation().Owned(item) || inventory->ItemIsUnlocked(item)) {
        SelectItem(p_cell, p_item, false);
        return;
      }
      ShopMonetisation().BuyItem(item, [view = engine::Ref<ShopView>(*this)](bool success) {
        if (view) view->HandlePurchaseResult(success);
      });
      return;
    }
  }
}

// Grants the item on a true result, then forgets the click whatever the outcome, so a later result
// cannot act on it again.
void ShopView::HandleItemRewardedVideoValidated(bool p_success) {
  engine::Log::Info(std::string("HandleItemRewardedVideoValidated : p_success ") +
                    (p_success ? "True" : "False") + ", _clickedItem " +
                    (_clickedItem ? _clickedItem->label : std::string("null")) + ", _clickedCell " +
                    (_clickedCell ? _clickedCell->Object().Name() : std::string("null")));
  InventoryManager* inventory = InventoryManager::Instance();
  if (p_success && _clickedCell && _clickedItem && inventory) {
    inventory->UnlockItem(*_clickedItem);
    PlayUnlockFeedback();
    SelectItem(*_clickedCell, _clickedItem, false);
    Increment("shop_buying_RV_cout");
    Design("Shop:Buying:RV:" + _clickedItem->label);
  }
  _clickedCell.Reset();
  _clickedItem.reset();
}

// The purchase counterpart of the video handler, using the same remembered click; it sends its
// event but keeps no stored counter.
void ShopView::HandlePurchaseResult(bool p_success) {
  InventoryManager* inventory = InventoryManager::Instance();
  if (p_success && _clickedCell && _clickedItem && inventory) {
    inventory->UnlockItem(*_clickedItem);
    PlayUnlockFeedback();
    Design("Shop:Buying:IAP:" + _clickedItem->label);
    SelectItem(*_clickedCell, _clickedItem, false);
  }
  _clickedCell.Reset();
  _clickedItem.reset();
}

// Makes no ownership check and draws the cell as owned, so callers must have stored ownership or
// be about to. It redraws this one cell; the frame on the previously worn item has to be removed
// first with HideSelectionFrames. p_item must not be null.
void ShopView::SelectItem(ShopCell& p_cell, const std::shared_ptr<ItemObject>& p_item,
                          bool userSelection) {
  ShowInPreview(*p_item);
  p_cell.SetupItem(p_item, true, true);
  if (InventoryManager* inventory = InventoryManager::Instance())
    inventory->SelectItem(*p_item, userSelection);
}

// Replaces whatever the holder contains with the item's model, reset to the holder's own position,
// rotation and scale. An item without a mesh leaves the holder empty.
void ShopView::ShowInPreview(const ItemObject& p_item) {
  if (engine::SceneObject* holder = _itemHolder.Get()) {
    for (engine::SceneObject* child : holder->Children())
      engine::Destroy(*child);
    if (p_item.mesh) {
      engine::SceneObject& model = p_item.mesh->Instantiate(holder);
      model.GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
      model.GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
      model.GetTransform().SetLocalScale({1.f, 1.f, 1.f});
    }
    if (auto* animator = holder->GetComponent<engine::AnimationController>())
      animator->Play("Turn");
  }
}

// If a tab holds several types, the first worn item in gallery order is shown. With none worn, the
// preview stays as it is.
void ShopView::ShowWornItemOfTab(std::size_t p_index) {
  const InventoryManager* inventory = InventoryManager::Instance();
  if (!inventory || p_index >= _categories.size()) return;
  for (const std::shared_ptr<ItemObject>& item : inventory->galleryObjects) {
    if (item->galleryCategory == _categories[p_index] && inventory->ItemIsSelected(*item)) {
      ShowInPreview(*item);
      return;
    }
  }
}

// Goes by item type and not by tab, because one item per type is worn and its cell may be in
// another category. The stored selection is not touched.
void ShopView::HideSelectionFrames(const std::string& itemType) {
  InventoryManager* inventory = InventoryManager::Instance();
  if (!inventory) return;
  for (std::size_t i = 0; i < inventory->galleryObjects.size() && i < _cells.size(); ++i) {
    if (inventory->galleryObjects[i]->itemType != itemType) continue;
    ShopCell* cell = _cells[i].Get();
    if (cell && cell->selected) cell->selected->SetActive(false);
  }
}

void ShopView::PlayUnlockFeedback() {
  if (engine::SceneObject* holder = _itemHolder.Get()) {
    if (engine::SceneObject* stage = holder->Parent()) {
      std::vector<engine::ParticleEffect*> effects;
      CollectEffects(*stage, effects);
      for (engine::ParticleEffect* effect : effects) {
        // Inactive effects stay off; the others are stopped first so that one still running from
        // an earlier unlock starts over.
        if (!effect->Object().ActiveInHierarchy()) continue;
        effect->Stop();
        effect->Play();
      }
    }
  }
  // Outside the checks above, so the vibration is requested even without a preview stage.
  engine::Host::Current().Services().Haptics().Play(engine::HapticPattern::Success);
}

// The callback captures nothing and looks up the view and game when the result arrives. The coins
// added are the same rvCoinAmount that the caption shows.
void ShopView::CallBonusRV() {
  ShopMonetisation().ShowRV(
      [](bool success) {
        if (!success) return;
        Design("Shop:Buying:Coins");
        ShopView* view = ShopView::Instance();
        GameManager* game = GameManager::Instance();
        if (!view || !game) return;
        game->SetCurrency(game->Currency() + view->rvCoinAmount);
      },
      "ShopBuyCoins");
}

// Makes the panel transparent and deaf to input, and switches off the preview stage that Show
// turns on. It does not raise OnShopClosed; GoHome does that.
void ShopView::Hide() {
  _opened = false;
  if (engine::GroupAlpha* group = _fadeGroup.Get()) {
    group->alpha = 0.f;
    group->interactable = false;
    group->blocksInput = false;
  }
  if (engine::SceneObject* holder = _itemHolder.Get()) {
    if (!holder->Children().empty()) engine::Destroy(*holder->Children().front());
    if (engine::SceneObject* stage = holder->Parent()) stage->SetActive(false);
  }
  GlobalStateManager* state = GlobalStateManager::Instance();
  // The menu comes back just in the MAIN_MENU state, so hiding the shop in another state does not
  // bring it up.
  if (state && state->CurrentGameState() == GameState::MAIN_MENU) {
    if (MainMenuView* menu = MainMenuView::Instance()) menu->Show(true);
  }
}

void ShopView::GoHome() {
  if (engine::SceneObject* holder = _itemHolder.Get()) {
    for (engine::SceneObject* child : holder->Children())
      engine::Destroy(*child);
  }
  Hide();
  // Raised last, so subscribers find the shop already hidden and _opened false.
  if (OnShopClosed.HasSubscribers()) OnShopClosed.Notify();
}
