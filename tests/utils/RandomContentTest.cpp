// Random names, cities and flags from the resources, the per-thread generator and its shuffle, the
// per-level pools and the small maths and transform helpers, in one scene on the host's frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "content/ui/FlagArt.h"
#include "engine/log/Log.h"
#include "engine/render/WorldSprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/HostFixture.h"
#include "support/TempFolder.h"
#include "utils/ColorPool.h"
#include "utils/EnumerableExtensions.h"
#include "utils/Maths.h"
#include "utils/PropPool.h"
#include "utils/RandomCity.h"
#include "utils/RandomFlag.h"
#include "utils/RandomFlagSprite.h"
#include "utils/RandomName.h"
#include "utils/RandomNameText.h"
#include "utils/TransformExtensions.h"

namespace {

using Lines = std::vector<std::string>;

// SplitLines keeps whatever lies between newlines, so a text with n newlines gives n + 1 lines;
// even the empty text gives one empty line, never an empty list.
TEST(RandomResourcesStringTest, LinesSplitAtEachNewline) {
  struct Case {
    std::string text;
    Lines lines;
  };
  const std::vector<Case> cases = {
      {"Ann\nBob", {"Ann", "Bob"}},
      {"Ann\nBob\n", {"Ann", "Bob", ""}},  // a final newline gives an empty last line
      {"Ann\r\nBob", {"Ann\r", "Bob"}},    // the carriage return stays
      {"", {""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RandomName::SplitLines(c.text), c.lines) << c.text;
}

TEST(RandomResourcesStringTest, AFinalNewlineCanYieldTheEmptyName) {
  testing_support::TempFolder folder;
  folder.Write("namelist.txt", "Ann\nBob\n");
  TextResources::FolderScope scope(folder.Path());
  // RandomName is one shared instance that keeps its lines between calls, so the cache must be
  // dropped before the folder written above can take effect.
  RandomName::Instance().ClearCache();
  std::set<std::string> seen;
  // If the three lines are drawn about evenly, the chance that 200 draws miss one of them is
  // around 3 x (2/3)^200, small enough to ignore.
  for (int i = 0; i < 200; ++i)
    seen.insert(RandomName::Instance().Get());
  EXPECT_EQ(seen, (std::set<std::string>{"", "Ann", "Bob"}));
  // Forgets the temporary names, so that later tests using RandomName load from their own folder
  // again.
  RandomName::Instance().ClearCache();
}

TEST(RandomResourcesStringTest, AMissingResourceGivesEmptyWithAnErrorAndIsTriedAgain) {
  testing_support::TempFolder folder;
  TextResources::FolderScope scope(folder.Path());
  RandomCity::Instance().ClearCache();
  engine::LogCapture log;
  EXPECT_EQ(RandomCity::Instance().Get(), "");
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  folder.Write("cities.txt", "Lyon");
  // No ClearCache comes before this call: the failed load must not have been kept, or the new file
  // would go unseen. With a single line in it the draw is certain.
  EXPECT_EQ(RandomCity::Instance().Get(), "Lyon");
  RandomCity::Instance().ClearCache();
}

TEST(RandomResourcesStringTest, ResourceNamesNeverLeaveTheFolder) {
  // Load takes a bare name and adds the extension itself, as "namelist" for namelist.txt. A parent
  // path, a subfolder, an empty name and a name with a dot are each refused with one log line.
  for (const char* name : {"../namelist", "a/b", "", "x.txt"}) {
    engine::LogCapture log;
    EXPECT_FALSE(TextResources::Load(name)) << name;
    EXPECT_EQ(log.Lines().size(), 1u) << name;
  }
}

// Since SplitLines keeps empty lines and carriage returns, a final newline or Windows line endings
// in a shipped file would end up in the names a player can draw.
TEST(RandomResourcesStringTest, TheShippedNamesAndCitiesHaveNoEmptyLine) {
  for (const char* name : {"namelist", "cities"}) {
    const auto text = TextResources::Load(name);
    // ASSERT rather than EXPECT, because the text is dereferenced just below.
    ASSERT_TRUE(text) << name;
    const Lines lines = RandomName::SplitLines(*text);
    EXPECT_GE(lines.size(), 10u) << name;
    for (const std::string& line : lines) {
      EXPECT_FALSE(line.empty()) << name;
      EXPECT_EQ(line.find('\r'), std::string::npos) << name;
    }
  }
}

TEST(ShuffleTest, ShortListsAreLeftAloneAndDrawNothing) {
  for (std::vector<int> list : {std::vector<int>{}, std::vector<int>{7}}) {
    // Both generators start from the same seed, so their next bits agree only if Shuffle took
    // nothing from the first one.
    engine::Random random(5), untouched(5);
    const std::vector<int> before = list;
    EnumerableExtensions::Shuffle(list, random);
    EXPECT_EQ(list, before);
    EXPECT_EQ(random.NextBits(), untouched.NextBits());
  }
}

TEST(ShuffleTest, ShufflesAreSeededPermutations) {
  std::vector<int> a(20), b(20);
  for (int i = 0; i < 20; ++i) a[i] = b[i] = i;
  engine::Random ra(11), rb(11);
  EnumerableExtensions::Shuffle(a, ra);
  EnumerableExtensions::Shuffle(b, rb);
  EXPECT_EQ(a, b);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  // Sorting back to 0..19 shows that no element was lost or doubled.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);
  // The fixed seed makes this repeatable; a change to the generator or to the order of draws
  // changes the permutation.
  EXPECT_NE(a, sorted);
  // The per-thread form works on any thread.
  std::thread([] {
    std::vector<int> c{1, 2, 3, 4};
    EnumerableExtensions::Shuffle(c);
    std::sort(c.begin(), c.end());
    // The order depends on this thread's own seed, so only the contents can be checked.
    EXPECT_EQ(c, (std::vector<int>{1, 2, 3, 4}));
  }).join();
}

TEST(ThreadSafeRandomTest, EachThreadHasItsOwnGeneratorSeededFromTheClock) {
  engine::Random* here = &ThreadSafeRandom::ThisThreadsRandom();
  EXPECT_EQ(here, &ThreadSafeRandom::ThisThreadsRandom());
  engine::Random* there = nullptr;
  std::thread([&there] { there = &ThreadSafeRandom::ThisThreadsRandom(); }).join();
  // The other thread has ended, so its pointer is compared but never followed. The generator
  // behind `here` is still alive, so its address cannot have been reused.
  EXPECT_NE(here, there);
  // 1000 x 31 + 7 = 31007.
  EXPECT_EQ(ThreadSafeRandom::SeedFor(1000, 7), 31007u);
  // 32-bit wrap-around: 138547333 x 31 is 2^32 + 27.
  EXPECT_EQ(ThreadSafeRandom::SeedFor(138547333ull, 0), 27u);
}

TEST(MathsTest, RemapStaysInsideTheOutputRange) {
  struct Case {
    float value, in1, in2, out1, out2, expected;
  };
  // Values outside the input range are clamped: 12 in 0..10 gives 1, and -3 gives the lower output
  // 2. For the reversed range, (2 - 10) / (0 - 10) = 0.8. An empty range acts as a step: below it
  // gives out1, at it gives out2.
  const std::vector<Case> cases = {
      {5.f, 0.f, 10.f, 0.f, 1.f, 0.5f},    {12.f, 0.f, 10.f, 0.f, 1.f, 1.f},
      {-3.f, 0.f, 10.f, 2.f, 4.f, 2.f},    {0.7f, 0.f, 0.7f, 0.1f, 0.3f, 0.3f},
      {0.8f, 0.f, 0.7f, 0.1f, 0.3f, 0.3f},  // beyond _In2: exactly _Out2
      {2.f, 10.f, 0.f, 0.f, 1.f, 0.8f},    // a reversed input range
      {1.f, 1.f, 1.f, 3.f, 6.f, 6.f},      {0.f, 1.f, 1.f, 3.f, 6.f, 3.f},  // an empty one
  };
  // The comparison is exact, so a rearranged formula that rounds differently can fail here,
  // notably where the result must be precisely out2.
  for (const Case& c : cases)
    EXPECT_EQ(Maths::Remap(c.value, c.in1, c.in2, c.out1, c.out2), c.expected) << c.value;
}

TEST(MathsTest, ZeroCountsAsPositive) {
  EXPECT_FALSE(Maths::IsSameSign(0.f, -1.f));
  EXPECT_TRUE(Maths::IsSameSign(0.f, 5.f));
  EXPECT_TRUE(Maths::IsSameSign(-2.f, -1.f));
  EXPECT_FALSE(Maths::IsSameSign(3.f, -0.5f));
}

TEST(TransformExtensionsTest, CentroidIsTheMeanAndNoneIsZeroWithAWarning) {
  const std::vector<glm::vec3> points = {{0, 0, 0}, {3, 0, 0}, {0, 6, 3}};
  // By axis: (0 + 3 + 0) / 3 = 1, (0 + 0 + 6) / 3 = 2 and (0 + 0 + 3) / 3 = 1.
  EXPECT_EQ(TransformExtensions::Centroid(points), glm::vec3(1, 2, 1));
  engine::LogCapture log;
  EXPECT_EQ(TransformExtensions::Centroid({}), glm::vec3(0.f));
  EXPECT_EQ(log.Lines().size(), 1u);
}

class RandomContentSceneTest : public testing_support::HostFixture {
 protected:
  RandomContentSceneTest() {
    engine::BuildList list;
    // Runs when the host loads the scene, and fills the fixture's pointers through `this`.
    list.Add("scenes/test/Random.scene", [this](engine::Scene& s) {
      engine::SceneObject& panel = s.CreateObject("Panel");
      panel.AddComponent<engine::Image>();
      panel.AddComponent<engine::WorldSprite>();
      panel.AddComponent<RandomFlagSprite>();
      bare = &s.CreateObject("Bare");
      bare->AddComponent<RandomFlagSprite>();
      engine::SceneObject& name = s.CreateObject("Name");
      name.AddComponent<engine::Label>().text = "placeholder";
      name.AddComponent<RandomNameText>();
      list_ = &s.CreateObject("List");
      for (int i = 0; i < 3; ++i) s.CreateObject("Row", list_);
      image = panel.GetComponent<engine::Image>();
      sprite = panel.GetComponent<engine::WorldSprite>();
      label = name.GetComponent<engine::Label>();
    });
    MakeHost(std::move(list));
    // Loads the only scene in the list, so the pointers below are set before a test body begins.
    Host().Start(0);
  }
  // These point into objects the scene owns; they are null until the scene is built and must not
  // be used after it is gone.
  engine::SceneObject* bare = nullptr;
  engine::SceneObject* list_ = nullptr;
  engine::Image* image = nullptr;
  engine::WorldSprite* sprite = nullptr;
  engine::Label* label = nullptr;
};

TEST_F(RandomContentSceneTest, FlagsAndNamesAreDrawnAtCreation) {
  const auto names = content::ui::FlagArt::Names();
  const std::vector<std::string> flags(names.begin(), names.end());
  EXPECT_EQ(RandomFlag::Flags(), flags);
  EXPECT_NE(std::find(flags.begin(), flags.end(), image->sprite), flags.end());
  EXPECT_NE(std::find(flags.begin(), flags.end(), sprite->sprite), flags.end());
  // The one component is RandomFlagSprite itself.
  EXPECT_EQ(bare->Components().size(), 1u);  // nothing to show a flag on, nothing added

  const Lines shipped = RandomName::SplitLines(*TextResources::Load("namelist"));
  EXPECT_NE(std::find(shipped.begin(), shipped.end(), label->text), shipped.end());
}

TEST_F(RandomContentSceneTest, ClearChildrenTakesEveryChildAtTheEndOfTheFrame) {
  TransformExtensions::ClearChildren(list_->GetTransform());
  EXPECT_EQ(list_->Children().size(), 3u);  // still there until the frame ends
  StepFrames(1);
  EXPECT_TRUE(list_->Children().empty());
  EXPECT_FALSE(list_->IsDestroyRequested());
}

TEST_F(RandomContentSceneTest, LevelPoolsCycleWithTheSavedLevel) {
  ColorPool pool;
  pool.Colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  // The index is the level modulo the three colours, wrapped upwards for negatives: 3 gives 0, and
  // -1 gives 2, where C++'s own % would give -1.
  const std::vector<std::pair<int, int>> levelToIndex = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 2}};
  for (auto [level, index] : levelToIndex) {
    // The same pool serves all the levels, so it must read the saved level at each call rather
    // than keep the first one.
    Host().Store().SetInt("LEVEL_ID", level);
    EXPECT_EQ(pool.GetCurrentColor(), pool.Colors[index]) << level;
  }
  engine::LogCapture log;
  // An empty pool has no index to wrap to, so it answers null and logs one line.
  EXPECT_EQ(PropPool{}.GetCurrentProp(), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
