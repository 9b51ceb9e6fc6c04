// The items' pictures on the sprite sheet: the newest file of each label is found beside the
// assets, put on the sheets made afterwards, and an item without one keeps its shape.
#include <gtest/gtest.h>

#include <fstream>

#include "content/ui/ItemPictures.h"
#include "content/ui/ShopScreen.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteSheet.h"
#include "support/TempFolder.h"

namespace {

// Writes small one-colour PNGs into a temporary folder laid out like the game's own, then follows
// them from file to sheet. The test first asks for the newest file of a label, then loads the
// items, whose thumbnails must name sprites made from those files. Only then does it draw a sprite
// sheet and read one texel back. The order matters: the files must be on disk before the items are
// read, and the items read before the sheet is made.
void WritePicture(const std::filesystem::path& file, std::array<std::uint8_t, 4> colour) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < 8 * 8; ++i)
    rgba.insert(rgba.end(), colour.begin(), colour.end());
  ASSERT_TRUE(engine::WritePng(file, {8, 8}, rgba));
}

TEST(ItemPictures, TheNewestPictureOfEachLabelGoesOnTheSheet) {
  testing_support::TempFolder root;
  const std::filesystem::path assets = root.Path() / "assets";
  std::filesystem::create_directories(assets / "items");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before anything reads it.
  std::ofstream(assets / "items/Items.json") << R"({"items": [
      {"label": "PicturedSleeve", "itemType": "ball", "galleryCategory": "hands"},
      {"label": "PicturedSleeveLong", "itemType": "ball", "galleryCategory": "hands", "price": 5},
      {"label": "PlainShirt", "itemType": "shirt", "galleryCategory": "shirts"}]})";
  const std::filesystem::path pictures = content::ItemThumbnailsFolder(assets);
  EXPECT_EQ(pictures, root.Path() / "ItemsThumbnails");
  std::filesystem::create_directories(pictures);
  WritePicture(pictures / "PicturedSleeve_10-00-00-000.png", {0, 0, 255, 255});
  WritePicture(pictures / "PicturedSleeve_11-00-00-000.png", {255, 0, 0, 255});
  // The two files are written moments apart, so their times could be nearly equal. Putting this
  // one an hour back makes the red 11-00 file the newest by time as well as by name.
  std::filesystem::last_write_time(
      pictures / "PicturedSleeve_10-00-00-000.png",
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  // Another label that starts the same, and a stray file, are not its pictures.
  WritePicture(pictures / "PicturedSleeveLong_12-00-00-000.png", {0, 255, 0, 255});
  std::ofstream(pictures / "PicturedSleeve_notes.txt") << "x";
  EXPECT_EQ(content::NewestThumbnail(pictures, "PicturedSleeve").filename(),
            "PicturedSleeve_11-00-00-000.png");
  // A label without a picture and a folder that does not exist both give an empty path, not an
  // error.
  EXPECT_EQ(content::NewestThumbnail(pictures, "PlainShirt"), std::filesystem::path());
  EXPECT_EQ(content::NewestThumbnail(root.Path() / "nowhere", "PlainShirt"),
            std::filesystem::path());

  std::string error;
  const auto items = content::GameItems(assets, error);
  ASSERT_TRUE(items) << error;
  EXPECT_EQ(items->galleryObjects[0]->thumbnail, "item_PicturedSleeve");
  EXPECT_EQ(items->galleryObjects[0]->thumbnailTint, engine::Color::White());
  EXPECT_EQ(items->galleryObjects[1]->thumbnail, "item_PicturedSleeveLong");
  EXPECT_EQ(items->galleryObjects[2]->thumbnail, "heart");  // no picture: the shape of its kind

  const engine::SpriteSheet sheet;
  ASSERT_TRUE(engine::SpriteSheet::Known("item_PicturedSleeve"));
  // The sprite's own middle (0.5, 0.5) is mapped to a fraction of the sheet, and the side length
  // turns that into texels.
  const glm::vec2 middle = sheet.Find("item_PicturedSleeve").ToSheet({0.5f, 0.5f}) *
                           static_cast<float>(engine::SpriteSheet::kSide);
  const std::vector<std::uint8_t> pixels = sheet.DrawAll();
  // Rows follow each other with four bytes per texel, so column 10 of row 2 starts at byte (2 *
  // kSide + 10) * 4.
  const std::uint8_t* texel =
      &pixels[(static_cast<std::size_t>(middle.y) * engine::SpriteSheet::kSide +
               static_cast<std::size_t>(middle.x)) *
              4];
  EXPECT_EQ(std::vector<std::uint8_t>(texel, texel + 4),
            (std::vector<std::uint8_t>{255, 0, 0, 255}));
}

}  // namespace
