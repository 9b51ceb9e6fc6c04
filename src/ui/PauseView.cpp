/*
 * Freezes the game in two layers: Hold and Release stop and restore the clock and the music, while
 * Pause and Resume put the panel on top of that. Losing window focus takes the first layer or
 * both, depending on whether a level is being played. Both layers are guarded by a flag, so
 * repeated calls do nothing. OnCreate hides the panel and subscribes; OnDestroyed unsubscribes and
 * releases whatever is still held.
 */
#include "ui/PauseView.h"

#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "engine/audio/SoundSettings.h"
#include "engine/host/Host.h"
#include "ui/SettingsView.h"

namespace {

// The three settings move together so that a hidden panel cannot take presses meant for what lies
// under it.
void ShowGroup(engine::GroupAlpha* group, bool shown) {
  if (!group) return;
  group->alpha = shown ? 1.f : 0.f;
  group->interactable = shown;
  group->blocksInput = shown;
}

bool Playing() {
  const GlobalStateManager* state = GlobalStateManager::Instance();
  return state && state->CurrentGameState() == GameState::GAME;
}

}  // namespace

void PauseView::OnCreate() {
  ShowGroup(m_ViewGroup.Get(), false);
  // A null action marks the settings button, which calls another view instead of a method of this
  // one.
  const std::pair<engine::Button*, void (PauseView::*)()> buttons[] = {
      {ResumeButton.Get(), &PauseView::Resume},
      {SettingsButton.Get(), nullptr},
      {RetryButton.Get(), &PauseView::Retry}};
  for (std::size_t i = 0; i < 3; ++i) {
    engine::Button* button = buttons[i].first;
    if (!button) continue;
    if (const auto action = buttons[i].second) {
      // The id is stored under the button's index. OnDestroyed lists the buttons in the same
      // order, so both lists must change together.
      m_Subscriptions[i] = button->OnClick.Subscribe([this, action] { (this->*action)(); });
    } else {
      m_Subscriptions[i] = button->OnClick.Subscribe([this] {
        if (SettingsView* settings = Settings.Get()) settings->Open();
      });
    }
  }
  m_FocusSubscription = engine::Host::Current().OnFocusChanged.Subscribe(
      [this](bool focused) { OnFocusChanged(focused); });
}

void PauseView::OnDestroyed() {
  engine::Button* buttons[] = {ResumeButton.Get(), SettingsButton.Get(), RetryButton.Get()};
  for (std::size_t i = 0; i < 3; ++i) {
    if (buttons[i]) buttons[i]->OnClick.Unsubscribe(m_Subscriptions[i]);
  }
  engine::Host::Current().OnFocusChanged.Unsubscribe(m_FocusSubscription);
  // The time scale and the ducking outlive scenes: never leave the next one standing still.
  Release();
}

void PauseView::OnFocusChanged(bool focused) {
  if (!focused) {
    if (Playing()) {
      Pause();
    } else {
      Hold();
    }
  } else if (m_Held && !m_Paused) {
    Release();  // only a hold without the panel ends with the focus; the panel waits for RESUME
  }
}

void PauseView::Pause() {
  if (m_Paused || !Playing()) return;
  Hold();
  m_Paused = true;
  ShowGroup(m_ViewGroup.Get(), true);
}

void PauseView::Resume() {
  if (!m_Paused) return;
  if (SettingsView* settings = Settings.Get()) settings->Close();
  ShowGroup(m_ViewGroup.Get(), false);
  m_Paused = false;
  Release();
}

void PauseView::Retry() {
  if (!m_Paused) return;
  // Resuming first brings the clock and music back before the reload is requested.
  Resume();
  if (GameManager* game = GameManager::Instance()) game->ReloadScene(false);
}

void PauseView::Hold() {
  // A second hold would save the 0 set by the first as the scale to return to, and Release would
  // leave the game frozen.
  if (m_Held) return;
  engine::Clock& clock = engine::Host::Current().Time();
  m_TimeScaleBefore = clock.TimeScale();
  clock.SetTimeScale(0.f);
  engine::SoundSettings::SetMusicDucked(true);
  m_Held = true;
}

void PauseView::Release() {
  if (!m_Held) return;
  engine::Host::Current().Time().SetTimeScale(m_TimeScaleBefore);
  engine::SoundSettings::SetMusicDucked(false);
  m_Held = false;
}
