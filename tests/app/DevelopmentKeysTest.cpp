// `firstaid run` takes the development keys and the debug overlay's keys only with --dev: the same
// input script, pressing N (end the placement) and F1 (the overlay) in Tutorial3's placement, does
// nothing in a player's run.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "AppTest.h"
#include "app/CommandLine.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "gameplay/placement/DragRagdollRaycasterStep.h"

namespace {

constexpr const char* kLevel = "scenes/levels/Tutorial3.scene";

// Logs "placement ended" the frame the placement step stops, and "overlay shown" the frame the
// debug overlay shows.
class KeyProbe : public engine::Component {
 protected:
  void OnFrame() override {
    auto* step = engine::Host::Current().Scenes().FindFirst<DragRagdollRaycasterStep>();
    const bool placing = step && step->IsActive();
    if (m_Placing && !placing) engine::Log::Info("placement ended");
    m_Placing = placing;
    const bool shown = engine::Host::Current().Overlay().Visible();
    if (shown && !m_Shown) engine::Log::Info("overlay shown");
    m_Shown = shown;
  }

 private:
  bool m_Placing = false;
  bool m_Shown = false;
};

// The game's scenes, with the probe in the level.
std::optional<engine::BuildList> ProbedGameScenes(std::string& error) {
  std::optional<engine::BuildList> game = app::GameSceneSource(error);
  if (!game) return game;
  engine::BuildList probed;
  for (const engine::BuildList::Entry& entry : game->Entries()) {
    engine::SceneBuilder build = entry.builder;
    if (entry.path == kLevel) {
      build = [inner = entry.builder](engine::Scene& scene) {
        inner(scene);
        scene.CreateObject("KeyProbe").AddComponent<KeyProbe>();
      };
    }
    probed.Add(entry.path, std::move(build));
  }
  return probed;
}

class DevelopmentKeys : public AppTest {
 protected:
  // The probe's lines of a 4 s run that taps to play, then presses F1 and N in the placement.
  std::vector<std::string> Run(bool dev) {
    const std::string script =
        WriteFile("keys.json",
                  R"([{"t": 1, "tap": [540, 500]}, {"t": 2, "key": "F1"}, {"t": 3, "key": "N"}])");
    const std::string trace = Path("t.jsonl");
    std::vector<std::string> args = {"firstaid", "run",  "--data-dir", Folder().string(),
                                     "--scene",  kLevel, "--seconds",  "4",
                                     "--input",  script, "--trace",    trace};
    if (dev) args.push_back("--dev");
    std::vector<const char*> argv;
    for (const std::string& a : args)
      argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int code = app::RunCommandLine(int(argv.size()), argv.data(), out, err, ProbedGameScenes);
    EXPECT_EQ(code, 0) << err.str();
    std::vector<std::string> probed;
    for (const nlohmann::json& line : OfKind(ReadTrace(trace), "log")) {
      const std::string text = line["text"];
      if (text == "placement ended" || text == "overlay shown") probed.push_back(text);
    }
    return probed;
  }
};

TEST_F(DevelopmentKeys, APlayersRunIgnoresThemAndADevelopmentRunTakesThem) {
  EXPECT_EQ(Run(false), std::vector<std::string>{});
  EXPECT_EQ(Run(true), (std::vector<std::string>{"overlay shown", "placement ended"}));
}

}  // namespace
