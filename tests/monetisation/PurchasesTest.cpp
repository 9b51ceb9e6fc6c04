// Purchases: the facade's callback and events, the desktop store's records and restore, and the
// no-ads pop-up with the main menu's badge, played in the game's own scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GameScenes.h"
#include "content/ui/MonetisationViews.h"
#include "content/ui/UiKit.h"
#include "monetisation/DesktopStore.h"
#include "monetisation/NoAdsBadge.h"
#include "monetisation/NoAdsManager.h"
#include "support/HostFixture.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;

// A failed load marks the test as failed with the loader's message but does not stop it, so the
// caller gets an empty IAPItems instead of dereferencing an empty result.
IAPItems Catalogue() {
  std::string error;
  auto items = LoadIAPCatalogue(engine::DefaultAssetsFolder(), kIAPCatalogueFile, error);
  EXPECT_TRUE(items) << error;
  return items ? CopyIAPItems(*items) : IAPItems{};
}

// One scene with a purchase manager of type T (the facade or the desktop store).
class PurchaseFixture : public testing_support::HostFixture {
 protected:
  // The scene builder gives the store its items as it adds the component, before the one frame
  // stepped here. MakeHost overwrites options.buildList, so callers leave that field empty. The
  // closing cast throws std::bad_cast if the current instance is not a T.
  template <class T>
  T& Make(engine::HostOptions options = {}) {
    engine::BuildList list;
    list.Add("scenes/test/Shop.scene", [](engine::Scene& s) {
      s.CreateObject("IAPManager").AddComponent<T>()._items = Catalogue();
    });
    MakeHost(std::move(list), std::move(options));
    Host().Start(0);
    StepFrames(1);
    return dynamic_cast<T&>(*IAPManager::Instance());
  }
};

TEST_F(PurchaseFixture, TheFacadeCallsBackThenRaisesSuccessAndOwnsNothing) {
  IAPManager& store = Make<IAPManager>();
  std::vector<std::string> order;
  store.OnPurchaseSucceedEvent().Subscribe(
      [&](IAPItem* item) { order.push_back("event " + (item ? item->ItemName : "none")); });
  store.OnPurchaseFailedEvent().Subscribe([&](IAPItem*) { order.push_back("failed"); });
  store.BuyItem(*store.GetItem("no_ads"), [&](bool ok) { order.push_back(ok ? "yes" : "no"); });
  store.BuyItem("iap_test_consumable");  // no callback: the event all the same
  // An unknown name has no item behind it, yet the facade still answers yes and raises the success
  // event with a null item, which is why the subscriber above checks for null.
  store.BuyItem("not_in_the_catalogue", [&](bool ok) { order.push_back(ok ? "yes" : "no"); });
  // Each callback comes before its own purchase's event; the purchase without a callback leaves a
  // lone event between the two pairs.
  EXPECT_EQ(order, (std::vector<std::string>{"yes", "event no_ads", "event iap_test_consumable",
                                             "yes", "event none"}));
  EXPECT_FALSE(store.GetItem("no_ads")->Owned());
  EXPECT_FALSE(store.IsInitialized());
  bool restored = false;
  store.RestorePurchases([&](bool ok) { restored = ok; });
  EXPECT_TRUE(restored);
}

TEST_F(PurchaseFixture, TheSpinnerFadesOnUnscaledTime) {
  engine::BuildList list;
  engine::GroupAlpha* spinner = nullptr;
  list.Add("scenes/test/Shop.scene", [&](engine::Scene& s) {
    auto& store = s.CreateObject("IAPManager").AddComponent<IAPManager>();
    spinner = &s.CreateObject("Spinner", &store.Object()).AddComponent<engine::GroupAlpha>();
    store._spinnerCanvas = spinner;
  });
  MakeHost(std::move(list));
  Host().Start(0);
  StepFrames(1);
  EXPECT_FALSE(spinner->Object().ActiveSelf());
  // With the scale at zero, a fade driven by scaled time would never leave its starting alpha. The
  // 0.3 seconds are 18 host steps of 1/60 s, by which the fade must have ended at exactly 1.
  Host().Time().SetTimeScale(0.f);
  IAPManager::Instance()->ShowSpinner();
  StepSeconds(0.3);
  EXPECT_EQ(spinner->alpha, 1.f);
  IAPManager::Instance()->HideSpinner();
  StepSeconds(0.3);
  EXPECT_FALSE(spinner->Object().ActiveSelf());
}

TEST_F(PurchaseFixture, TheDesktopStoreRecordsKeptProductsSoThatALaterRunRestoresThem) {
  testing_support::TempFolder folder;
  {
    DesktopStore& store = Make<DesktopStore>({folder.Path(), {}});
    EXPECT_EQ(store.GetItem("no_ads")->LocalizedPrice(), "$2.99");
    store.BuyItem("iap_test_nonconsumable");
    store.BuyItem("iap_test_consumable");
    EXPECT_TRUE(store.GetItem("iap_test_nonconsumable")->Owned());
    EXPECT_FALSE(store.GetItem("iap_test_consumable")->Owned());
  }
  TearDown();  // the run ends, its store flushed, before the next one opens the folder
  DesktopStore& store = Make<DesktopStore>({folder.Path(), {}});
  EXPECT_TRUE(store.GetItem("iap_test_nonconsumable")->Owned());
  // Clears the flag that the start-up has just brought back, so the check after RestorePurchases
  // can pass only if that call sets it again.
  store.GetItem("iap_test_nonconsumable")->SetOwned(false);
  bool restored = false;
  store.RestorePurchases([&](bool ok) { restored = ok; });
  EXPECT_TRUE(restored);
  EXPECT_TRUE(store.GetItem("iap_test_nonconsumable")->Owned());
  EXPECT_FALSE(store.GetItem("iap_test_consumable")->Owned());
  EXPECT_FALSE(store.GetItem("no_ads")->Owned());
}

// A store whose every purchase fails, for the pop-up's failure path.
class RefusingStore : public IAPManager {
 public:
  // Answers the callback before raising the failure event, the order the facade keeps on success.
  // Overriding one BuyItem hides the other overloads, so the using declaration below brings them
  // back.
  void BuyItem(const std::string& itemName, PurchaseCallback callback) override {
    if (callback) callback(false);
    OnPurchaseFailedEvent().Notify(GetItem(itemName));
  }
  using IAPManager::BuyItem;
};

// The pop-up in scene `index` of two (0 is the entry scene, whose purchases send no event).
class NoAdsFixture : public testing_support::HostFixture {
 protected:
  std::vector<std::string> design;
  int purchases = 0;

  // Both scenes get the same store and pop-up, so `index` alone decides where the purchase
  // happens. Each call replaces the host and its in-memory store, while `design` and `purchases`
  // carry over from an earlier call in the same test.
  template <class Store = DesktopStore>
  NoAdsManager& Make(int index, bool premium = true) {
    engine::BuildList list;
    for (const char* path : {"scenes/test/Entry.scene", "scenes/test/Level.scene"}) {
      list.Add(path, [premium](engine::Scene& s) {
        auto& store = s.CreateObject("IAPManager").AddComponent<Store>();
        store._items = Catalogue();
        engine::SceneObject& canvas = content::ui::MakeCanvas(s, "Canvas");
        NoAdsManager& offer = content::ui::BuildNoAdsPopup(canvas);
        offer._usePremiumOffer = premium;
        offer._noAdsItem = store.GetSharedItem(content::ui::kNoAdsProduct);
        offer._noAdsPremiumItem = store.GetSharedItem(content::ui::kNoAdsPremiumProduct);
      });
    }
    MakeHost(std::move(list));
    Host().Services().Analytics().OnEvent.Subscribe([this](const Json& e) {
      if (e["type"] == "design") design.push_back(e["event"]);
    });
    Host().Start(index);
    StepFrames(1);
    // Drops the subscription of an earlier Make in the same test; left in place, after three calls
    // one purchase would count three times.
    IAPManager::OnAnyPurchase().Unsubscribe(m_Purchases);
    m_Purchases = IAPManager::OnAnyPurchase().Subscribe([this](const auto&) { ++purchases; });
    return *NoAdsManager::Instance();
  }
  int Stored(const char* key) { return Host().Store().GetInt(key, 0); }
  void TearDown() override {
    IAPManager::OnAnyPurchase().Unsubscribe(m_Purchases);  // process-wide: outlives this test
    HostFixture::TearDown();
  }
  static void Click(const engine::Ref<engine::Button>& button) { button->OnClick.Notify(); }

 private:
  engine::SubscriptionId m_Purchases = 0;
};

TEST_F(NoAdsFixture, EachOutcomeClosesThePopupAndSetsOnlyItsKeys) {
  // A premium purchase sets both keys, a standard one only bg_no_ads. A refusal leaves both at 0
  // and sends no design event.
  const struct {
    const char* what;
    bool premium, fails;
    int noAds, noAdsPremium;
    std::vector<std::string> events;
  } cases[] = {
      {"standard", false, false, 1, 0, {"NoAds:Standard"}},
      {"premium", true, false, 1, 1, {"NoAds:Premium"}},
      {"standard refused", false, true, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    design.clear();
    NoAdsManager& offer = c.fails ? Make<RefusingStore>(1) : Make(1);
    offer.Open();
    StepSeconds(0.5);
    Click(c.premium ? offer._premiumNoAdsButton : offer._noAdsButton);
    // IsOpen must turn false within the click itself, with no frame stepped. The canvas is checked
    // half a second later, 30 frames, once the closing has played out.
    EXPECT_FALSE(offer.IsOpen());
    StepSeconds(0.5);
    EXPECT_FALSE(offer._canvas->Object().ActiveSelf());
    EXPECT_EQ(Stored("bg_no_ads"), c.noAds);
    EXPECT_EQ(Stored("bg_no_ads_premium"), c.noAdsPremium);
    EXPECT_EQ(design, c.events);
  }
}

TEST_F(NoAdsFixture, InTheEntrySceneAPurchaseSetsTheKeyButSendsNoEvent) {
  NoAdsManager& offer = Make(0);
  offer.Open();
  Click(offer._noAdsButton);
  EXPECT_EQ(Stored("bg_no_ads"), 1);
  EXPECT_TRUE(design.empty());
}

// Opens twice in one frame and again two frames later. If each Open added its own listener to the
// button, a single click would buy three times.
TEST_F(NoAdsFixture, ManyOpensAndTwoTapsAreOnePurchase) {
  NoAdsManager& offer = Make(1);
  offer.Open();
  offer.Open();
  StepFrames(2);
  offer.Open();
  Click(offer._noAdsButton);
  Click(offer._noAdsButton);  // the second lands while it closes
  EXPECT_EQ(purchases, 1);
}

// With both offers on show the premium one sits off centre. After the standard purchase and half a
// second to close, the next Open must hide the standard offer and put the premium one at x = 0.
TEST_F(NoAdsFixture, OnceAdsAreRemovedOnlyThePremiumOfferShowsCentred) {
  NoAdsManager& offer = Make(1);
  offer.Open();
  EXPECT_TRUE(offer._noAds->Object().ActiveSelf());
  EXPECT_NE(offer._premiumNoAds->anchoredPosition.x, 0.f);
  EXPECT_EQ(offer._noAdsPriceLabel->text, "$2.99");
  Click(offer._noAdsButton);
  StepSeconds(0.5);
  offer.Open();
  EXPECT_FALSE(offer._noAds->Object().ActiveSelf());
  EXPECT_EQ(offer._premiumNoAds->anchoredPosition.x, 0.f);
}

// The game's own level: the badge opens the offer, and is gone once it is bought, for good.
TEST(NoAdsBadge, HidesOnceAdsAreBoughtAlsoAfterARestart) {
  testing_support::TempFolder folder;
  std::string error;
  content::GameSettings settings{engine::DefaultAssetsFolder(), "", ""};
  auto badge = [](engine::Host& host) {
    return host.Scenes().FindFirst<NoAdsBadge>()->Button.Get();
  };
  // Run 0 buys, run 1 only looks. Each host is destroyed at the end of its pass, before the next
  // opens the same folder, and the folder outlives both, so the second pass reads the key the
  // first one stored.
  for (int run = 0; run < 2; ++run) {
    std::optional<engine::BuildList> list = content::GameScenes(settings, error);
    ASSERT_TRUE(list) << error;
    engine::Host host({folder.Path(), std::move(*list)});
    ASSERT_TRUE(host.Start("Street1"));
    host.StepFrame(engine::ToMicroseconds(1.0 / 60));
    engine::Button* button = badge(host);
    ASSERT_TRUE(button);
    if (run == 0) {
      EXPECT_TRUE(button->Object().ActiveInHierarchy());
      button->OnClick.Notify();
      NoAdsManager* offer = NoAdsManager::Instance();
      ASSERT_TRUE(offer && offer->IsOpen());
      offer->_noAdsButton->OnClick.Notify();
      host.StepFrame(engine::ToMicroseconds(1.0 / 60));
    }
    // Checked in both runs: in run 0 the badge must be gone one frame after the purchase, in run 1
    // by the end of the first frame, from the stored key alone.
    EXPECT_FALSE(button->Object().ActiveInHierarchy()) << "run " << run;
    EXPECT_EQ(host.Store().GetInt("bg_no_ads", 0), 1);
  }
}

}  // namespace
