// The renderer's list: drawing order across canvases and within one, what is left out, and the
// alpha and colour each item carries.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiDrawList.h"

namespace {

using engine::Image;
using engine::SceneObject;
using engine::UiDrawItem;
using engine::UiDrawList;

struct UiDrawListTest : ui_test::UiFixture {
  UiDrawList list;

  Image& MakeImage(const std::string& name, SceneObject* parent) {
    auto& image = MakeElement(name, parent, {100, 100}, {50, 50}).AddComponent<Image>();
    image.sprite = name;
    return image;
  }
  // Sprite names (or label texts) in drawing order, space-separated.
  std::string Order() {
    list.Collect(scenes, screen);
    std::string out;
    for (const UiDrawItem& item : list.Items()) {
      if (!out.empty()) out += ' ';
      out += item.kind == UiDrawItem::Kind::Image ? item.image->sprite : item.label->text;
    }
    return out;
  }
};

TEST_F(UiDrawListTest, HierarchyOrderWithinACanvasAndSortOrderAcrossThem) {
  SceneObject& top = MakeCanvas("Top", 5);
  SceneObject& bottom = MakeCanvas("Bottom", -5);
  MakeImage("a", canvas);
  Image& b = MakeImage("b", canvas);
  MakeImage("b1", &b.Object());
  MakeImage("c", canvas);
  MakeImage("top", &top);
  MakeImage("bottom", &bottom);
  auto& label = MakeElement("Caption", canvas, {0, 0}, {10, 10}).AddComponent<engine::Label>();
  label.text = "caption";
  EXPECT_EQ(Order(), "bottom a b b1 c caption top");

  // Moving an object moves its subtree in the order.
  b.Object().SetSiblingIndex(0);
  EXPECT_EQ(Order(), "bottom b b1 a c caption top");
  top.GetComponent<engine::Canvas>()->sortOrder = -10;
  EXPECT_EQ(Order(), "top bottom b b1 a c caption");
}

TEST_F(UiDrawListTest, HiddenThingsAreLeftOutAndGroupsSetTheAlpha) {
  MakeImage("shown", canvas).color = engine::Color{1.f, 0.f, 0.f, 0.5f};
  MakeImage("inactive", canvas).Object().SetActive(false);
  MakeImage("disabled", canvas).SetEnabled(false);
  MakeImage("faded", canvas).Object().AddComponent<engine::GroupAlpha>().alpha = 0.f;
  SceneObject& half = MakeElement("Half", canvas, {500, 500}, {100, 100});
  half.AddComponent<engine::GroupAlpha>().alpha = 0.5f;
  MakeImage("halved", &half);
  // No rectangle, no canvas: nothing to place it by.
  scene->CreateObject("Bare", canvas).AddComponent<Image>().sprite = "bare";
  MakeImage("orphan", nullptr).Object().SetParent(nullptr);
  SceneObject& offCanvas = MakeCanvas("Off");
  offCanvas.GetComponent<engine::Canvas>()->SetEnabled(false);
  MakeImage("off", &offCanvas);

  EXPECT_EQ(Order(), "shown halved");
  const UiDrawItem& shown = list.Items()[0];
  EXPECT_EQ(shown.color, (engine::Color{1.f, 0.f, 0.f, 0.5f}));
  EXPECT_FLOAT_EQ(shown.alpha, 1.f);
  EXPECT_EQ(shown.rect, (engine::Rect{75, 75, 50, 50}));
  EXPECT_FLOAT_EQ(list.Items()[1].alpha, 0.5f);

  // Collecting again reuses the list's memory.
  const UiDrawItem* before = list.Items().data();
  list.Collect(scenes, screen);
  EXPECT_EQ(list.Items().data(), before);
}

}  // namespace
