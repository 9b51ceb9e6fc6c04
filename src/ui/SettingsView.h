// The settings panel: three switches and a close button, over the screen that opened it (the main
// menu, the pause panel). It shows and hides at once, on no clock, so that it works while the game
// is paused at time scale 0.
//
//   switch      on (the default)                 off
//   SOUND       "sound_on" 1, effects heard      "sound_on" 0, effects muted
//   MUSIC       "music_on" 1, music heard        "music_on" 0, music muted
//   VIBRATION   "vibration_on" 1, rumble         "vibration_on" 0, no rumble
//
// A click on a switch takes effect at once and is saved; opening the panel shows what is saved.
// Muted sounds and vibrations are still traced (with "muted"), so the game plays the same.
#pragma once

#include "core/MonoSingleton.h"
#include "engine/event/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

class SettingsView : public MonoSingleton<SettingsView> {
 public:
  // One switch's parts: the toggle, its track (tinted by the value), the knob that slides to the
  // track's right end when on and its left end when off, and the "ON" / "OFF" text.
  struct Switch {
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Image> track;
    engine::Ref<engine::LayoutRectangle> knob;
    engine::Ref<engine::Label> state;
  };

  engine::Ref<engine::GroupAlpha> m_ViewGroup;
  Switch Sound;
  Switch Music;
  Switch Vibration;
  engine::Ref<engine::Button> CloseButton;
  engine::Color OnColor = engine::Color::FromBytes(67, 176, 71);
  engine::Color OffColor = engine::Color::FromBytes(150, 154, 164);
  float KnobTravel = 55.f;  // layout units from the track's middle to the knob's either end

  // Raised when the panel closes (the pause panel comes back into view).
  engine::Event<> OnClosed;

  void Open();
  void Close();
  bool IsOpen() const { return m_Open; }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void Bind(Switch& sw, void (*set)(bool), engine::SubscriptionId& subscription);
  void ShowValue(const Switch& sw) const;

  bool m_Open = false;
  engine::SubscriptionId m_CloseSubscription = 0;
  engine::SubscriptionId m_SwitchSubscriptions[3] = {};
};
