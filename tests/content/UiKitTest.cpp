// The screen-building helpers where they choose for the caller: the panel a button gets, and a
// gauge whose fill starts empty and rises inside its frame.
#include <gtest/gtest.h>

#include "content/ui/UiKit.h"
#include "support/HostFixture.h"

namespace {

using content::ui::MakeButton;
using content::ui::MakeCanvas;
using content::ui::MakeGauge;

class UiKit : public testing_support::HostFixture {
 protected:
  engine::SceneObject* canvas = nullptr;
  engine::Button* wide = nullptr;
  engine::Button* square = nullptr;
  engine::Image* fill = nullptr;

  void SetUp() override {
    engine::BuildList list;
    list.Add("scenes/test/Ui.scene", [this](engine::Scene& s) {
      canvas = &MakeCanvas(s, "Canvas");
      wide = &MakeButton(*canvas, "Continue", "CONTINUE", {0.5f, 0.25f}, {}, {560, 170},
                         engine::Color::White());
      square = &MakeButton(*canvas, "Retry", "RETRY", {0.9f, 0.9f}, {}, {180, 150},
                           engine::Color::White());
      fill = &MakeGauge(*canvas, "Gauge", {0.1f, 0.5f}, {}, {120, 480}, engine::Color::White(),
                        engine::Color::White());
    });
    MakeHost(std::move(list)).Start(0);
  }
};

TEST_F(UiKit, WideButtonsGetTheWidePanel) {
  EXPECT_EQ(wide->Object().GetComponent<engine::Image>()->sprite, "rounded_button");
  EXPECT_EQ(square->Object().GetComponent<engine::Image>()->sprite, "rounded_panel");
}

TEST_F(UiKit, AGaugeFillsFromTheBottomInsideItsFrame) {
  const engine::Image* frame = fill->Object().Parent()->GetComponent<engine::Image>();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->sprite, "gauge_frame");
  EXPECT_FLOAT_EQ(frame->spriteAspect, 0.5f);
  const engine::Rect outer = frame->VisiblePart().rect;
  EXPECT_EQ(fill->VisiblePart().rect.height, 0.f);  // starts empty
  fill->fillAmount = 0.5f;
  const engine::Rect half = fill->VisiblePart().rect;
  EXPECT_GT(half.x, outer.x);  // inside the rim on both sides
  EXPECT_LT(half.x + half.width, outer.x + outer.width);
  EXPECT_GT(half.y, outer.y);
  EXPECT_NEAR(half.y + half.height, outer.y + 0.5f * outer.height, 1.f);  // level with the middle
}

}  // namespace
