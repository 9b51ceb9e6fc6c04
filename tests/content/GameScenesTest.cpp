// The game's build list from its data assets, and the errors a bad asset gives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/GameScenes.h"
#include "content/levels/LevelDesigns.h"
#include "engine/host/Host.h"
#include "gameplay/hud/TaviGameView.h"
#include "support/TempFolder.h"

namespace {

using testing::HasSubstr;

// The variables text for rows whose fault lies in the pipeline: it has to load cleanly, and its
// LevelPipeline path has to match the one Load writes to.
const char* kVariables = R"({"TargetFrameRate": 60, "LevelPipeline": "levels/LevelPipeline.json"})";

std::string Pipeline(const std::string& looping, const std::string& extra = "") {
  return R"({"ReloadSameScene": false, "TutorialScenes": ["scenes/levels/Tutorial1.scene"],
             "LoopingScenes": )" +
         looping + extra + "}";
}

// Runs the real loader on two texts written to a folder of their own, so no row sees another's
// files. On failure the result is empty and error holds the message.
std::optional<engine::BuildList> Load(const std::string& variables, const std::string& pipeline,
                                      std::string& error) {
  testing_support::TempFolder assets;
  std::filesystem::create_directories(assets.Path() / "levels");
  assets.Write("levels/LevelingVariables.json", variables);
  assets.Write("levels/LevelPipeline.json", pipeline);
  content::GameSettings settings;
  settings.assetsFolder = assets.Path();
  return content::GameScenes(settings, error);
}

TEST(GameScenes, TheShippedAssetsMakeTheEntrySceneAndEveryLevel) {
  content::GameSettings settings;
  settings.assetsFolder = engine::DefaultAssetsFolder();
  std::string error;
  const auto list = content::GameScenes(settings, error);
  // Fatal, because the lines below dereference the list.
  ASSERT_TRUE(list) << error;
  EXPECT_EQ(list->Find(0)->path, content::kEntryScenePath);
  EXPECT_GE(list->Count(), 4);
}

TEST(GameScenes, ABadAssetNamesItsFileAndField) {
  struct Case {
    std::string variables;
    std::string pipeline;
    // Looked for anywhere in the message, so a row can leave out the start or stop before the JSON
    // parser's own wording.
    std::string expected;
  };
  // Several rows with a bad variables file also pass an empty looping list, itself an error, so
  // the variables fault must be reported even so. The nesting row opens 10,001 brackets and closes
  // one: the depth limit has to be what is reported, not the missing brackets.
  const Case cases[] = {
      {"{", Pipeline("[]"), "assets/levels/LevelingVariables.json: the file: is not valid JSON"},
      {R"({"TargetFrameRate": "fast", "LevelPipeline": "levels/LevelPipeline.json"})",
       Pipeline(R"(["scenes/levels/Street1.scene"])"),
       "assets/levels/LevelingVariables.json: TargetFrameRate: expected a whole number"},
      {R"({"TargetFrameRate": 60})", Pipeline("[]"),
       "assets/levels/LevelingVariables.json: LevelPipeline: is missing"},
      {kVariables, Pipeline(R"(["scenes/levels/Street1.scene", 7])"),
       "assets/levels/LevelPipeline.json: LoopingScenes[1]: expected a string"},
      {kVariables, Pipeline("[]"),
       "assets/levels/LevelPipeline.json: LoopingScenes: needs at least one scene"},
      {kVariables, Pipeline(R"(["scenes/levels/Nowhere.scene"])"),
       "assets/levels/LevelPipeline.json: LoopingScenes[0]: no scene scenes/levels/Nowhere.scene"},
      {kVariables, Pipeline(R"(["scenes/levels/Street1.scene"])", R"(, "BonusStep": 3)"),
       "assets/levels/LevelPipeline.json: BonusStep: unknown field"},
      // Numbers beyond a double and files nested without end are errors, not exceptions.
      {kVariables,
       Pipeline(R"(["scenes/levels/Street1.scene"])", R"(, "BonusSceneOccurenceStep": 1e400)"),
       "assets/levels/LevelPipeline.json: BonusSceneOccurenceStep: is not valid JSON (number "
       "overflow parsing '1e400' at line 2"},
      {R"({"TargetFrameRate": -1e400, "LevelPipeline": "levels/LevelPipeline.json"})",
       Pipeline("[]"), "assets/levels/LevelingVariables.json: TargetFrameRate: is not valid JSON"},
      {kVariables, Pipeline("[" + std::string(10'000, '[') + "]"),
       "assets/levels/LevelPipeline.json: LoopingScenes[0][0][0][0][0]...: is nested deeper than "
       "64 levels"},
      // The level lists hold level scenes: the entry scene would reload itself for ever.
      {kVariables, Pipeline(R"(["scenes/levels/Street1.scene", "scenes/Entry.scene"])"),
       "assets/levels/LevelPipeline.json: LoopingScenes[1]: the entry scene scenes/Entry.scene"},
      {kVariables,
       R"({"ReloadSameScene": false, "TutorialScenes": ["scenes/bonus/Bonus1.scene"],
           "LoopingScenes": ["scenes/levels/Street1.scene"]})",
       "assets/levels/LevelPipeline.json: TutorialScenes[0]: the bonus scene "
       "scenes/bonus/Bonus1.scene belongs in BonusScenes"},
      {kVariables,
       Pipeline(R"(["scenes/levels/Street1.scene"])", R"(, "BonusScenes": ["scenes/Entry.scene"])"),
       "assets/levels/LevelPipeline.json: BonusScenes[0]: the entry scene"},
      // The pipeline file stays inside the assets folder.
      {R"({"TargetFrameRate": 60, "LevelPipeline": "/etc/passwd"})", Pipeline("[]"),
       "assets/levels/LevelingVariables.json: LevelPipeline: \"/etc/passwd\" must be a relative "
       "path inside the assets folder"},
      {R"({"TargetFrameRate": 60, "LevelPipeline": "levels/../../x.json"})", Pipeline("[]"),
       "LevelPipeline: \"levels/../../x.json\" must be a relative path inside the assets folder"},
      // A pipeline that is not text is quoted as printable characters.
      {kVariables, "\x7f\x45\x4c\x46\x02", "LevelPipeline.json: the file: is not valid JSON"},
  };
  for (const Case& c : cases) {
    // Fresh for each row, so an earlier message cannot satisfy a later check.
    std::string error;
    EXPECT_FALSE(Load(c.variables, c.pipeline, error)) << c.expected;
    EXPECT_THAT(error, HasSubstr(c.expected));
    // Bytes from 0x80 up fail whether char is signed (negative, below 0x20) or not. The binary row
    // holds 0x7f and 0x02, one on each side of the range, so quoting it raw would fail here.
    for (const char ch : error)
      EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7f)) << error;
    // The nesting row needs this bound: its full path, at three characters a level, would run to
    // about 30,000.
    EXPECT_LT(error.size(), 1000u) << error;
  }
}

}  // namespace

namespace {

// What the levels promise together: each ends by waking the person, every kind of step is
// played somewhere, and both the car and the mirrored body appear, once together.
TEST(LevelDesigns, EveryLevelEndsWithTheWakeUpAndTogetherTheyUseEveryStep) {
  // Gathered over all the designs and checked after the loop, since no single level has to show
  // everything.
  std::set<content::StepKind> used;
  bool car = false, inverted = false, invertedCar = false;
  for (const content::LevelDesign& design : content::LevelDesigns()) {
    SCOPED_TRACE(design.path);
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(design.steps.empty());
    EXPECT_EQ(design.steps.back().kind, content::StepKind::WakeUp);
    for (const content::PlannedStep& step : design.steps) {
      used.insert(step.kind);
      // The instruction box grows 30 units a character from 264: it must fit the screen.
      EXPECT_LE(TaviGameView::BoxWidth(step.text.size()), 1080.f) << step.text;
    }
    // Finds the step at any position. The comparison below works both ways: a car level without a
    // door step fails, and so does a door step in a level without a car.
    const bool hasDoor = std::any_of(design.steps.begin(), design.steps.end(), [](const auto& s) {
      return s.kind == content::StepKind::CarDoor;
    });
    EXPECT_EQ(hasDoor, design.inCar) << "a car level opens its door first";
    car |= design.inCar;
    inverted |= design.inverted;
    // Kept apart from the other two flags, which a plain car level and a mirrored level without a
    // car could set between them.
    invertedCar |= design.inCar && design.inverted;
  }
  // The set drops repeats, so this counts different kinds, not steps. Using a further kind in a
  // level means raising the number.
  EXPECT_EQ(used.size(), 8u);
  EXPECT_TRUE(car && inverted && invertedCar);
}

}  // namespace
