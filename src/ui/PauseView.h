// The pause panel: the game stands still under it (time scale 0), the music is held down, and
// three buttons say what next. Shown and hidden at once, on no clock.
//
//   event                           while playing              while paused
//   pause button, window focus lost pause: time scale 0,      -
//                                   music ducked, panel shown
//   RESUME                          -                          time scale and music back, panel
//                                                              hidden: the level goes on where
//                                                              it was
//   SETTINGS                        -                          the settings panel over this one
//   RETRY                           -                          resume, then reload the level as
//                                                              the in-game retry button does
//
// Only a level being played (state GAME) pauses with the panel. Focus lost on another screen
// (the menu, a result view) only holds the game still until focus comes back.
#pragma once

#include "core/MonoSingleton.h"
#include "engine/event/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"

class SettingsView;

class PauseView : public MonoSingleton<PauseView> {
 public:
  engine::Ref<engine::GroupAlpha> m_ViewGroup;
  engine::Ref<engine::Button> ResumeButton;
  engine::Ref<engine::Button> SettingsButton;
  engine::Ref<engine::Button> RetryButton;
  engine::Ref<SettingsView> Settings;

  void Pause();
  void Resume();
  void Retry();
  bool IsPaused() const { return m_Paused; }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void OnFocusChanged(bool focused);
  // Time scale 0 and the music down, remembering the scale to go back to; and back.
  void Hold();
  void Release();

  bool m_Paused = false;  // the panel is up
  bool m_Held = false;    // the game stands still (the panel, or focus lost elsewhere)
  float m_TimeScaleBefore = 1.f;
  engine::SubscriptionId m_Subscriptions[3] = {};
  engine::SubscriptionId m_FocusSubscription = 0;
};
