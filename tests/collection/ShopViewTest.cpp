// The shop as a player meets it: the openings and their counters, the free items of a fresh
// install, the three ways of buying and what a refused video or purchase leaves, and the
// free-coins video; through a fake network and through the game's own ad and store managers.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "collection/InventoryManager.h"
#include "collection/ShopCell.h"
#include "collection/ShopMonetisation.h"
#include "collection/ShopView.h"
#include "content/ui/MonetisationViews.h"
#include "content/ui/ShopScreen.h"
#include "content/ui/UiKit.h"
#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "engine/camera/Camera.h"
#include "levels/DemoLevelingManager.h"
#include "monetisation/StandInAdsManager.h"
#include "support/HostFixture.h"

namespace {

using Buying = ItemObject::BuyingType;
using Item = std::shared_ptr<ItemObject>;

Item MakeItem(std::string label, std::string type, std::string category, int price,
              Buying buying = Buying::Currency, std::string product = "") {
  auto item = std::make_shared<ItemObject>();
  item->label = std::move(label);
  item->itemType = std::move(type);
  item->galleryCategory = std::move(category);
  item->price = price;
  item->buyingType = buying;
  item->iapitem = std::move(product);
  return item;
}

// Answers every video and purchase with `answer` when told to, and remembers what was asked.
class FakeNetwork : public IShopMonetisation {
 public:
  std::vector<std::string> requests;  // "rv <placement>" or "buy <product>"
  std::vector<std::string> owned;
  std::function<void(bool)> pending;

  bool ShowRV(std::function<void(bool)> callback, const std::string& placement) override {
    requests.push_back("rv " + placement);
    pending = std::move(callback);
    return true;
  }
  void BuyItem(const ItemObject& item, std::function<void(bool)> callback) override {
    requests.push_back("buy " + item.iapitem);
    pending = [this, product = item.iapitem, callback = std::move(callback)](bool ok) {
      if (ok) owned.push_back(product);
      callback(ok);
    };
  }
  bool Owned(const ItemObject& item) const override {
    return std::find(owned.begin(), owned.end(), item.iapitem) != owned.end();
  }
  void Answer(bool ok) {
    auto callback = std::move(pending);
    pending = nullptr;
    ASSERT_TRUE(callback);
    callback(ok);
  }
};

class ShopFixture : public testing_support::HostFixture {
 protected:
  ShopView* shop = nullptr;
  InventoryManager* inventory = nullptr;
  std::vector<std::string> design;  // the design events, in order
  FakeNetwork network;

  // The shop screen of the game over a bare level; `managers` adds the game's ads and purchase
  // managers and leaves the fake out.
  void Make(std::vector<Item> items, bool managers = false) {
    auto catalogue = std::make_shared<ItemCatalogue>();
    catalogue->galleryObjects = std::move(items);
    engine::BuildList list;
    list.Add("scenes/test/Shop.scene", [this, catalogue, managers](engine::Scene& s) {
      engine::SceneObject& game = s.CreateObject("Managers");
      game.AddComponent<GlobalStateManager>();
      game.AddComponent<DemoLevelingManager>().m_LevelingVariables =
          std::make_shared<DemoLevelingVariables>();
      game.AddComponent<GameManager>();
      engine::SceneObject& camera = s.CreateObject("Main Camera");
      camera.AddComponent<engine::Camera>();
      engine::SceneObject& canvas = content::ui::MakeCanvas(s, "Canvas");
      shop = &content::BuildShop(s, canvas, &camera, catalogue);
      inventory = InventoryManager::Instance();
      if (managers) {
        content::ui::BuildAdsManager(s);
        content::ui::BuildPurchaseManager(s, {});
      }
    });
    MakeHost(std::move(list));
    Host().Services().Analytics().OnEvent.Subscribe([this](const nlohmann::json& e) {
      if (e.value("type", "") == "design") design.push_back(e.value("event", ""));
    });
    if (!managers) SetShopMonetisation(&network);
    Host().Start(0);
    StepFrames(1);
  }
  void TearDown() override {
    SetShopMonetisation(nullptr);
    HostFixture::TearDown();
  }

  engine::PersistentStore& Store() { return Host().Store(); }
  int Coins() { return GameManager::Instance()->Currency(); }
  void SetCoins(int coins) { GameManager::Instance()->SetCurrency(coins); }
  std::size_t Index(const std::string& label) {
    const auto& all = inventory->galleryObjects;
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const Item& i) { return i->label == label; });
    EXPECT_NE(it, all.end()) << label;
    return static_cast<std::size_t>(it - all.begin());
  }
  const Item& ItemNamed(const std::string& label) {
    return inventory->galleryObjects[Index(label)];
  }
  ShopCell& Cell(const std::string& label) { return *shop->Cells()[Index(label)]; }
  void Tap(const std::string& label) { shop->ItemClicked(Cell(label), ItemNamed(label), true); }
  bool FrameShown(const std::string& label) { return Cell(label).selected->ActiveSelf(); }
  bool Owned(const std::string& label) { return inventory->ItemIsUnlocked(*ItemNamed(label)); }
  std::string Worn(const std::string& type) { return Store().GetString(type + "_selected", ""); }
  bool Sent(const std::string& event) {
    return std::find(design.begin(), design.end(), event) != design.end();
  }
  bool AnySelectEvent() {
    return std::any_of(design.begin(), design.end(),
                       [](const std::string& e) { return e.starts_with("Shop:Select:"); });
  }
  // After the frame's destroy requests, as a player would see it.
  std::size_t PreviewModels() {
    StepFrames(1);
    return shop->_itemHolder->Children().size();
  }
  // The model the preview turns, as a player would see it.
  std::string Previewed() {
    StepFrames(1);
    const auto& models = shop->_itemHolder->Children();
    return models.size() == 1 ? models.front()->Name() : std::to_string(models.size()) + " models";
  }
};

// A little catalogue of every kind: free defaults, coin items, a video item and a purchase item
// whose product the game's store sells.
std::vector<Item> Catalogue() {
  return {MakeItem("Basic", "ball", "hands", 0),
          MakeItem("Navy", "ball", "hands", 150),
          MakeItem("Video", "ball", "hands", 0, Buying::RV),
          MakeItem("Gold", "ball", "hands", 0, Buying::IAP, "item_sleeve_gold"),
          MakeItem("Tee", "shirt", "shirts", 0),
          MakeItem("Stripes", "shirt", "shirts", 300),
          MakeItem("Cape", "ball", "extras", 12500)};
}

TEST_F(ShopFixture, OpeningsAreCountedAndOnlyUnseenTabsKeepTheirMarkers) {
  Make(Catalogue());
  // A player who already wears an item of the third tab opens the shop on that tab.
  Store().SetInt("Cape_unlocked", 1);
  Store().SetString("ball_selected", "Cape");
  shop->Show();
  EXPECT_EQ(design, (std::vector<std::string>{"Shop:FirstOpened", "Shop:Opened"}));
  EXPECT_EQ(Store().GetInt("shop_opened_count", 0), 1);
  EXPECT_TRUE(shop->Opened());
  EXPECT_EQ(shop->Categories(), (std::vector<std::string>{"hands", "shirts", "extras"}));
  EXPECT_EQ(shop->SelectedTab(), 2);
  EXPECT_FALSE(shop->_shopExclamation[0]->ActiveSelf());
  EXPECT_TRUE(shop->_shopExclamation[1]->ActiveSelf());
  EXPECT_FALSE(shop->_shopExclamation[2]->ActiveSelf());
  EXPECT_TRUE(shop->_shopScrollViews[2]->Object().ActiveSelf());
  EXPECT_FALSE(shop->_shopScrollViews[0]->Object().ActiveSelf());
  EXPECT_EQ(shop->_contentHolder->color, shop->_categoryColors[2]);
  EXPECT_EQ(Previewed(), "Item_Cape");

  // Each tab's preview turns what is worn from it.
  shop->SelectTab(1);
  EXPECT_EQ(Previewed(), "Item_Tee");
  EXPECT_EQ(Worn("ball"), "Cape");
  EXPECT_EQ(Store().GetInt("shirts_explored", 0), 1);
  EXPECT_FALSE(shop->_shopExclamation[1]->ActiveSelf());
  shop->GoHome();
  EXPECT_FALSE(shop->Opened());
  EXPECT_EQ(PreviewModels(), 0u);
  design.clear();
  shop->Show();
  EXPECT_EQ(design, (std::vector<std::string>{"Shop:Opened"}));
  EXPECT_EQ(Store().GetInt("shop_opened_count", 0), 2);
}

TEST_F(ShopFixture, AFreshInstallWearsTheFirstFreeItemOfEachTypeWithoutASelectEvent) {
  std::vector<Item> items = Catalogue();
  std::rotate(items.begin(), items.begin() + 1, items.begin() + 2);  // a coin item comes first
  Make(items);
  int closed = 0;
  const auto subscription = ShopView::OnShopClosed.Subscribe([&] { ++closed; });
  shop->Show();
  EXPECT_EQ(Worn("ball"), "Basic");
  EXPECT_EQ(Worn("shirt"), "Tee");
  EXPECT_TRUE(Owned("Basic"));
  EXPECT_TRUE(Owned("Tee"));
  EXPECT_FALSE(Owned("Navy"));
  EXPECT_FALSE(AnySelectEvent());
  EXPECT_EQ(shop->SelectedTab(), 0);
  EXPECT_EQ(PreviewModels(), 1u);
  EXPECT_TRUE(FrameShown("Basic"));
  EXPECT_TRUE(FrameShown("Tee"));
  EXPECT_FALSE(FrameShown("Navy"));
  // Locked cells say how they are had.
  EXPECT_TRUE(Cell("Navy").priceGroup->ActiveSelf());
  EXPECT_EQ(Cell("Navy").priceText->text, "150");
  EXPECT_EQ(Cell("Cape").priceText->text, "12K");
  EXPECT_TRUE(Cell("Video").rvGroup->ActiveSelf());
  EXPECT_FALSE(Cell("Video").priceGroup->ActiveSelf());
  EXPECT_TRUE(Cell("Gold").iapGroup->ActiveSelf());
  EXPECT_TRUE(Cell("Gold").openRay->ActiveSelf());
  EXPECT_FALSE(Cell("Basic").lockSprite->ActiveSelf());

  // The worn item tapped again: its preview is made anew, and nothing is sent.
  Tap("Basic");
  EXPECT_EQ(PreviewModels(), 1u);
  EXPECT_FALSE(AnySelectEvent());
  Tap("Tee");
  EXPECT_FALSE(AnySelectEvent());
  shop->GoHome();
  EXPECT_EQ(closed, 1);
  ShopView::OnShopClosed.Unsubscribe(subscription);
}

TEST_F(ShopFixture, CoinsBuyAtExactlyThePriceAndTooFewDoNothing) {
  Make(Catalogue());
  shop->Show();
  design.clear();
  SetCoins(149);
  Tap("Navy");
  EXPECT_EQ(Coins(), 149);
  EXPECT_FALSE(Owned("Navy"));
  EXPECT_EQ(Worn("ball"), "Basic");
  EXPECT_TRUE(FrameShown("Basic"));
  EXPECT_TRUE(design.empty());
  EXPECT_TRUE(network.requests.empty());

  SetCoins(150);
  Tap("Navy");
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(Owned("Navy"));
  EXPECT_EQ(Worn("ball"), "Navy");
  EXPECT_FALSE(FrameShown("Basic"));
  EXPECT_TRUE(FrameShown("Navy"));
  EXPECT_TRUE(FrameShown("Tee"));  // another type keeps its frame
  EXPECT_FALSE(Cell("Navy").lockSprite->ActiveSelf());
  EXPECT_EQ(Store().GetInt("shop_buying_currency_cout", 0), 1);
  EXPECT_EQ(design, (std::vector<std::string>{"Shop:Buying:Currency:Navy"}));

  // Owned now: a later tap wears it back for nothing, and a real tap on another owned item is a
  // choice that is reported.
  Tap("Basic");
  EXPECT_EQ(design.back(), "Shop:Select:Basic");
  Tap("Navy");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(design.back(), "Shop:Select:Navy");
  EXPECT_EQ(Store().GetInt("shop_buying_currency_cout", 0), 1);
}

TEST_F(ShopFixture, AVideoOrAPurchaseGrantsOnlyWhatItPaidFor) {
  struct Case {
    const char* label;
    const char* request;
    bool ok;
    const char* event;  // null: none
    int videoCount;
  };
  const Case cases[] = {
      {"Video", "rv ShopBuyItem", true, "Shop:Buying:RV:Video", 1},
      {"Video", "rv ShopBuyItem", false, nullptr, 0},
      {"Gold", "buy item_sleeve_gold", true, "Shop:Buying:IAP:Gold", 0},
      {"Gold", "buy item_sleeve_gold", false, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + (c.ok ? " paid" : " refused"));
    network = FakeNetwork{};
    Make(Catalogue());
    shop->Show();
    design.clear();
    Tap(c.label);
    ASSERT_EQ(network.requests, (std::vector<std::string>{c.request}));
    EXPECT_FALSE(FrameShown("Basic"));  // hidden while the answer is awaited
    network.Answer(c.ok);
    EXPECT_EQ(Owned(c.label), c.ok);
    EXPECT_EQ(Worn("ball"), c.ok ? c.label : "Basic");
    EXPECT_EQ(FrameShown(c.label), c.ok);
    // Refused: nothing is worn anew, and the type shows no frame until the next choice.
    EXPECT_FALSE(FrameShown("Basic"));
    EXPECT_TRUE(FrameShown("Tee"));
    EXPECT_EQ(design, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    EXPECT_EQ(Store().GetInt("shop_buying_RV_cout", 0), c.videoCount);
    EXPECT_EQ(Store().GetInt("shop_buying_currency_cout", 0), 0);
    TearDown();
  }
}

TEST_F(ShopFixture, TheShopsOwnTapsNeverStartAVideoOrAPurchase) {
  // The first free ball items are a video and a purchase, and the stored choice names a locked
  // video item: every tap the shop makes while filling lands on one of them.
  Make({MakeItem("Video", "cap", "hands", 0, Buying::RV), MakeItem("Cap", "cap", "hands", 0),
        MakeItem("FreeVideo", "ball", "hands", 0, Buying::RV),
        MakeItem("FreeProduct", "shirt", "shirts", 0, Buying::IAP, "item_shirt_white")});
  Store().SetString("cap_selected", "Video");
  shop->Show();
  shop->Show();
  EXPECT_TRUE(network.requests.empty());
  EXPECT_FALSE(Owned("Video"));
  EXPECT_EQ(Worn("ball"), "FreeVideo");  // a free item of any kind is given to a new player
  EXPECT_TRUE(Owned("FreeVideo"));
  // A purchase item's key alone does not own it: it shows locked, and only a real tap buys.
  EXPECT_EQ(Store().GetInt("FreeProduct_unlocked", 0), 1);
  EXPECT_FALSE(Owned("FreeProduct"));
  Tap("FreeProduct");
  EXPECT_EQ(network.requests, (std::vector<std::string>{"buy item_shirt_white"}));
}

TEST_F(ShopFixture, FreeCoinsArePaidOnlyForAWatchedVideo) {
  Make(Catalogue());
  EXPECT_EQ(shop->_rvCoinText->text, "+500");
  shop->Show();
  design.clear();
  SetCoins(20);
  shop->CallBonusRV();
  network.Answer(false);
  EXPECT_EQ(Coins(), 20);
  EXPECT_TRUE(design.empty());
  shop->CallBonusRV();
  network.Answer(true);
  EXPECT_EQ(Coins(), 520);
  EXPECT_EQ(design, (std::vector<std::string>{"Shop:Buying:Coins"}));
  EXPECT_EQ(network.requests, (std::vector<std::string>{"rv ShopBuyCoins", "rv ShopBuyCoins"}));
}

TEST_F(ShopFixture, TheGamesOwnVideoAndStoreBuyItems) {
  Make(Catalogue(), true);
  shop->Show();
  auto& ads = dynamic_cast<StandInAdsManager&>(*AdsManagerBase::Instance());
  SetCoins(0);
  // A video closed early pays nothing; one watched to its end gives the item.
  Tap("Video");
  StepSeconds(1.5);
  ads.CloseVideo();
  StepFrames(2);
  EXPECT_FALSE(Owned("Video"));
  Tap("Video");
  StepSeconds(ads.videoSeconds + 0.5);
  EXPECT_TRUE(Owned("Video"));
  EXPECT_EQ(Worn("ball"), "Video");
  EXPECT_EQ(Store().GetInt("shop_buying_RV_cout", 0), 1);

  Tap("Gold");
  StepFrames(2);
  EXPECT_TRUE(Owned("Gold"));
  EXPECT_EQ(Worn("ball"), "Gold");
  EXPECT_TRUE(Sent("Shop:Buying:IAP:Gold"));

  shop->CallBonusRV();
  StepSeconds(ads.videoSeconds + 0.5);
  EXPECT_EQ(Coins(), shop->rvCoinAmount);
  // Reopened, the bought product still owns its item.
  shop->GoHome();
  shop->Show();
  EXPECT_FALSE(Cell("Gold").lockSprite->ActiveSelf());
}

}  // namespace
