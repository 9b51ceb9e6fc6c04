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

// One row of the table: the two files a host finds at its start, and what its analytics must
// answer from the first frame on. An absent file differs from an empty one, which exists but is
// not valid JSON.
struct Source {
  const char* name;
  std::optional<std::string> dataFile;    // none: absent
  std::optional<std::string> assetsFile;  // none: absent
  bool ready;
  std::string lvl1;  // GetRemoteValue("banned_lvl1", "default") once ready (or not)
  // The count must match exactly, so an empty list means that nothing at all is logged.
  std::vector<std::string> warnings;  // what each warning mentions, in order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Source.
// Without it a failing case would be printed as the raw bytes of the struct.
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

  // Started before the host is built, so warnings from reading the files are caught whether they
  // come during construction or in a frame.
  engine::LogCapture log;
  engine::HostOptions options;
  options.dataFolder = data.Path();
  options.assetsFolder = assets.Path();
  engine::Host host(std::move(options));
  engine::Analytics& analytics = host.Services().Analytics();
  EXPECT_FALSE(analytics.IsRemoteConfigReady());
  // Until the first frame a lookup gives the caller's default, even when a usable file is there.
  EXPECT_EQ(analytics.GetRemoteValue("banned_lvl1", "default"), "default");

  host.StepFrame(engine::ToMicroseconds(0.1));
  EXPECT_EQ(analytics.IsRemoteConfigReady(), c.ready);
  EXPECT_EQ(analytics.GetRemoteValue("banned_lvl1", "default"), c.lvl1);
  // A key that the file lacks gives the default as well, so getting a default does not show that
  // the configuration isn't ready.
  EXPECT_EQ(analytics.GetRemoteValue("no_such_key", "default"), "default");
  // A second frame must change nothing: a configuration that failed stays not ready, and the count
  // below also shows that its warnings are not repeated.
  host.StepFrame(engine::ToMicroseconds(0.1));
  EXPECT_EQ(analytics.IsRemoteConfigReady(), c.ready);

  // Stops on a mismatch, because the loop indexes both lists by the same number.
  ASSERT_EQ(log.Lines().size(), c.warnings.size());
  for (std::size_t i = 0; i < c.warnings.size(); ++i) {
    const engine::LogLine& line = log.Lines()[i];
    EXPECT_EQ(line.level, engine::LogLevel::Warning);
    // The data folder is tried first, so the first warning names it if the case has a file there.
    // In the row where both are bad, warning 0 names the data folder and warning 1 the assets
    // folder. With no data file the only warning names the assets folder, as a missing fetched
    // file is not reported.
    const std::string file = (i == 0 && c.dataFile ? data : assets).Path().string();
    EXPECT_NE(line.text.find(file), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(c.warnings[i]), std::string::npos) << line.text;
  }
}

// The fetched files above all use other values for banned_lvl1, so reading "None" shows that the
// shipped file was used.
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
      // GoogleTest allows only letters, digits and underscores in these names, and they must
      // differ from each other: "data folder first" becomes data_folder_first. The cast is needed
      // because isalnum is undefined for negative char values.
      std::string name = param.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// A fetched file that cannot be used would fail the same way at every start: it is refused in
// one warning, renamed out of the way, and the shipped values are used instead.
TEST(RemoteConfig, AHostileFetchedFileIsRefusedInOneLineAndMovedAside) {
  struct Case {
    std::string text;
    std::string warning;
  };
  // Each text fails for a reason of its own. The padded one is valid JSON, since only spaces
  // follow the object, so size alone rules it out. 1e400 is well-formed but beyond the largest
  // double, about 1.8e308. The last has a control byte and a byte that is not UTF-8, to see what
  // reaches the log.
  const Case cases[] = {
      // About 100 KB of nested arrays: turning it back into text would recurse once per level.
      {"{\"banned_lvl1\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}",
       "banned_lvl1[0][0][0][0][0]...: is nested deeper than 16 levels"},
      {"{\"banned_lvl1\": \"Street2\"}" + std::string(300'000, ' '), "is larger than 262144 bytes"},
      {"{\"banned_lvl1\": 1e400}", "banned_lvl1: is not valid JSON (number overflow"},
      {"{\"banned_lvl1\": \"\x01\xff", "is not valid JSON"},
  };
  for (const Case& c : cases) {
    ScratchFolder data;
    ScratchFolder assets;
    data.Write("remote_config.json", c.text);
    assets.Write("remote_config.json", kShipped);
    engine::LogCapture log;
    engine::HostOptions options;
    options.dataFolder = data.Path();
    options.assetsFolder = assets.Path();
    engine::Host host(std::move(options));
    host.StepFrame(engine::ToMicroseconds(0.1));
    EXPECT_EQ(host.Services().Analytics().GetRemoteValue("banned_lvl1", ""), "None");
    // Refusing the file and moving it aside share one line, and reading the shipped file adds
    // none.
    ASSERT_EQ(log.Lines().size(), 1u) << c.warning;
    const std::string& line = log.Lines()[0].text;
    EXPECT_NE(line.find(c.warning), std::string::npos) << line;
    EXPECT_NE(line.find("moved aside to remote_config.json.bad"), std::string::npos) << line;
    // The nested text is some 200,000 characters long, so the line can't quote it whole; the path
    // in it is cut after five levels.
    EXPECT_LT(line.size(), 400u) << line;
    // Only printable ASCII may reach the log. The byte 0xff fails this test whether char is
    // signed, where it is negative, or unsigned, where it is above 0x7f.
    for (const char ch : line)
      EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << line;
    EXPECT_FALSE(std::filesystem::exists(data / "remote_config.json"));
    // The file is renamed with its bytes unchanged, so it can still be examined.
    EXPECT_EQ(ReadText(data / "remote_config.json.bad"), c.text);
  }
}

// Records what the remote configuration looked like at its creation and its first frame.
class ReadyProbe : public engine::Component {
 public:
  // Set by the scene's builder after AddComponent returns and not owned. OnCreate must run later
  // than that, because Record uses the pointer unchecked.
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
  // The builder keeps a reference to seen, which is declared before the host and so outlives it.
  options.buildList.Add("scenes/test/Probe.scene", [&](engine::Scene& scene) {
    scene.CreateObject("Probe").AddComponent<ReadyProbe>().seen = &seen;
  });
  engine::Host host(std::move(options));
  ASSERT_TRUE(host.Start(0));
  host.StepFrame(engine::ToMicroseconds(0.1));
  // The first entry is from OnCreate and the second from OnFirstFrame: a component may read remote
  // values in its first frame but gets defaults while it is being created.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  // This depends on the project's own shipped file, so changing these two values there means
  // changing them here.
  EXPECT_EQ(host.Services().Analytics().GetRemoteValue("banned_lvl1", ""), "None");
  EXPECT_EQ(host.Services().Analytics().GetRemoteValue("banned_lvl2", ""), "None");
}

}  // namespace
}  // namespace services_test
