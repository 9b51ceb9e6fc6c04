// The autoplayer's visit to the shop after a won level, through the game's own scenes: the
// cheapest coin item bought for its price and worn in the next level, its grid dragged when the
// cell is out of sight, and nothing bought with --offers decline.
#include <map>
#include <variant>

#include "app/AppTest.h"
#include "engine/store/PersistentStore.h"

namespace {

using Seed = std::map<std::string, std::variant<int, std::string>>;

class ShopVisit : public AppTest {
 protected:
  void SeedStore(const Seed& values) const {
    engine::PersistentStore store(Folder());
    for (const auto& [key, value] : values) {
      if (const int* number = std::get_if<int>(&value))
        store.SetInt(key, *number);
      else
        store.SetString(key, std::get<std::string>(value));
    }
    ASSERT_TRUE(store.Flush());
  }
  // Two won levels (the visit comes after the first) with a trace and the store dumped.
  CommandResult PlayTwoLevels(std::vector<std::string> flags = {}) const {
    std::vector<std::string> args{"--autoplay",   "--until", "level:2",
                                  "--dump-store", "--trace", Path("t.jsonl")};
    args.insert(args.end(), flags.begin(), flags.end());
    return RunGame(args, Scenes::Game);
  }
  // The balance each time it was stored, in order.
  std::vector<nlohmann::json> StoreSets() const {
    std::vector<nlohmann::json> sets;
    for (const nlohmann::json& line : OfKind(ReadTrace(Path("t.jsonl")), "store")) {
      if (line["op"] == "set") sets.push_back(line);
    }
    return sets;
  }
};

TEST_F(ShopVisit, TheCheapestCoinItemIsBoughtForItsPriceAndWornInTheNextLevel) {
  SeedStore({{"Currency", 140}});  // one win more affords the 150 sleeves
  const CommandResult r = PlayTwoLevels();
  ASSERT_EQ(r.code, 0) << r.err;
  const nlohmann::json store = nlohmann::json::parse(r.out);
  EXPECT_EQ(store.value("SleeveNavy_unlocked", 0), 1);
  EXPECT_EQ(store.value("ball_selected", ""), "SleeveNavy");
  EXPECT_EQ(store.value("shop_buying_currency_cout", 0), 1);

  // The coins went down by the price, just before the item was owned; a level was loaded after.
  const std::vector<nlohmann::json> sets = StoreSets();
  const auto unlocked = std::find_if(sets.begin(), sets.end(), [](const nlohmann::json& s) {
    return s["key"] == "SleeveNavy_unlocked";
  });
  ASSERT_NE(unlocked, sets.end());
  std::vector<int> balances;
  for (auto it = sets.begin(); it != unlocked; ++it) {
    if ((*it)["key"] == "Currency") balances.push_back((*it)["value"].get<int>());
  }
  ASSERT_GE(balances.size(), 2u);
  EXPECT_EQ(balances[balances.size() - 2] - balances.back(), 150);
  const auto bought = OfKind(ReadTrace(Path("t.jsonl")), "analytics");
  EXPECT_TRUE(std::any_of(bought.begin(), bought.end(), [](const nlohmann::json& e) {
    return e.value("event", "") == "Shop:Buying:Currency:SleeveNavy";
  }));
}

TEST_F(ShopVisit, DecliningOffersBuysNothing) {
  SeedStore({{"Currency", 140}});
  const CommandResult r = PlayTwoLevels({"--offers", "decline"});
  ASSERT_EQ(r.code, 0) << r.err;
  const nlohmann::json store = nlohmann::json::parse(r.out);
  EXPECT_FALSE(store.contains("SleeveNavy_unlocked"));
  EXPECT_FALSE(store.contains("shop_buying_currency_cout"));
  EXPECT_FALSE(store.contains("shop_opened_count"));
  EXPECT_GE(store.value("Currency", 0), 150);
}

TEST_F(ShopVisit, ACellOutOfSightIsDraggedIntoViewBeforeItIsTapped) {
  // Everything cheaper is owned: the cheapest left is the 12500 gloves on the grid's third row.
  Seed seed{{"Currency", 20000}};
  for (const char* owned : {"SleeveNavy", "SleeveGreen", "GlovesMedic", "SleevePink", "ShirtRed",
                            "ShirtYellow", "ShirtGreen", "ShirtPurple"})
    seed[std::string(owned) + "_unlocked"] = 1;
  SeedStore(seed);
  const CommandResult r = PlayTwoLevels();
  ASSERT_EQ(r.code, 0) << r.err;
  const nlohmann::json store = nlohmann::json::parse(r.out);
  EXPECT_EQ(store.value("GlovesRescue_unlocked", 0), 1);
  EXPECT_EQ(store.value("ball_selected", ""), "GlovesRescue");
  // Between the shop's opening and the purchase the finger slid up the grid.
  const std::vector<nlohmann::json> lines = ReadTrace(Path("t.jsonl"));
  const auto opened = std::find_if(lines.begin(), lines.end(), [](const nlohmann::json& l) {
    return l["kind"] == "analytics" && l.value("event", "") == "Shop:Opened";
  });
  const auto paid = std::find_if(lines.begin(), lines.end(), [](const nlohmann::json& l) {
    return l["kind"] == "analytics" && l.value("event", "") == "Shop:Buying:Currency:GlovesRescue";
  });
  ASSERT_NE(opened, lines.end());
  ASSERT_NE(paid, lines.end());
  const long moves = std::count_if(opened, paid, [](const nlohmann::json& l) {
    return l["kind"] == "input" && l.value("action", "") == "move";
  });
  EXPECT_GT(moves, 2);
}

}  // namespace
