// Clicks through the pointer dispatcher: what stops a click (blocking targets drawn above,
// groups, interactable flags, a release elsewhere, a cancel) and what lets it through.
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Label.h"

namespace {

using engine::Button;
using engine::GroupAlpha;
using engine::Image;
using engine::Label;
using engine::SceneObject;

constexpr glm::vec2 kCentre{540.f, 960.f};

struct ButtonTest : ui_test::UiFixture {
  // A full-screen panel on `parent` with an image (a raycast target unless told).
  SceneObject& Panel(SceneObject& parent, bool raycastTarget = true) {
    SceneObject& o = MakeElement("Panel", &parent, kCentre, {1080.f, 1920.f});
    o.AddComponent<Image>().raycastTarget = raycastTarget;
    return o;
  }
};

struct ClickCase {
  const char* name;
  // Builds around the button under test, which sits at the centre of `root` (its canvas).
  std::function<void(SceneObject& root, Button& button)> setup;
  int clicks;
};

TEST_F(ButtonTest, WhatLetsATapThrough) {
  const ClickCase cases[] = {
      {"nothing above", [](SceneObject&, Button&) {}, 1},
      {"a blocking group's image above",
       [&](SceneObject& root, Button&) { Panel(root).AddComponent<GroupAlpha>(); }, 0},
      {"a group that does not block input above",
       [&](SceneObject& root, Button&) {
         Panel(root).AddComponent<GroupAlpha>().blocksInput = false;
       },
       1},
      {"a faded-out group above still blocks",
       [&](SceneObject& root, Button&) { Panel(root).AddComponent<GroupAlpha>().alpha = 0.f; }, 0},
      {"an image above that is no raycast target",
       [&](SceneObject& root, Button&) { Panel(root, false); }, 1},
      {"a label above that is a raycast target",
       [&](SceneObject& root, Button&) {
         Panel(root, false).AddComponent<Label>().raycastTarget = true;
       },
       0},
      {"a label above that is not",
       [&](SceneObject& root, Button&) { Panel(root, false).AddComponent<Label>(); }, 1},
      {"a blocking image drawn before the button",
       [&](SceneObject& root, Button& button) {
         Panel(root);
         button.Object().SetSiblingIndex(1);
       },
       1},
      {"a blocking image on an inactive object above",
       [&](SceneObject& root, Button&) { Panel(root).SetActive(false); }, 1},
      {"a non-interactable parent group",
       [&](SceneObject& root, Button&) { root.AddComponent<GroupAlpha>().interactable = false; },
       0},
      {"the button not interactable",
       [](SceneObject&, Button& button) { button.interactable = false; }, 0},
      {"the button disabled", [](SceneObject&, Button& button) { button.SetEnabled(false); }, 0},
      {"a non-interactable button on top",
       [&](SceneObject& root, Button&) { MakeButton("Top", kCentre, &root).interactable = false; },
       0},
      {"an icon inside the button takes the hit for it",
       [&](SceneObject&, Button& button) {
         MakeElement("Icon", &button.Object(), {100, 50}, {50, 50}).AddComponent<Image>();
       },
       1},
      {"a canvas sorted above with a blocking image",
       [&](SceneObject&, Button&) { Panel(MakeCanvas("Above", 1)); }, 0},
      {"a canvas sorted below, made later",
       [&](SceneObject&, Button&) { Panel(MakeCanvas("Below", -1)); }, 1},
      {"a canvas of equal order made later is above",
       [&](SceneObject&, Button&) { Panel(MakeCanvas("Later", 0)); }, 0},
  };
  for (const ClickCase& c : cases) {
    SceneObject& root = MakeCanvas("Case");
    Button& button = MakeButton("Button", kCentre, &root);
    c.setup(root, button);
    Tap(kCentre);
    EXPECT_EQ(Clicks(button), c.clicks) << c.name;
    // Out of the way of the next case: every canvas made for this one.
    for (SceneObject* o : scene->RootObjects()) {
      if (o != canvas) o->SetActive(false);
    }
  }
}

TEST_F(ButtonTest, PressAndReleaseMustBeOnTheSameButton) {
  Button& a = MakeButton("A", {300, 960});
  Button& b = MakeButton("B", {780, 960});
  Down({300, 960});
  Frame();
  EXPECT_TRUE(a.IsPressed());
  Move({780, 960});
  Frame();
  EXPECT_FALSE(a.IsPressed());  // held, but no longer over it
  Up({780, 960});
  Frame();
  EXPECT_EQ(Clicks(a), 0);
  EXPECT_EQ(Clicks(b), 0);

  // Wandering off and back before the release still clicks.
  Down({300, 960});
  Frame();
  Move({540, 300});
  Frame();
  Up({300, 960});
  Frame();
  EXPECT_EQ(Clicks(a), 1);
  EXPECT_EQ(Clicks(b), 0);
  EXPECT_FALSE(a.IsPressed());
}

TEST_F(ButtonTest, PressAndReleaseInOneFrameClicksOnce) {
  Button& a = MakeButton("A", kCentre);
  Down(kCentre);
  Up(kCentre);
  Frame();
  EXPECT_EQ(Clicks(a), 1);
  Frame();
  EXPECT_EQ(Clicks(a), 1);
}

TEST_F(ButtonTest, ACancelledTouchClicksNothing) {
  Button& a = MakeButton("A", kCentre);
  input.Push(engine::TouchEvent{engine::TouchEvent::Type::Down, 5, kCentre});
  Frame();
  input.Push(engine::TouchEvent{engine::TouchEvent::Type::Cancel, 5, kCentre});
  Frame();
  input.Push(engine::TouchEvent{engine::TouchEvent::Type::Up, 5, kCentre});
  Frame();
  EXPECT_EQ(Clicks(a), 0);
  EXPECT_FALSE(a.IsPressed());
}

TEST_F(ButtonTest, TurningTheGroupOffBetweenPressAndReleaseStopsTheClick) {
  auto& group = canvas->AddComponent<GroupAlpha>();
  Button& a = MakeButton("A", kCentre);
  Down(kCentre);
  Frame();
  group.interactable = false;
  Up(kCentre);
  Frame();
  EXPECT_EQ(Clicks(a), 0);
}

TEST_F(ButtonTest, PointerOverUiCoversTargetsAndPressesBegunOnThem) {
  MakeButton("A", kCentre);
  SceneObject& passThrough = MakeElement("Hint", nullptr, {540, 300}, {300, 100});
  passThrough.AddComponent<Image>();
  passThrough.AddComponent<GroupAlpha>().blocksInput = false;

  Move({100, 100});
  Frame();
  EXPECT_FALSE(events.PointerOverUi());
  Move({540, 300});
  Frame();
  EXPECT_FALSE(events.PointerOverUi());
  Move(kCentre);
  Frame();
  EXPECT_TRUE(events.PointerOverUi());

  // A press begun on the button stays "on the UI" until its release, wherever it goes.
  Down(kCentre);
  Frame();
  Move({100, 100});
  Frame();
  EXPECT_TRUE(events.PointerOverUi());
  Up({100, 100});
  Frame();
  EXPECT_TRUE(events.PointerOverUi());
  Frame();
  EXPECT_FALSE(events.PointerOverUi());

  // A press begun in the world stays in the world.
  Down({100, 100});
  Frame();
  EXPECT_FALSE(events.PointerOverUi());
}

}  // namespace

// Game code that reads raw touches leaves a press on a control alone, in every frame of it: the
// press, the hold and the release (one frame for a tap pressed and released together).
TEST_F(ButtonTest, APressOnAControlIsTheUisFromPressToRelease) {
  Button& button = MakeButton("Button", kCentre);
  SceneObject& picture = MakeElement("Picture", nullptr, {540.f, 300.f}, {200.f, 100.f});
  picture.AddComponent<Image>();

  Down(kCentre);
  Frame();
  EXPECT_TRUE(events.PressOnControl());
  Frame();
  EXPECT_TRUE(events.PressOnControl()) << "held";
  Up(kCentre);
  Frame();
  EXPECT_TRUE(events.PressOnControl()) << "the release's frame";
  Frame();
  EXPECT_FALSE(events.PressOnControl());

  Down(kCentre);
  Up(kCentre);
  Frame();
  EXPECT_TRUE(events.PressOnControl()) << "pressed and released in one frame";
  EXPECT_EQ(Clicks(button), 2);

  Down({540.f, 300.f});
  Frame();
  EXPECT_FALSE(events.PressOnControl()) << "an image is no control";
  Up({540.f, 300.f});
  Frame();

  button.interactable = false;
  Down(kCentre);
  Frame();
  EXPECT_FALSE(events.PressOnControl()) << "a button that takes no click";
}
