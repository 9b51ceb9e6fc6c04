// The input script: what it refuses, and when each action reaches the game. Timing is checked
// from both sides: the trace's input lines (what was pushed, stamped before the frame) and a probe
// component that logs what the game's input state shows during the frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "AppTest.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

using testing::HasSubstr;
using Json = nlohmann::json;

namespace {

struct BadScript {
  std::string json;
  std::string named;  // what the reason must mention besides the file
};

void PrintTo(const BadScript& c, std::ostream* os) {
  *os << c.json;
}

class BadInputScript : public AppTest, public testing::WithParamInterface<BadScript> {};

TEST_P(BadInputScript, ExitTwoNamingTheEntry) {
  const std::string script = WriteFile("script.json", GetParam().json);
  const CommandResult run = RunGame({"--frames", "10", "--input", script});
  EXPECT_EQ(run.code, 2);
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_THAT(run.err, HasSubstr("script.json"));
  EXPECT_THAT(run.err, HasSubstr(GetParam().named));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, BadInputScript,
    testing::Values(
        BadScript{R"([{"t": 0, "down": [1, 2]},)", "not valid JSON"},
        BadScript{R"({"t": 0, "down": [1, 2]})", "array"}, BadScript{"[1]", "entry 0"},
        BadScript{R"([{"down": [1, 2]}])", "entry 0: missing \"t\""},
        BadScript{R"([{"t": -1, "down": [1, 2]}])", "entry 0: \"t\" must not be negative"},
        BadScript{R"([{"t": "1", "down": [1, 2]}])", "entry 0: \"t\" must be a number"},
        BadScript{R"([{"t": true, "down": [1, 2]}])", "entry 0: \"t\" must be a number"},
        BadScript{R"([{"t": 1e300, "down": [1, 2]}])", "entry 0: \"t\" is too large"},
        BadScript{R"([{"t": 1, "key": "A"}, {"t": 2, "key": "B"}, {"t": 1.5, "key": "C"}])",
                  "entry 2: \"t\" is earlier"},
        BadScript{R"([{"t": 0, "jump": true}])", "entry 0: unknown action \"jump\""},
        BadScript{R"([{"t": 0}])", "entry 0: no action"},
        BadScript{R"([{"t": 0, "down": [1, 2], "up": true}])", "entry 0: more than one action"},
        BadScript{R"([{"t": 0, "key": "A"}, {"t": 0, "tap": [1, 2], "key": "B"}])",
                  "entry 1: more than one action"},
        BadScript{R"([{"t": 0, "down": [1]}])", "entry 0: \"down\" must be a position"},
        BadScript{R"([{"t": 0, "move": [1, 2, 3]}])", "entry 0: \"move\" must be a position"},
        BadScript{R"([{"t": 0, "move": [1, "2"]}])", "entry 0: \"move\" must be a position"},
        BadScript{R"([{"t": 0, "down": {"x": 1, "y": 2}}])",
                  "entry 0: \"down\" must be a position"},
        BadScript{R"([{"t": 0, "tap": [1e39, 0]}])", "entry 0: \"tap\" must be a position"},
        BadScript{R"([{"t": 0, "tap": ""}])", "entry 0: \"tap\""},
        BadScript{R"([{"t": 0, "up": false}])", "entry 0: \"up\" must be true or a position"},
        BadScript{R"([{"t": 0, "key": ""}])", "entry 0: \"key\""},
        BadScript{R"([{"t": 0, "key": 65}])", "entry 0: \"key\""},
        BadScript{R"([{"t": 0, "key": "A"}, {"t": 1, "key": "Spcae"}])",
                  "entry 1: \"key\": unknown key \"Spcae\""},
        BadScript{R"([{"t": 0, "key": "a"}])", "unknown key \"a\""},
        BadScript{R"([{"t": 0, "key": "F2"}])", "unknown key \"F2\""}));

TEST_F(AppTest, AnOversizedScriptIsRefusedBeforeItIsParsed) {
  // Valid JSON up to the limit and past it: only the size can be what is refused.
  std::string json = "[" + std::string(app::InputScript::kMaxFileBytes, ' ') + "]";
  const std::string script = WriteFile("big.json", json);
  const CommandResult run = RunGame({"--frames", "10", "--input", script});
  EXPECT_EQ(run.code, 2);
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_THAT(run.err, HasSubstr("big.json: the script is larger than 16 MB"));

  // One byte under the limit is read and played.
  json.resize(app::InputScript::kMaxFileBytes - 1);
  json.back() = ']';
  const CommandResult fits = RunGame({"--frames", "10", "--input", WriteFile("fits.json", json)});
  EXPECT_EQ(fits.code, 0) << fits.err;
}

// Logs what the game sees of the pointer and the keys each frame, as "frame N: ..." lines.
class InputProbe : public engine::Component {
 protected:
  void OnFrame() override {
    const engine::InputState& input = engine::Input();
    const glm::vec2 p = input.PointerPosition();
    auto say = [](const std::string& what) {
      std::ostringstream line;
      line << "frame " << engine::Time().FrameCount() << ": " << what;
      engine::Log::Info(line.str());
    };
    std::ostringstream at;
    at << ' ' << static_cast<int>(p.x) << ',' << static_cast<int>(p.y);
    if (input.PointerPressedThisFrame()) say("pressed" + at.str());
    if (input.PointerReleasedThisFrame()) say("released" + at.str());
    for (const std::string key : {"A", "B"}) {
      if (input.KeyDownThisFrame(key)) say("key " + key);
    }
  }
};

// Logs the phase of touch 0 each frame it exists, as "frame N: touch PHASE".
class TouchProbe : public engine::Component {
 protected:
  void OnFrame() override {
    static const char* const kPhases[] = {"began", "moved", "stationary", "ended", "cancelled"};
    for (const engine::Touch& touch : engine::Input().Touches()) {
      std::ostringstream line;
      line << "frame " << engine::Time().FrameCount() << ": touch "
           << kPhases[static_cast<int>(touch.phase)];
      engine::Log::Info(line.str());
    }
  }
};

class ScriptTiming : public AppTest {
 protected:
  // A headless run of one scene with the probe and a "Button" object, at 0.1 s per frame.
  template <class TProbe = InputProbe>
  int RunProbe(const std::string& script, app::ScreenPositionResolver screenPosition = {}) {
    app::RunOptions options;
    options.dataDir = Folder().string();
    options.buildList.Add("scenes/test/Probe.scene", [](engine::Scene& scene) {
      scene.CreateObject("Probe").AddComponent<TProbe>();
      scene.CreateObject("Button");
    });
    options.frames = 20;
    options.dtSeconds = 0.1;
    options.inputScript = WriteFile("script.json", script);
    options.trace = Path("t.jsonl");
    if (screenPosition) options.screenPosition = std::move(screenPosition);
    std::ostringstream out;
    const int code = app::HeadlessRunner(std::move(options), out, m_Err).Run();
    m_Lines = ReadTrace(Path("t.jsonl"));
    return code;
  }

  // "frame: action x,y" for each input line, with the frame it was stamped with.
  std::vector<std::string> Pushed() const {
    std::vector<std::string> pushed;
    for (const Json& line : OfKind(m_Lines, "input")) {
      std::ostringstream text;
      text << line["frame"].get<int>() << ": " << line["action"].get<std::string>();
      if (line.contains("position")) {
        text << ' ' << line["position"][0].get<int>() << ',' << line["position"][1].get<int>();
      }
      if (line.contains("key")) text << ' ' << line["key"].get<std::string>();
      EXPECT_EQ(line["source"], "script");
      pushed.push_back(text.str());
    }
    return pushed;
  }

  std::vector<std::string> Seen() const {
    std::vector<std::string> seen;
    for (const Json& line : OfKind(m_Lines, "log"))
      seen.push_back(line["text"]);
    return seen;
  }

  std::ostringstream m_Err;
  std::vector<Json> m_Lines;
};

TEST_F(ScriptTiming, EachActionLandsInTheFirstFrameStartingAtOrAfterItsTime) {
  // Frame k starts at 0.1 * (k - 1) s. An action pushed before frame k is stamped k - 1.
  ASSERT_EQ(RunProbe(R"([
      {"t": 0, "down": [10, 20]},
      {"t": 0.25, "move": [30, 40]},
      {"t": 0.5, "up": true},
      {"t": 0.5, "key": "A"},
      {"t": 1.0, "tap": [5, 6]},
      {"t": 1.0, "key": "B"},
      {"t": 1.05, "down": [7, 8]},
      {"t": 1.2, "up": [9, 9]},
      {"t": 5.0, "key": "A"}])"),
            0)
      << m_Err.str();
  EXPECT_THAT(Pushed(), testing::ElementsAre("0: down 10,20", "3: move 30,40", "5: up 30,40",
                                             "5: key A", "10: down 5,6", "10: key B",
                                             // the tap's release comes first in the next frame
                                             "11: up 5,6", "11: down 7,8", "12: up 9,9"));
  EXPECT_THAT(Seen(), testing::ElementsAre("frame 1: pressed 10,20", "frame 6: released 30,40",
                                           "frame 6: key A", "frame 11: pressed 5,6",
                                           "frame 11: key B", "frame 12: pressed 7,8",
                                           "frame 12: released 7,8", "frame 13: released 9,9"));
}

TEST_F(ScriptTiming, AScriptedPressIsTouchZeroWithItsPhasesFrameByFrame) {
  ASSERT_EQ(RunProbe<TouchProbe>(R"([
      {"t": 0.1, "down": [10, 20]},
      {"t": 0.3, "move": [30, 40]},
      {"t": 0.6, "up": true}])"),
            0)
      << m_Err.str();
  // Frames run at 0.1 s: frame k starts at 0.1 * (k - 1), the first frame has its first frame
  // callback before any per-frame one, so the probe speaks from frame 2 on.
  EXPECT_EQ(Seen(),
            (std::vector<std::string>{"frame 2: touch began", "frame 3: touch stationary",
                                      "frame 4: touch moved", "frame 5: touch stationary",
                                      "frame 6: touch stationary", "frame 7: touch ended"}));
}

TEST_F(ScriptTiming, TapOnAnObjectGoesThroughTheScreenPositionResolver) {
  auto resolver = [](const engine::SceneObject& object) -> std::optional<glm::vec2> {
    if (object.Name() == "Button") return glm::vec2{70.f, 80.f};
    return std::nullopt;
  };
  ASSERT_EQ(RunProbe(R"([{"t": 0.3, "tap": "Button"}])", resolver), 0) << m_Err.str();
  EXPECT_THAT(Pushed(), testing::ElementsAre("3: down 70,80", "4: up 70,80"));
  EXPECT_THAT(Seen(), testing::ElementsAre("frame 4: pressed 70,80", "frame 5: released 70,80"));
}

TEST_F(ScriptTiming, TapOnAnObjectThatCannotBeTappedStopsTheRun) {
  const struct {
    std::string object;
    std::string reason;
  } cases[] = {
      {"Ghost", "entry 1: tap on \"Ghost\": no active object has that name"},
      // Until the cameras place objects on screen, no object can be tapped by name.
      {"Button", "entry 1: tap on \"Button\": the object has no screen position"},
  };
  for (const auto& c : cases) {
    m_Err.str("");
    const std::string script =
        R"([{"t": 0, "key": "A"}, {"t": 0.5, "tap": ")" + c.object + R"("}, {"t": 1, "key": "B"}])";
    EXPECT_EQ(RunProbe(script), 2);
    EXPECT_EQ(m_Err.str(), "firstaid run: input script " + c.reason + "\n");
    // Stopped before the frame the tap was due in; the trace up to there is whole.
    EXPECT_THAT(Pushed(), testing::ElementsAre("0: key A"));
    EXPECT_THAT(Seen(), testing::ElementsAre("frame 1: key A"));
  }
}

}  // namespace
