// Remote configuration: which file it comes from, what makes it never ready, and that it is
// ready from the first frame on and not before.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace services_test {
namespace {

struct Source {
  const char* name;
  std::optional<std::string> dataFile;    // none: absent
  std::optional<std::string> assetsFile;  // none: absent
  bool ready;
  std::string lvl1;  // GetRemoteValue("banned_lvl1", "default") once ready (or not)
  std::vector<std::string> warnings;  // what each warning mentions, in order
};

void PrintTo(const Source& s, std::ostream* os) {
  *os << s.name;
}

class RemoteConfigSource : public testing::TestWithParam<Source> {};

TEST_P(RemoteConfigSource, ReadsTheDataFolderThenTheShippedFile) {
  const Source& c = GetParam();
  ScratchFolder data;
  ScratchFolder assets;
  if (c.dataFile) data.Write("remote_config.json", *c.dataFile);
  if (c.assetsFile) assets.Write("remote_config.json", *c.assetsFile);

  engine::LogCapture log;
  engine::HostOptions options;
  options.dataFolder = data.Path();
  options.assetsFolder = assets.Path();
  engine::Host host(std::move(options));
  engine::Analytics& analytics = host.Services().Analytics();
  EXPECT_FALSE(analytics.IsRemoteConfigReady());
  EXPECT_EQ(analytics.GetRemoteValue("banned_lvl1", "default"), "default");

  host.StepFrame(engine::ToMicroseconds(0.1));
  EXPECT_EQ(analytics.IsRemoteConfigReady(), c.ready);
  EXPECT_EQ(analytics.GetRemoteValue("banned_lvl1", "default"), c.lvl1);
  EXPECT_EQ(analytics.GetRemoteValue("no_such_key", "default"), "default");
  host.StepFrame(engine::ToMicroseconds(0.1));
  EXPECT_EQ(analytics.IsRemoteConfigReady(), c.ready);

  ASSERT_EQ(log.Lines().size(), c.warnings.size());
  for (std::size_t i = 0; i < c.warnings.size(); ++i) {
    const engine::LogLine& line = log.Lines()[i];
    EXPECT_EQ(line.level, engine::LogLevel::Warning);
    const std::string file = (i == 0 && c.dataFile ? data : assets).Path().string();
    EXPECT_NE(line.text.find(file), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(c.warnings[i]), std::string::npos) << line.text;
  }
}

const std::string kShipped = R"({"banned_lvl1": "None", "banned_lvl2": "None"})";

INSTANTIATE_TEST_SUITE_P(
    Files, RemoteConfigSource,
    testing::Values(
        Source{"data folder first", R"({"banned_lvl1": "Street2"})", kShipped, true, "Street2", {}},
        Source{"shipped when none was fetched", std::nullopt, kShipped, true, "None", {}},
        Source{"shipped when the fetched one is bad",
               "{\"banned_lvl1\": ",
               kShipped,
               true,
               "None",
               {"not valid JSON"}},
        Source{"shipped when the fetched one is no object",
               R"(["Street2"])",
               kShipped,
               true,
               "None",
               {"not a JSON object"}},
        Source{"values that are not strings read as JSON",
               R"({"banned_lvl1": 3, "x": [true]})",
               kShipped,
               true,
               "3",
               {}},
        Source{"never ready without either",
               std::nullopt,
               std::nullopt,
               false,
               "default",
               {"does not exist"}},
        Source{"never ready when both are bad",
               "",
               "[1, 2",
               false,
               "default",
               {"not valid JSON", "not valid JSON"}}),
    [](const testing::TestParamInfo<Source>& param) {
      std::string name = param.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// Records what the remote configuration looked like at its creation and its first frame.
class ReadyProbe : public engine::Component {
 public:
  std::vector<bool>* seen = nullptr;

 protected:
  void OnCreate() override { Record(); }
  void OnFirstFrame() override { Record(); }

 private:
  void Record() {
    seen->push_back(engine::Host::Current().Services().Analytics().IsRemoteConfigReady());
  }
};

TEST(RemoteConfig, ShippedValuesAreReadyForTheFirstFrameAndNotForTheScenesCreation) {
  std::vector<bool> seen;
  engine::HostOptions options;  // memory only, the project's assets folder
  options.buildList.Add("scenes/test/Probe.scene", [&](engine::Scene& scene) {
    scene.CreateObject("Probe").AddComponent<ReadyProbe>().seen = &seen;
  });
  engine::Host host(std::move(options));
  ASSERT_TRUE(host.Start(0));
  host.StepFrame(engine::ToMicroseconds(0.1));
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_EQ(host.Services().Analytics().GetRemoteValue("banned_lvl1", ""), "None");
  EXPECT_EQ(host.Services().Analytics().GetRemoteValue("banned_lvl2", ""), "None");
}

}  // namespace
}  // namespace services_test
