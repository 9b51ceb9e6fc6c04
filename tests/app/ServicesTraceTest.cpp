// The services and sounds in a headless run's trace, and the product-analytics key kept out of
// everything the run leaves behind: the trace, the log and every file of the data folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "AppTest.h"
#include "app/HeadlessRunner.h"
#include "engine/anim/AudioSource.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

using Json = nlohmann::json;

namespace {

// Recognisable, and unlike anything else a run writes.
constexpr const char* kProductKey = "pk_test_Zq8WvX3mKf1Lr6Tb";

// At its first frame, uses every service the way the game does, mistakes included.
class ServiceCaller : public engine::Component {
 protected:
  // Everything here is stamped with frame 1, the frame the expected trace lines carry. The order
  // of the product calls matters, since the trace shows which of them took effect.
  void OnFirstFrame() override {
    engine::Services& services = engine::Host::Current().Services();
    engine::ProductAnalytics& product = services.ProductAnalytics();
    // Comes before Initialise, so it must leave no line: the expected product lines start with the
    // initialised one.
    product.Event("too_early");
    product.Initialise(kProductKey);
    // A repeated call adds nothing; just one initialised line is expected.
    product.Initialise(kProductKey);
    // The array under "nested" is expected to be dropped while the event itself is kept, with
    // "level" and "attempt" as its props.
    product.Event("level_start", {{"level", "Street1"}, {"attempt", 2}, {"nested", {1}}});
    services.Analytics().Progression(engine::ProgressionStatus::Start, "Street", "Level1");
    services.Analytics().Design("Shop:Opened", 2.5f);
    services.Haptics().Play(engine::HapticPattern::Success);
    auto* siren = GetComponent<engine::AudioSource>();
    // 0.8f widened to double is about 0.800000012, yet the test compares with the double 0.8, so
    // the trace has to carry the short decimal.
    siren->volume = 0.8f;
    siren->Play("siren");
  }
  void OnFrame() override {
    // A second haptic on a later frame shows that the stamp follows the clock. The run must last
    // at least 3 frames for it; RunCaller asks for 5.
    if (engine::Time().FrameCount() == 3) {
      engine::Host::Current().Services().Haptics().Play(engine::HapticPattern::LightImpact);
    }
  }
};

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ServicesTrace : public AppTest {
 protected:
  // Runs the app in this process instead of through a command line, so that the scene can be built
  // in code. Leaves the trace in m_Lines and the error output in m_Err, and returns the exit code.
  int RunCaller() {
    app::RunOptions options;
    options.dataDir = Folder().string();
    options.buildList.Add("scenes/test/Services.scene", [](engine::Scene& scene) {
      engine::SceneObject& caller = scene.CreateObject("Caller");
      // ServiceCaller looks this component up on its own object and uses the pointer directly, so
      // both must be on the same object.
      caller.AddComponent<engine::AudioSource>();
      caller.AddComponent<ServiceCaller>();
    });
    options.frames = 5;
    options.trace = Path("t.jsonl");
    std::ostringstream out;
    // The runner is a temporary, destroyed at the end of this statement and so before the trace is
    // read back. The options are moved from here, which is why the next line builds the path
    // again.
    const int code = app::HeadlessRunner(std::move(options), out, m_Err).Run();
    m_Lines = ReadTrace(Path("t.jsonl"));
    return code;
  }

  std::ostringstream m_Err;
  std::vector<Json> m_Lines;
};

TEST_F(ServicesTrace, AnalyticsProductHapticAndSoundLinesAreStamped) {
  ASSERT_EQ(RunCaller(), 0) << m_Err.str();
  // Takes each line by copy, checks its stamp and strips what the comparison doesn't need: "time",
  // and "kind", which OfKind has already selected on. "frame" stays and is compared.
  const auto fieldsOf = [](const std::vector<Json>& lines) {
    std::vector<Json> fields;
    for (Json line : lines) {
      EXPECT_TRUE(line["frame"].is_number_integer()) << line;
      EXPECT_TRUE(line["time"].is_number()) << line;
      line.erase("time");
      line.erase("kind");
      fields.push_back(line);
    }
    return fields;
  };

  // Whole vectors are compared, so a missing, extra or reordered line fails; the order of keys
  // inside an object doesn't matter.
  EXPECT_EQ(fieldsOf(OfKind(m_Lines, "analytics")),
            (std::vector<Json>{
                {{"frame", 1},
                 {"type", "progression"},
                 {"status", "Start"},
                 {"p1", "Street"},
                 {"p2", "Level1"}},
                {{"frame", 1}, {"type", "design"}, {"event", "Shop:Opened"}, {"value", 2.5}}}));
  EXPECT_EQ(fieldsOf(OfKind(m_Lines, "product")),
            (std::vector<Json>{{{"frame", 1}, {"initialised", true}},
                               {{"frame", 1},
                                {"event", "level_start"},
                                {"props", {{"level", "Street1"}, {"attempt", 2}}}}}));
  EXPECT_EQ(fieldsOf(OfKind(m_Lines, "haptic")),
            (std::vector<Json>{{{"frame", 1}, {"pattern", "success"}},
                               {{"frame", 3}, {"pattern", "light_impact"}}}));
  EXPECT_EQ(fieldsOf(OfKind(m_Lines, "sound")),
            (std::vector<Json>{{{"frame", 1}, {"name", "siren"}, {"volume", 0.8}}}));
}

TEST_F(ServicesTrace, ProductKeyIsInNoTraceLogOrFile) {
  // Has to exist before the run starts in order to collect the lines logged during it.
  engine::LogCapture log;
  ASSERT_EQ(RunCaller(), 0) << m_Err.str();

  // The run did write what the key could have leaked into.
  ASSERT_FALSE(log.Lines().empty());
  // Without these checks the search below could pass just because the services had written
  // nothing.
  ASSERT_TRUE(std::filesystem::exists(Folder() / "product_analytics.jsonl"));
  ASSERT_TRUE(std::filesystem::exists(Folder() / "analytics.jsonl"));

  for (const engine::LogLine& line : log.Lines())
    EXPECT_THAT(line.text, testing::Not(testing::HasSubstr(kProductKey)));
  EXPECT_THAT(m_Err.str(), testing::Not(testing::HasSubstr(kProductKey)));
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    EXPECT_THAT(ReadAll(entry.path()), testing::Not(testing::HasSubstr(kProductKey)))
        << entry.path();
  }
  EXPECT_GE(files, 3);  // the trace and the two analytics files at least
}

}  // namespace
