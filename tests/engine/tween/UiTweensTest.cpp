// The UI tweens move the component fields they name, and only those, and belong to their
// component.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"

namespace tween_test {
namespace {

using engine::Color;
using engine::Ease;

// Eight one-second tweens on seven components of one object run together, checked after five steps
// and again after ten. The paired images, labels and rectangles show that a tween moves the
// component it was given and not its twin of the same type.
TEST_F(TweenTest, UiTweensDriveTheirFieldsHalfWayAndToTheEnd) {
  engine::SceneObject& panel = scenes.Active()->CreateObject("Panel");
  auto& group = panel.AddComponent<engine::GroupAlpha>();
  auto& image = panel.AddComponent<engine::Image>();
  auto& bar = panel.AddComponent<engine::Image>();
  auto& label = panel.AddComponent<engine::Label>();
  auto& caption = panel.AddComponent<engine::Label>();
  auto& rect = panel.AddComponent<engine::LayoutRectangle>();
  auto& box = panel.AddComponent<engine::LayoutRectangle>();
  group.alpha = 1.f;
  image.color = Color::Black();
  bar.color = {1, 0, 0, 1};
  bar.fillAmount = 0.f;
  label.color = Color::White();
  caption.color = {0, 1, 0, 1};
  rect.anchoredPosition = {0, 0};
  box.size = {100, 100};

  // The starting values are already in the fields here, and each tween runs from them to the value
  // given. Two of the tweens share bar, one on its alpha and one on its fill, and must not disturb
  // each other.
  const engine::Tween made[] = {
      engine::FadeGroupAlpha(tweens, group, 0.f, 1.f),
      engine::ImageColorTo(tweens, image, {1, 1, 1, 0}, 1.f),
      engine::ImageAlphaTo(tweens, bar, 0.f, 1.f),
      engine::ImageFillTo(tweens, bar, 1.f, 1.f),
      engine::LabelColorTo(tweens, label, Color::Black().WithAlpha(0.f), 1.f),
      engine::LabelAlphaTo(tweens, caption, 0.5f, 1.f),
      engine::AnchoredPositionTo(tweens, rect, {200, -100}, 1.f),
      engine::SizeTo(tweens, box, {300, 50}, 1.f),
  };
  // Linear makes five steps of ten the plain midpoint: caption's alpha goes from 1 to 0.5 and so
  // reads 0.75, box's height from 100 to 50 and so reads 75.
  for (engine::Tween tween : made)
    tween.SetEase(Ease::Linear);

  StepFrames(5);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);
  EXPECT_NEAR(image.color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(image.color.a, 0.5f, 1e-5f);
  EXPECT_NEAR(bar.color.a, 0.5f, 1e-5f);
  EXPECT_NEAR(bar.fillAmount, 0.5f, 1e-5f);
  EXPECT_NEAR(label.color.g, 0.5f, 1e-5f);
  EXPECT_NEAR(caption.color.a, 0.75f, 1e-5f);
  EXPECT_NEAR(rect.anchoredPosition.x, 100.f, 1e-3f);
  EXPECT_NEAR(box.size.y, 75.f, 1e-3f);
  // The alpha tweens leave the tint to whoever else sets it meanwhile.
  bar.color.g = 0.25f;
  caption.color.r = 0.5f;

  StepFrames(5);
  EXPECT_EQ(group.alpha, 0.f);
  EXPECT_EQ(image.color, (Color{1, 1, 1, 0}));
  // Red is the starting 1, green the 0.25 written half way, alpha the tween's end value. A tween
  // that wrote back a whole colour would have undone the green.
  EXPECT_EQ(bar.color, (Color{1, 0.25f, 0, 0}));
  EXPECT_EQ(bar.fillAmount, 1.f);
  EXPECT_EQ(label.color, (Color{0, 0, 0, 0}));
  EXPECT_EQ(caption.color, (Color{0.5f, 1, 0, 0.5f}));
  EXPECT_EQ(rect.anchoredPosition, glm::vec2(200, -100));
  EXPECT_EQ(box.size, glm::vec2(300, 50));
}

TEST_F(TweenTest, UiTweensBelongToTheirComponent) {
  engine::SceneObject& panel = scenes.Active()->CreateObject("Panel");
  auto& image = panel.AddComponent<engine::Image>();
  engine::ImageAlphaTo(tweens, image, 0.f, 1.f);
  engine::ImageFillTo(tweens, image, 0.f, 1.f);
  EXPECT_EQ(tweens.Kill(panel), 0);  // the object is not their target
  // Both tweens are found through the image although their handles were dropped, and they land on
  // their end values with no frame stepped.
  EXPECT_EQ(tweens.Complete(image), 2);
  EXPECT_EQ(image.color.a, 0.f);
  EXPECT_EQ(image.fillAmount, 0.f);
}

}  // namespace
}  // namespace tween_test
