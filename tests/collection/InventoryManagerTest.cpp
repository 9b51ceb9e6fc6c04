// The inventory: ownership and selection as the store holds them, and the look-ups by price.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "collection/InventoryManager.h"
#include "collection/ShopMonetisation.h"
#include "engine/log/Log.h"
#include "support/HostFixture.h"

namespace {

using Buying = ItemObject::BuyingType;
using Item = std::shared_ptr<ItemObject>;

// The category is the type with an "s" added. Only a purchase item gets a product, named after its
// label, which is what FakeStore::Owned compares.
Item MakeItem(std::string label, std::string type, int price, Buying buying = Buying::Currency) {
  auto item = std::make_shared<ItemObject>();
  item->label = std::move(label);
  item->itemType = std::move(type);
  item->galleryCategory = item->itemType + "s";
  item->price = price;
  item->buyingType = buying;
  if (buying == Buying::IAP) item->iapitem = "product." + item->label;
  return item;
}

// Owns the products it is told to.
class FakeStore : public IShopMonetisation {
 public:
  std::vector<std::string> owned;
  // Turns down each video and ignores purchases without ever calling back; the tests here only
  // rely on Owned.
  bool ShowRV(std::function<void(bool)>, const std::string&) override { return false; }
  void BuyItem(const ItemObject&, std::function<void(bool)>) override {}
  bool Owned(const ItemObject& item) const override {
    return std::find(owned.begin(), owned.end(), item.iapitem) != owned.end();
  }
};

class InventoryFixture : public testing_support::HostFixture {
 protected:
  InventoryManager* inventory = nullptr;
  std::vector<nlohmann::json> analytics;
  // A member, so it is already capturing when Make starts the host.
  engine::LogCapture log;
  FakeStore store;

  // The builder captures the parameters by reference, so the scene has to be built before Make
  // returns, which Start(0) sees to.
  void Make(std::vector<Item> items, std::vector<Item> winscreen = {}) {
    engine::BuildList list;
    list.Add("scenes/test/Shop.scene", [&](engine::Scene& s) {
      inventory = &s.CreateObject("Inventory").AddComponent<InventoryManager>();
      inventory->galleryObjects = items;
      inventory->winscreenUnlockableObjects = winscreen;
    });
    MakeHost(std::move(list));
    Host().Services().Analytics().OnEvent.Subscribe(
        [this](const nlohmann::json& e) { analytics.push_back(e); });
    // Set before Start, so that the inventory can ask about products from its first frame.
    SetShopMonetisation(&store);
    Host().Start(0);
  }
  void TearDown() override {
    // The pointer is shared by the whole program while `store` belongs to this fixture. It is
    // cleared first, so that nothing can reach a destroyed store in the next test.
    SetShopMonetisation(nullptr);
    HostFixture::TearDown();
  }
  engine::PersistentStore& Store() { return Host().Store(); }
};

TEST_F(InventoryFixture, AFreshInstallOwnsNothingAndFallsBackToTheFirstFreeCoinItem) {
  const Item video = MakeItem("FreeVideo", "ball", 0, Buying::RV);
  const Item bought = MakeItem("FreeProduct", "ball", 0, Buying::IAP);
  const Item plain = MakeItem("Plain", "ball", 0);
  const Item shirt = MakeItem("Shirt", "shirt", 0);
  // The order matters: the video and the purchase item are also free and come before Plain, so
  // they would be picked if the price alone decided.
  Make({video, bought, plain, shirt});
  for (const Item& item : {video, bought, plain, shirt})
    EXPECT_FALSE(inventory->ItemIsUnlocked(*item)) << item->label;
  EXPECT_FALSE(inventory->IsAnyItemSelected("ball"));
  EXPECT_FALSE(inventory->IsAnyItemSelected("shirt"));
  // A free video or purchase item is no default.
  EXPECT_EQ(inventory->GetSelectedItem("ball"), plain);
  EXPECT_EQ(inventory->GetDefaultItem("ball"), plain);
  // A type without items gives null and a log line.
  EXPECT_EQ(inventory->GetDefaultItem("hat"), nullptr);
  EXPECT_TRUE(log.Contains("Inventory manager : no default item of type hat found."));
}

TEST_F(InventoryFixture, OnlyTheValueOneOwnsAndAProductOwnsItsItemAlone) {
  const Item coin = MakeItem("Coin", "ball", 100);
  const Item owned = MakeItem("OwnedProduct", "ball", 0, Buying::IAP);
  const Item keyed = MakeItem("KeyedProduct", "ball", 0, Buying::IAP);
  Make({coin, owned, keyed});
  // Ownership is a comparison with 1, not a test for any value other than 0. The last value, 10,
  // is still stored when UnlockItem overwrites it with 1.
  for (const int value : {0, 2, -1, 10}) {
    Store().SetInt("Coin_unlocked", value);
    EXPECT_FALSE(inventory->ItemIsUnlocked(*coin)) << value;
  }
  inventory->UnlockItem(*coin);
  EXPECT_EQ(Store().GetInt("Coin_unlocked", 0), 1);
  EXPECT_TRUE(inventory->ItemIsUnlocked(*coin));
  EXPECT_FALSE(inventory->IsAnyItemSelected("ball"));  // unlocking selects nothing

  // The two purchase items are opposites: OwnedProduct has its product but no key, KeyedProduct
  // its key but no product. Only the product counts.
  store.owned = {"product.OwnedProduct"};
  inventory->UnlockItem(*keyed);
  EXPECT_TRUE(inventory->ItemIsUnlocked(*owned));
  EXPECT_FALSE(Store().HasKey("OwnedProduct_unlocked"));
  EXPECT_FALSE(inventory->ItemIsUnlocked(*keyed));  // its key, but not its product
}

TEST_F(InventoryFixture, SelectingStoresLogsAndSendsOnlyWhenAskedAndOnlyOnce) {
  const Item a = MakeItem("A", "ball", 0);
  const Item b = MakeItem("B", "ball", 10);
  Make({a, b});
  int changes = 0;
  // Counts the notices to the end of the test: selecting A and then B makes two, and selecting B
  // again adds none.
  inventory->OnSelectionChanged.Subscribe([&](const std::string&) { ++changes; });
  // With `false` the choice is still stored and logged, but no analytics event goes out.
  inventory->SelectItem(*a, false);
  EXPECT_EQ(Store().GetString("ball_selected", ""), "A");
  EXPECT_TRUE(log.Contains("Firing event : Shop:Select:A"));
  EXPECT_TRUE(analytics.empty());
  inventory->SelectItem(*b, true);
  ASSERT_EQ(analytics.size(), 1u);
  EXPECT_EQ(analytics[0]["event"], "Shop:Select:B");
  EXPECT_TRUE(inventory->ItemIsSelected(*b));
  EXPECT_FALSE(inventory->ItemIsSelected(*a));
  // Emptied so that the check below shows the repeated selection writes no line.
  log.Clear();
  inventory->SelectItem(*b, true);
  EXPECT_EQ(analytics.size(), 1u);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(changes, 2);
  // A selection naming no item falls back to the default, but still reads as a selection.
  Store().SetString("ball_selected", "Gone");
  EXPECT_EQ(inventory->GetSelectedItem("ball"), a);
  EXPECT_TRUE(inventory->IsAnyItemSelected("ball"));
}

TEST_F(InventoryFixture, TheCheapestItemIsTheFirstLockedCoinItemOfTheLowestPrice) {
  const Item free = MakeItem("Free", "ball", 0);
  const Item video = MakeItem("Video", "ball", 50, Buying::RV);
  const Item product = MakeItem("Product", "ball", 50, Buying::IAP);
  const Item owned = MakeItem("Owned", "ball", 100);
  const Item first300 = MakeItem("First300", "shirt", 300);
  const Item second300 = MakeItem("Second300", "ball", 300);
  const Item dear = MakeItem("Dear", "ball", 900);
  // Free is locked and sold for coins as well, yet it is passed over: an item of price 0 never
  // counts as the cheapest. The two items at 50 drop out by their buying type, and Owned at 100
  // because it is unlocked.
  Make({free, video, product, owned, first300, second300, dear});
  inventory->UnlockItem(*owned);
  EXPECT_EQ(inventory->GetCheapestItem(), first300);
  // At the same price of 300 the order of the list decides, whatever the item's type.
  inventory->UnlockItem(*first300);
  EXPECT_EQ(inventory->GetCheapestItem(), second300);
  inventory->UnlockItem(*second300);
  inventory->UnlockItem(*dear);
  // Free, Video and Product are still locked, but none of them qualifies.
  EXPECT_EQ(inventory->GetCheapestItem(), nullptr);
}

TEST_F(InventoryFixture, LookUpsByNameAndTheFirstLockedWinScreenItem) {
  const Item a = MakeItem("A", "ball", 0);
  const Item b = MakeItem("B", "ball", 100);
  // Both lists share the same items, so one unlock counts for both.
  Make({a, b}, {a, b});
  EXPECT_EQ(inventory->GetItemByName("B"), b);
  EXPECT_EQ(inventory->GetItemByName("C"), nullptr);
  EXPECT_TRUE(log.Contains("InventoryManager :  cant find item with name : C"));
  // The result is a position in the win-screen list. Unlike in the search for the cheapest item, a
  // locked item of price 0 counts here.
  EXPECT_EQ(inventory->GetFirstWinScreenLockedItemIndex(), 0);
  inventory->UnlockItem(*a);
  EXPECT_EQ(inventory->GetFirstWinScreenLockedItemIndex(), 1);
  inventory->UnlockItem(*b);
  // -1 means that the whole win-screen list is owned.
  EXPECT_EQ(inventory->GetFirstWinScreenLockedItemIndex(), -1);
}

}  // namespace
