// Item thumbnails: the two-pass recovery of transparency, both capture methods on a small scene,
// the tool's choice of items, and `firstaid thumbnails` over the game's own items and a bad label.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <sstream>
#include <thread>

#include "app/ThumbnailsCommand.h"
#include "collection/CaptureScreenshot.h"
#include "collection/ItemCatalogue.h"
#include "collection/ItemsScreenshotsTaker.h"
#include "collection/TriggerCapture.h"
#include "engine/assets/AssetsFolder.h"
#include "engine/camera/Camera.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSettings.h"
#include "support/HostFixture.h"
#include "support/TempFolder.h"

namespace {

using Pixels = std::vector<std::uint8_t>;

// The answer is worked out on the first call and kept in the static, so one 8 by 8 probe serves
// every test that asks.
bool CanRender() {
  static const bool can = engine::OffscreenContext::Create({8, 8}) != nullptr;
  return can;
}

// Lists each entry whatever its extension, so a stray file would change the counts the tests
// compare. A folder that doesn't exist gives an empty list rather than an exception. The sort
// matters because directory iteration has no fixed order and one test picks files by index.
std::vector<std::filesystem::path> PngsIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

struct Picture {
  glm::ivec2 size{0, 0};
  Pixels rgba;
  // Rows lie one after another at four bytes a pixel. In a picture 96 wide, (48, 32) is pixel 32 *
  // 96 + 48 = 3120 and starts at byte 12480. Bounds aren't checked, so x and y must lie inside
  // size.
  const std::uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * size.x + x) * 4];
  }
  // Corners fully transparent, and something opaque in the middle third.
  bool Cutout() const {
    // The last entry, size - 1, takes one from both axes and so names the corner opposite the
    // origin.
    for (glm::ivec2 c : {glm::ivec2{0, 0}, {size.x - 1, 0}, {0, size.y - 1}, size - 1}) {
      if (At(c.x, c.y)[3] != 0) return false;
    }
    // The integer thirds of a 96 by 64 picture are columns 32 to 63 and rows 21 to 41. One pixel
    // with alpha 255 is enough.
    for (int y = size.y / 3; y < 2 * size.y / 3; ++y)
      for (int x = size.x / 3; x < 2 * size.x / 3; ++x)
        if (At(x, y)[3] == 255) return true;
    return false;
  }
};

// A failed read is recorded with EXPECT because ASSERT can't be used in a function that returns a
// value. The caller still gets a picture and has to cope with it.
Picture Read(const std::filesystem::path& file) {
  Picture picture;
  EXPECT_TRUE(engine::ReadPng(file, picture.size, picture.rgba)) << file;
  return picture;
}

TEST(CombineBlackAndWhite, RecoversColourAndAlphaFromTheTwoRenders) {
  struct Case {
    const char* what;
    std::array<std::uint8_t, 4> black, white, expected;
  };
  // Alpha is 255 less the gap between the two renders, and colour is the black render divided by
  // that alpha. For the half-covered red, green differs by 127, so alpha is 128, and red is 128 *
  // 255 / 128 = 255. A gap of 255 means alpha 0, where the expected colour is plain zero.
  const Case cases[] = {
      {"opaque: the same on both", {200, 40, 10, 255}, {200, 40, 10, 255}, {200, 40, 10, 255}},
      {"empty background", {0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 0}},
      {"half covered by red", {128, 0, 0, 255}, {255, 127, 127, 255}, {255, 0, 0, 128}},
      {"white on white, black on black", {0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Pixels black(c.black.begin(), c.black.end()), white(c.white.begin(), c.white.end());
    const Pixels got = CaptureScreenshot::CombineBlackAndWhite(black, white);
    EXPECT_EQ(got, Pixels(c.expected.begin(), c.expected.end())) << c.what;
  }
}

class CaptureTest : public testing_support::HostFixture {
 protected:
  // These refs are filled in while the host builds the scene, so they are usable only after SetUp
  // has started it.
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::SceneObject> parent;
  engine::Ref<ItemsScreenshotsTaker> taker;
  testing_support::TempFolder out;

  // A camera at -z looking at the origin; under "Items": "Box" (with a nested "Inner" box),
  // "Ball", and "Hidden" (inactive).
  void SetUp() override {
    engine::BuildList list;
    list.Add("scenes/Capture.scene", [this](engine::Scene& scene) {
      auto& settings = scene.CreateObject("Look").AddComponent<engine::RenderSettings>();
      // A strongly green sky against red items makes any background left in a picture easy to tell
      // from the item. The exact value is compared again after the captures.
      settings.lighting.skyColor = engine::Color::FromBytes(10, 200, 30);
      engine::SceneObject& eye = scene.CreateObject("Camera");
      eye.GetTransform().SetLocalPosition({0.f, 0.f, -3.f});
      camera = &eye.AddComponent<engine::Camera>();
      engine::SceneObject& items = scene.CreateObject("Items");
      parent = &items;
      // Creation order fixes the order of the children, and the tests rely on it: Box is 0, Ball 1
      // and Hidden 2.
      for (const char* name : {"Box", "Ball", "Hidden"}) {
        engine::SceneObject& item = scene.CreateObject(name, &items);
        item.AddComponent<engine::MeshRenderer>(std::string(name) == "Ball"
                                                    ? engine::PrimitiveShape::Sphere
                                                    : engine::PrimitiveShape::Box)
            .material.color = engine::Color::FromBytes(220, 60, 40);
        if (std::string(name) == "Hidden") item.SetActive(false);
      }
      // The front child is Box, the first one created. Inner has a renderer of its own but sits
      // one level too deep to count as an item.
      scene.CreateObject("Inner", items.Children().front())
          .AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box);
      engine::SceneObject& tool = scene.CreateObject("Tool");
      auto& capture = tool.AddComponent<TriggerCapture>();
      // Width and height differ, so a capture that swapped them would fail the size check.
      capture.SizeX = 96;
      capture.SizeY = 64;
      capture.folder = out.Path();
      auto& tools = tool.AddComponent<ItemsScreenshotsTaker>();
      tools.triggerCapture = &capture;
      tools.itemsParent = &items;
      taker = &tools;
    });
    MakeHost(std::move(list)).Start(0);
    StepFrames(1);
  }
};

TEST_F(CaptureTest, BothMethodsLeaveTheBackgroundClearAndPutTheCameraBack) {
  if (!CanRender()) GTEST_SKIP() << "no offscreen GL context here";
  // Set to a known value so the check after the loop can tell whether the captures put it back.
  camera->depth = 3.f;
  const CaptureScreenshot::SharedTarget shared;
  // Both methods run in turn on the same camera, so anything the two-pass capture left changed
  // would also reach the simple one.
  for (bool simple : {false, true}) {
    const std::filesystem::path file = out.Path() / (simple ? "simple.png" : "two-pass.png");
    const bool ok =
        simple ? CaptureScreenshot::SimpleCaptureTransparentScreenshot(*camera, 96, 64, file)
               : CaptureScreenshot::CaptureTransparentScreenshot(*camera, 96, 64, file);
    ASSERT_TRUE(ok) << file;
    const Picture picture = Read(file);
    ASSERT_EQ(picture.size, glm::ivec2(96, 64)) << file;
    EXPECT_TRUE(picture.Cutout()) << file;
    // The camera looks at the origin, where the box stands, so the centre pixel belongs to it. Its
    // red is 220 against 60 of green, while the sky has 10 against 200.
    const std::uint8_t* middle = picture.At(48, 32);
    EXPECT_GT(middle[0], middle[1]) << "the box's own red, not the sky's green: " << file;
  }
  EXPECT_EQ(camera->depth, 3.f);
  EXPECT_EQ(camera->screenSizeOverride, glm::ivec2(0, 0));
  const auto* settings = engine::RenderSettings::ForFrame(Host().Scenes());
  EXPECT_EQ(settings->lighting.skyColor, engine::Color::FromBytes(10, 200, 30));
}

TEST_F(CaptureTest, TheToolTakesTheActiveDirectChildrenEachUnderItsOwnName) {
  if (!CanRender()) GTEST_SKIP() << "no offscreen GL context here";
  std::vector<std::string> progress;
  // The count covers only what is captured: two, although Items has three children and Box a
  // nested one. Numbering starts at 1.
  taker->onCaptured = [&](const std::string& name, const std::filesystem::path&, std::size_t n,
                          std::size_t count) {
    progress.push_back(name + " " + std::to_string(n) + "/" + std::to_string(count));
  };
  ASSERT_TRUE(taker->TakeScreenshots());
  EXPECT_EQ(progress, (std::vector<std::string>{"Box 1/2", "Ball 2/2"}));
  // Sorting by name puts Ball before Box, the reverse of the capture order above.
  const std::vector<std::filesystem::path> files = PngsIn(out.Path() / "ItemsThumbnails");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].filename().string().rfind("Ball_", 0), 0u) << files[0];
  EXPECT_EQ(files[1].filename().string().rfind("Box_", 0), 0u) << files[1];
  for (const auto& file : files) {
    // After the item's name come the underscore and exactly 16 more characters, extension
    // included. For "Ball" that makes 4 + 17 = 21.
    EXPECT_EQ(file.filename().string().size(), file.filename().string().find('_') + 17) << file;
    EXPECT_TRUE(Read(file).Cutout()) << file;
  }
  // Shown again afterwards; the inactive one stays as it was.
  EXPECT_TRUE(parent->Children()[0]->ActiveSelf());
  EXPECT_TRUE(parent->Children()[1]->ActiveSelf());
  EXPECT_FALSE(parent->Children()[2]->ActiveSelf());

  // Running it again writes new files beside the earlier ones.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The short pause puts this run at a later time than the first. Four files in all show that the
  // first two weren't overwritten.
  ASSERT_TRUE(taker->TakeScreenshots());
  EXPECT_EQ(PngsIn(out.Path() / "ItemsThumbnails").size(), 4u);
}

TEST_F(CaptureTest, ANameThatWouldLeaveTheFolderIsRefused) {
  // No rendering check comes first, so the refusal has to work without a GL context. The
  // thumbnails folder mustn't even be created.
  EXPECT_FALSE(taker->triggerCapture->TakeNewScreenshot("../Escape"));
  EXPECT_FALSE(std::filesystem::exists(out.Path() / "ItemsThumbnails"));
  EXPECT_FALSE(std::filesystem::exists(out.Path() / "Escape"));
}

TEST(ThumbnailsCommand, WritesOneCutoutPerItemOfTheGame) {
  if (!CanRender()) GTEST_SKIP() << "no offscreen GL context here";
  testing_support::TempFolder out;
  std::string error;
  // The test loads the same catalogue as the command to learn which labels and how many files to
  // expect.
  const auto items = LoadItemCatalogue(engine::DefaultAssetsFolder(), kItemCatalogueFile, error);
  ASSERT_TRUE(items) << error;
  std::ostringstream said, complaints;
  ASSERT_EQ(
      app::RunThumbnails(out.Path().string(), engine::DefaultAssetsFolder(), said, complaints), 0)
      << complaints.str();
  const std::vector<std::filesystem::path> files = PngsIn(out.Path() / "ItemsThumbnails");
  ASSERT_EQ(files.size(), items->galleryObjects.size());
  for (const auto& item : items->galleryObjects) {
    // rfind from position 0 is a starts-with test. The underscore keeps a label from matching a
    // longer one that begins the same way.
    const auto file = std::find_if(files.begin(), files.end(), [&](const auto& f) {
      return f.filename().string().rfind(item->label + "_", 0) == 0;
    });
    ASSERT_NE(file, files.end()) << item->label;
    const Picture picture = Read(*file);
    EXPECT_EQ(picture.size, glm::ivec2(512, 512)) << *file;
    EXPECT_TRUE(picture.Cutout()) << *file;
  }
  const std::string lines = said.str();
  // One line of output per item, counted by its line ends.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'),
            static_cast<long>(items->galleryObjects.size()));
  EXPECT_NE(lines.find("thumbnail 1/" + std::to_string(files.size()) + ": "), std::string::npos);
}

TEST(ThumbnailsCommand, ALabelWithDotDotIsRefusedBeforeAnythingIsDrawn) {
  testing_support::TempFolder assets, out;
  std::filesystem::create_directories(assets.Path() / "items");
  assets.Write(
      "items/Items.json",
      R"({"items": [{"label": "../Escape", "itemType": "ball", "galleryCategory": "hands"}]})");
  std::ostringstream said, complaints;
  // A bad label gives exit code 2, and the message quotes it so the user can find it in the
  // catalogue. The output folder stays empty.
  EXPECT_EQ(app::RunThumbnails(out.Path().string(), assets.Path(), said, complaints), 2);
  EXPECT_NE(complaints.str().find("\"../Escape\""), std::string::npos) << complaints.str();
  EXPECT_TRUE(PngsIn(out.Path()).empty());
}

}  // namespace
