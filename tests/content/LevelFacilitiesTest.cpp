// The template's facilities in the game's own levels: the name tag over the person on the main
// menu, and the overview camera standing back on tall phones.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "content/GameScenes.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"
#include "support/HostFixture.h"
#include "utils/RandomName.h"

namespace {

using engine::SceneObject;

// Opens the game's real level scenes in a test host and checks what has been placed in them,
// through object lookups by name. Each test calls Open first, which builds the scene list from the
// default assets, makes a host with the wanted screen size, starts the scene and steps a few
// frames. Find then searches the active scene, so its pointers belong to the host that was opened
// last.
class LevelFacilitiesTest : public testing_support::HostFixture {
 protected:
  void Open(const char* scene, glm::ivec2 screen = {1080, 1920}) {
    content::GameSettings settings;
    settings.assetsFolder = engine::DefaultAssetsFolder();
    std::string error;
    auto list = content::GameScenes(settings, error);
    ASSERT_TRUE(list) << error;
    engine::HostOptions options;
    options.screenSize = screen;
    MakeHost(std::move(*list), std::move(options));
    ASSERT_TRUE(Host().Start(scene));
    StepFrames(3);
  }
  SceneObject* Find(const char* name) { return Host().Scenes().Active()->FindObject(name); }
};

TEST_F(LevelFacilitiesTest, TheMenuNamesThePersonOverTheirBodyClearOfItsButtons) {
  Open("scenes/levels/Tutorial1.scene");
  SceneObject* tag = Find("PersonTag");
  ASSERT_NE(tag, nullptr);
  const std::string name = tag->FindChild("Name")->GetComponent<engine::Label>()->text;
  const auto& names = RandomName::Instance().Strings();
  EXPECT_FALSE(name.empty());
  // The name is picked from a list, so the test can only ask that it is one of the entries, not
  // which one.
  EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
  EXPECT_TRUE(tag->FindChild("Flag")->GetComponent<engine::Image>()->sprite.starts_with("flags/"));

  // Over the hips, the middle of the body: its middle straight above their point on screen, on
  // the screen, and clear of the menu's side column.
  const glm::vec3 hips =
      engine::Camera::Main()->WorldToScreenPoint(Find("Hips")->GetTransform().Position());
  const engine::Rect r = tag->GetComponent<engine::LayoutRectangle>()->ScreenRect();
  EXPECT_NEAR(r.Center().x, hips.x, 1.f);
  // Screen y grows upwards here, so the tag's lower edge must lie higher than the hips.
  EXPECT_GT(r.y, hips.y);
  EXPECT_GE(r.x, 0.f);
  EXPECT_LE(r.x + r.width, 1080.f);
  for (const char* button : {"ShopButton", "GalleryButton", "SettingsButton", "NoAdsEntry"}) {
    const SceneObject* o = Find(button);
    ASSERT_NE(o, nullptr) << button;
    const engine::Rect b = o->GetComponent<engine::LayoutRectangle>()->ScreenRect();
    // Two rectangles are apart when one ends before the other begins on at least one axis.
    // Touching edges count as apart: a tag ending at x = 300 is clear of a button starting at 300.
    EXPECT_TRUE(r.x + r.width <= b.x || b.x + b.width <= r.x || r.y + r.height <= b.y ||
                b.y + b.height <= r.y)
        << "the tag covers " << button;
  }
  // It goes with the menu.
  EXPECT_TRUE(tag->IsChildOf(*Find("MainMenuView")));
}

TEST_F(LevelFacilitiesTest, APersonInACarHasNoTag) {
  Open("scenes/levels/Parking1.scene");
  EXPECT_EQ(Find("PersonTag"), nullptr);
}

TEST_F(LevelFacilitiesTest, TheOverviewStandsBackOnTallPhonesOnly) {
  Open("scenes/levels/Street1.scene");
  // Kept as a copy of the vector, because the next Open makes another host and scene.
  const glm::vec3 designed = Find("OverviewCamera")->GetTransform().Position();
  // 540 x 960 has the same 9:16 shape as the default 1080 x 1920, so the camera must stand at
  // exactly the same place.
  Open("scenes/levels/Street1.scene", {540, 960});
  EXPECT_EQ(Find("OverviewCamera")->GetTransform().Position(), designed);
  Open("scenes/levels/Street1.scene", {1080, 2400});
  const glm::vec3 tall = Find("OverviewCamera")->GetTransform().Position();
  // Distances are taken from the point (0, 0.1, 0). The screen is 2400 / 1920 = 1.25 times as tall
  // for its width, and the camera must be more than 1.2 times as far: from 10 units away it would
  // have to go beyond 12.
  EXPECT_GT(glm::length(tall - glm::vec3(0.f, 0.1f, 0.f)),
            1.2f * glm::length(designed - glm::vec3(0.f, 0.1f, 0.f)));
}

}  // namespace
