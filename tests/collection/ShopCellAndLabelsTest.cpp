// The cells' price texts, and which labels may name a thumbnail file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "collection/ItemCatalogue.h"
#include "collection/ShopCell.h"
#include "engine/host/Host.h"

namespace {

TEST(ShopCellTest, PricesAboveFourDigitsShowInThousands) {
  // Thousands are cut off, not rounded: 12500 gives 12K and 999999 gives 999K.
  const std::pair<int, const char*> cases[] = {{0, "0"},       {150, "150"},   {9999, "9999"},
                                               {10000, "10K"}, {12500, "12K"}, {999999, "999K"}};
  for (const auto& [price, text] : cases)
    EXPECT_EQ(ShopCell::PriceText(price), text) << price;
}

TEST(ItemLabelTest, LabelsThatWouldLeaveTheFolderAreRefused) {
  // Besides separators and "..", a colon and a line break are refused as well. A dot or a space
  // within a name is fine, as the second list shows.
  for (const char* bad : {"", ".", "..", "../Sleeve", "a/../b", "/etc/passwd", "Sleeve/Red",
                          "Sleeve\\Red", "C:Sleeve", "Sleeve\nRed"}) {
    EXPECT_FALSE(LabelFileNameProblem(bad).empty()) << bad;
  }
  for (const char* good : {"SleeveNavy", "Shirt Red", "gloves-2", "a.b"})
    EXPECT_EQ(LabelFileNameProblem(good), "") << good;
}

TEST(ItemCatalogueTest, TheShippedItemsLoadAndABadLabelIsNamed) {
  std::string error;
  const auto shipped = LoadItemCatalogue(engine::DefaultAssetsFolder(), kItemCatalogueFile, error);
  ASSERT_TRUE(shipped) << error;
  // A lower bound, so adding items does not break the test.
  EXPECT_GE(shipped->galleryObjects.size(), 12u);

  // The process id keeps test runs side by side out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("items-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "items");
  {
    // The inner block closes the file, so its text is on disk before it is loaded.
    std::ofstream file(folder / "items" / "Items.json");
    file << R"({"items": [{"label": "../Escape", "itemType": "ball", "galleryCategory": "hands"},
                          {"label": "P", "itemType": "ball", "galleryCategory": "hands",
                           "buyingType": "IAP"}]})";
  }
  EXPECT_FALSE(LoadItemCatalogue(folder, kItemCatalogueFile, error));
  EXPECT_NE(error.find("items[0].label: \"../Escape\" contains \"..\""), std::string::npos)
      << error;
  // Both items are named after a single load, so the check goes on past the first bad one.
  EXPECT_NE(error.find("items[1].iapitem"), std::string::npos) << error;
  std::filesystem::remove_all(folder);
}

}  // namespace
