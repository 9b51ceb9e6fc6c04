// Pausing a level as a player does: the pause button during the heart massage (the monitor stands
// still under the panel, and neither button press counts as a compression), the window losing
// focus, and the panel's retry. Tutorial1 is a heart massage from about 2 s to 12 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "app/InputFeed.h"
#include "app/InputScript.h"
#include "app/InputScriptPlayer.h"
#include "content/GameScenes.h"
#include "core/GlobalStateManager.h"
#include "engine/audio/SoundSettings.h"
#include "engine/host/Host.h"
#include "gameplay/heart/GraphCreator.h"
#include "ui/PauseView.h"
#include "ui/SettingsView.h"

namespace {

// Each test steps one in-process host frame by frame, and the times in the scripts and in
// PlayUntil are both read off its unscaled clock, which keeps running while a pause holds the time
// scale at 0. Before a frame the script and then the autoplayer put their touches into one shared
// feed, and the frame acts on them. The tests then check the scene's singletons, the sound
// settings and the haptics collected since the start.
constexpr double kFrame = 1.0 / 60.0;

// Tutorial1 in a host of its own, played by the autoplayer and an input script together, as
// `firstaid run --autoplay --input` plays it.
class PauseTest : public testing::Test {
 protected:
  // A constructor cannot use the ASSERT macros, which return from the function, so failures here
  // are EXPECTs and the building carries on.
  PauseTest() {
    content::GameSettings settings;
    settings.assetsFolder = engine::DefaultAssetsFolder();
    std::string error;
    std::optional<engine::BuildList> scenes = content::GameScenes(settings, error);
    EXPECT_TRUE(scenes) << error;
    engine::HostOptions options;
    if (scenes) options.buildList = std::move(*scenes);
    m_Host.emplace(std::move(options));
    // Subscribed before Start, so that haptics from the very first frame are counted too.
    m_Host->Services().Haptics().OnPlay.Subscribe(
        [this](engine::HapticPattern pattern) { m_Felt.push_back(pattern); });
    m_Feed.emplace(m_Host->Input());
    EXPECT_TRUE(m_Host->Start("scenes/levels/Tutorial1.scene"));
  }
  ~PauseTest() override {
    // The haptics callback writes to m_Felt, which as a later member would be destroyed before the
    // host; ending the host here keeps the list alive for as long as the callback can run.
    m_Host.reset();
    // Ducking is static state that would outlive the host and reach the next test.
    engine::SoundSettings::Reset();
  }

  // Replaces any earlier script. Its times count from the host's start, not from this call.
  void Script(const std::string& json) {
    std::string error;
    std::optional<std::vector<app::ScriptAction>> actions = app::InputScript::Parse(json, error);
    ASSERT_TRUE(actions) << error;
    m_Script.emplace(std::move(*actions), app::DefaultScreenPosition);
  }

  // Plays until `seconds` of unscaled time since the start, calling `each` after every frame.
  void PlayUntil(double seconds, const std::function<void()>& each = {}) {
    // The slack absorbs rounding to whole microseconds: a frame of 16666 us falls 0.67 us short of
    // now + kFrame, and without the slack a second frame would be played.
    while (m_Host->Time().UnscaledTime() < seconds - 1e-6) {
      if (m_Script) {
        const std::optional<std::string> error =
            m_Script->BeforeFrame(m_Host->Time().UnscaledTimeUs(), m_Host->Scenes(), *m_Feed);
        ASSERT_FALSE(error) << *error;
      }
      if (m_Autoplay) m_Player.BeforeFrame(m_Host->Scenes(), m_Host->Time(), *m_Feed);
      m_Host->StepFrame(engine::ToMicroseconds(kFrame));
      if (each) each();
    }
  }

  GameState State() const {
    const GlobalStateManager* state = GlobalStateManager::Instance();
    return state ? state->CurrentGameState() : GameState::MAIN_MENU;
  }

  // Gives up after 3600 frames, a minute of play, and stops at any state but GAME, a loss
  // included, so callers check the state afterwards.
  void PlayToTheEnd() {
    for (int i = 0; i < 60 * 60 && State() == GameState::GAME; ++i) {
      PlayUntil(m_Host->Time().UnscaledTime() + kFrame);
    }
  }

  int Felt(engine::HapticPattern pattern) const {
    return static_cast<int>(std::count(m_Felt.begin(), m_Felt.end(), pattern));
  }

  std::optional<engine::Host> m_Host;
  std::optional<app::InputFeed> m_Feed;
  std::optional<app::InputScriptPlayer> m_Script;
  app::Autoplayer m_Player;
  // Set to false, nobody taps to play and the level stays on its menu.
  bool m_Autoplay = true;
  std::vector<engine::HapticPattern> m_Felt;
};

// What the monitor shows: where its strip has scrolled to, the markers on it, the compressions.
struct Monitor {
  float scroll = 0.f;
  std::size_t markers = 0;
  int good = 0;
  // Compares the scroll exactly, so even a tiny drift under the pause shows.
  bool operator==(const Monitor&) const = default;
};

Monitor ReadMonitor() {
  const GraphCreator* graph = GraphCreator::Instance();
  if (!graph) return {};
  return {graph->CurrentScrollX(), graph->Taps().size(), graph->GoodCompressions()};
}

TEST_F(PauseTest, PausedFiveSecondsInTheHeartMassageTheMonitorStandsStillAndTheLevelIsWon) {
  PlayUntil(4.5);
  ASSERT_EQ(State(), GameState::GAME);
  const GraphCreator* graph = GraphCreator::Instance();
  ASSERT_TRUE(graph && graph->IsStarted());
  // Pressed just after a marker has left the hit window, a second before the next: taken for a
  // compression, the press on PAUSE would be a miss.
  bool wasInWindow = false;
  // Steps until the window was open on the previous frame and is closed on this one, which is the
  // moment a marker leaves it.
  while (!(wasInWindow && !graph->IsTapInWindow())) {
    wasInWindow = graph->IsTapInWindow();
    PlayUntil(m_Host->Time().UnscaledTime() + kFrame);
  }
  // The script can only be written now, as its times depend on the marker; 0.05 s puts the press
  // three frames ahead.
  const double at = m_Host->Time().UnscaledTime() + 0.05;
  Script(R"([{"t":)" + std::to_string(at) + R"(,"tap":"PauseButton"},{"t":)" +
         std::to_string(at + 5.1) + R"(,"tap":"ResumeButton"}])");
  PlayUntil(at + 0.1);
  ASSERT_TRUE(PauseView::Instance() && PauseView::Instance()->IsPaused());
  EXPECT_EQ(m_Host->Time().TimeScale(), 0.f);
  EXPECT_TRUE(engine::SoundSettings::MusicDucked());

  const Monitor paused = ReadMonitor();
  const std::size_t feltBefore = m_Felt.size();
  // Ends just as the RESUME tap falls due, so each frame compared is still a paused one.
  PlayUntil(at + 5.1, [&] {
    EXPECT_EQ(ReadMonitor(), paused) << "at " << m_Host->Time().UnscaledTime() << " s";
  });
  EXPECT_EQ(m_Felt.size(), feltBefore) << "no compression and no heartbeat while paused";

  PlayUntil(at + 5.4);
  EXPECT_FALSE(PauseView::Instance()->IsPaused());
  EXPECT_EQ(m_Host->Time().TimeScale(), 1.f);
  EXPECT_FALSE(engine::SoundSettings::MusicDucked());
  EXPECT_GT(ReadMonitor().scroll, paused.scroll) << "the monitor goes on where it was";

  PlayToTheEnd();
  EXPECT_EQ(State(), GameState::SUCCESS);
  EXPECT_EQ(Felt(engine::HapticPattern::LightImpact), 0)
      << "the presses on PAUSE and RESUME were taken for missed compressions";
}

TEST_F(PauseTest, LosingFocusPausesUntilResumeIsPressed) {
  Script(R"([{"t":9,"tap":"ResumeButton"}])");
  PlayUntil(5);
  ASSERT_EQ(State(), GameState::GAME);
  m_Host->SetFocused(false);
  PlayUntil(6);
  m_Host->SetFocused(true);
  const Monitor paused = ReadMonitor();
  // The autoplayer goes on running under the panel, so this also shows that it does not press
  // RESUME itself before the script does at 9 s.
  PlayUntil(8.9);
  EXPECT_TRUE(PauseView::Instance()->IsPaused()) << "focus back, the panel waits for RESUME";
  EXPECT_EQ(ReadMonitor(), paused);
  PlayToTheEnd();
  EXPECT_EQ(State(), GameState::SUCCESS);
}

TEST_F(PauseTest, LosingFocusOnTheMenuHoldsTheGameOnlyUntilFocusReturns) {
  m_Autoplay = false;
  PlayUntil(0.1);
  ASSERT_EQ(State(), GameState::MAIN_MENU);
  m_Host->SetFocused(false);
  PlayUntil(0.5);
  EXPECT_EQ(m_Host->Time().TimeScale(), 0.f);
  EXPECT_FALSE(PauseView::Instance()->IsPaused()) << "no pause panel over the menu";
  m_Host->SetFocused(true);
  // No frame is stepped in between: regaining focus must restore the time scale within the call.
  EXPECT_EQ(m_Host->Time().TimeScale(), 1.f);
  EXPECT_FALSE(engine::SoundSettings::MusicDucked());
}

TEST_F(PauseTest, SettingsOverThePauseAndRetryReloadsTheLevelRunning) {
  Script(R"([{"t":5,"tap":"PauseButton"},{"t":5.5,"tap":"PauseSettingsButton"},
             {"t":6,"tap":"SettingsCloseButton"},{"t":6.5,"tap":"PauseRetryButton"}])");
  // Falls between the settings opening at 5.5 s and closing at 6 s.
  PlayUntil(5.7);
  ASSERT_TRUE(SettingsView::Instance() && SettingsView::Instance()->IsOpen());
  EXPECT_TRUE(PauseView::Instance()->IsPaused());
  PlayUntil(6.3);
  EXPECT_FALSE(SettingsView::Instance()->IsOpen());
  EXPECT_TRUE(PauseView::Instance()->IsPaused()) << "closing the settings goes back to the pause";
  PlayUntil(6.6);
  ASSERT_NE(GraphCreator::Instance(), nullptr);
  // The massage was already running when PAUSE was pressed at 5 s, so a monitor not yet started
  // can only belong to a freshly loaded level.
  EXPECT_FALSE(GraphCreator::Instance()->IsStarted()) << "the level was reloaded";
  EXPECT_FALSE(PauseView::Instance()->IsPaused());
  EXPECT_EQ(m_Host->Time().TimeScale(), 1.f);
  EXPECT_FALSE(engine::SoundSettings::MusicDucked());
}

}  // namespace
