// One listener for every press on a scene's UI: buttons shown or hidden, toggles clicked but not
// set by code, one tap however many controls a press changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AudioEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRectangle.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/HostFixture.h"
#include "ui/ButtonSounds.h"

namespace {

// Puts two buttons and two grouped toggles on a canvas and presses them through the host's input.
// `taps` counts the kTapSound calls seen on AudioEvents::OnPlay, so the tests judge the listener
// by the sounds it asks for.
class ButtonSoundsTest : public testing_support::HostFixture {
 protected:
  ButtonSounds* listener = nullptr;
  engine::Toggle* first = nullptr;
  engine::Toggle* second = nullptr;
  engine::SceneObject* hidden = nullptr;
  int taps = 0;

  // At the 1080 x 1920 screen a canvas's reference units are pixels.
  static engine::SceneObject& Element(engine::Scene& s, engine::SceneObject& parent,
                                      const std::string& name, glm::vec2 centre) {
    engine::SceneObject& o = s.CreateObject(name, &parent);
    auto& r = o.AddComponent<engine::LayoutRectangle>();
    // Both anchors on the parent's zero corner turn anchoredPosition into a plain canvas
    // coordinate, so Tap can use the numbers given here: "First", centred on {200, 800}, spans x
    // 100 to 300 and y 750 to 850.
    r.anchorMin = r.anchorMax = glm::vec2{0.f};
    r.anchoredPosition = centre;
    r.size = {200.f, 100.f};
    o.AddComponent<engine::Image>();
    return o;
  }

  void SetUp() override {
    engine::BuildList list;
    list.Add("scenes/test/Ui.scene", [this](engine::Scene& s) {
      engine::SceneObject& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      Element(s, canvas, "Shown", {200.f, 200.f}).AddComponent<engine::Button>();
      // A panel not open yet: its button is heard once it shows.
      hidden = &Element(s, canvas, "Panel", {600.f, 200.f});
      hidden->AddComponent<engine::Button>();
      hidden->SetActive(false);
      auto& group = canvas.AddComponent<engine::ToggleGroup>();
      first = &Element(s, canvas, "First", {200.f, 800.f}).AddComponent<engine::Toggle>();
      second = &Element(s, canvas, "Second", {600.f, 800.f}).AddComponent<engine::Toggle>();
      // Sharing a group with `first` already on means that one click on `second` changes both
      // toggles, the case where a listener could sound twice.
      first->group = second->group = &group;
      first->isOn = true;
      engine::SceneObject& sounds = s.CreateObject("Sounds");
      listener = &sounds.AddComponent<ButtonSounds>();
      listener->Audio = &sounds.AddComponent<engine::AudioSource>();
    });
    MakeHost(std::move(list)).Start(0);
    m_Heard = engine::AudioEvents::OnPlay().Subscribe([this](const engine::SoundCall& call) {
      if (call.name == ButtonSounds::kTapSound) ++taps;
    });
    StepFrames(1);
  }
  void TearDown() override {
    // OnPlay is reached through a static call and does not belong to this fixture; a subscription
    // left behind would later write to a `taps` that no longer exists.
    engine::AudioEvents::OnPlay().Unsubscribe(m_Heard);
    HostFixture::TearDown();
  }

  void Tap(glm::vec2 p) {
    // Down and up go into separate frames, so the press and its release are each handled by a step
    // of their own.
    Host().Input().Push({engine::InputEvent::Type::PointerDown, p, ""});
    StepFrames(1);
    Host().Input().Push({engine::InputEvent::Type::PointerUp, p, ""});
    StepFrames(1);
  }

 private:
  engine::SubscriptionId m_Heard = 0;
};

// The count runs on through the test: 1, 2, 3, then still 3, since the last tap at y 1500 is far
// from the lowest and highest controls, whose edges lie at y 150 and 850.
TEST_F(ButtonSoundsTest, EveryPressOnAControlTapsOnce) {
  EXPECT_EQ(listener->ControlCount(), 4) << "two buttons, one of them hidden, two toggles";
  Tap({200.f, 200.f});
  EXPECT_EQ(taps, 1) << "a button";
  hidden->SetActive(true);
  Tap({600.f, 200.f});
  EXPECT_EQ(taps, 2) << "a button that was hidden at the start";
  Tap({600.f, 800.f});
  EXPECT_TRUE(second->isOn);
  EXPECT_FALSE(first->isOn);
  EXPECT_EQ(taps, 3) << "a toggle group's click changes two toggles: one tap";
  Tap({540.f, 1500.f});
  EXPECT_EQ(taps, 3) << "nothing under the press";
}

// Ends in the same toggle state as a click on `second` would, but through SetIsOn, so a listener
// that followed state changes instead of clicks would fail here.
TEST_F(ButtonSoundsTest, AToggleSetByCodeIsSilent) {
  first->SetIsOn(false);
  second->SetIsOn(true);
  StepFrames(1);
  EXPECT_EQ(taps, 0);
}

}  // namespace
