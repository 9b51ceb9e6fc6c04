/*
 * Ties three toggles to the saved player settings and shows or hides the panel through its group's
 * alpha. Creation hides the panel and subscribes to the toggles and the close button, and
 * destruction undoes those subscriptions. A change of a toggle runs its setter first and then
 * redraws the switch, while opening goes the other way, from the saved values to the toggles.
 */
#include "ui/SettingsView.h"

#include "core/PlayerSettings.h"

namespace {

// Alpha alone would leave an invisible panel taking clicks, so input is switched with it.
void ShowGroup(engine::GroupAlpha* group, bool shown) {
  if (!group) return;
  group->alpha = shown ? 1.f : 0.f;
  group->interactable = shown;
  group->blocksInput = shown;
}

}  // namespace

void SettingsView::OnCreate() {
  ShowGroup(m_ViewGroup.Get(), false);
  m_Open = false;
  Bind(Sound, &PlayerSettings::SetSoundOn, m_SwitchSubscriptions[0]);
  Bind(Music, &PlayerSettings::SetMusicOn, m_SwitchSubscriptions[1]);
  Bind(Vibration, &PlayerSettings::SetVibrationOn, m_SwitchSubscriptions[2]);
  if (engine::Button* close = CloseButton.Get())
    m_CloseSubscription = close->OnClick.Subscribe([this] { Close(); });
}

// The handler keeps a reference to `sw`, so pass only a switch that lives as long as the
// subscription, such as this view's own members.
void SettingsView::Bind(Switch& sw, void (*set)(bool), engine::SubscriptionId& subscription) {
  engine::Toggle* toggle = sw.toggle.Get();
  if (!toggle) return;
  subscription = toggle->OnValueChanged.Subscribe([this, &sw, set](bool on) {
    set(on);
    ShowValue(sw);
  });
}

void SettingsView::OnDestroyed() {
  if (engine::Button* close = CloseButton.Get()) close->OnClick.Unsubscribe(m_CloseSubscription);
  // Same order as the Bind calls in OnCreate: index i must pair each toggle with its own
  // subscription.
  Switch* switches[3] = {&Sound, &Music, &Vibration};
  for (std::size_t i = 0; i < 3; ++i) {
    if (engine::Toggle* toggle = switches[i]->toggle.Get())
      toggle->OnValueChanged.Unsubscribe(m_SwitchSubscriptions[i]);
  }
}

void SettingsView::Open() {
  // Set directly, not through SetIsOn: showing the saved value is not a choice to save again.
  const std::pair<Switch*, bool> values[] = {{&Sound, PlayerSettings::SoundOn()},
                                             {&Music, PlayerSettings::MusicOn()},
                                             {&Vibration, PlayerSettings::VibrationOn()}};
  for (const auto& [sw, on] : values) {
    if (engine::Toggle* toggle = sw->toggle.Get()) toggle->isOn = on;
    ShowValue(*sw);
  }
  ShowGroup(m_ViewGroup.Get(), true);
  m_Open = true;
}

void SettingsView::Close() {
  // Closing a closed panel does nothing, so OnClosed is raised once per opening.
  if (!m_Open) return;
  ShowGroup(m_ViewGroup.Get(), false);
  m_Open = false;
  OnClosed.Notify();
}

// Reads the toggle, not the store, so isOn must be set beforehand; a missing toggle draws as off.
void SettingsView::ShowValue(const Switch& sw) const {
  const engine::Toggle* toggle = sw.toggle.Get();
  const bool on = toggle && toggle->isOn;
  if (engine::Image* track = sw.track.Get()) track->color = on ? OnColor : OffColor;
  if (engine::LayoutRectangle* knob = sw.knob.Get())
    knob->anchoredPosition.x = on ? KnobTravel : -KnobTravel;
  if (engine::Label* state = sw.state.Get()) state->text = on ? "ON" : "OFF";
}
