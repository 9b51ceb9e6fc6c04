// Analytics: what reaches the file and the event, what is refused, and the file's size bound.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/services/AnalyticsFile.h"
#include "engine/services/JsonLinesFile.h"
#include "engine/services/Services.h"

namespace services_test {
namespace {

using engine::ProgressionStatus;
using Json = nlohmann::json;

// Counts lines at the Warning level only, adding each comparison as 0 or 1, so lines at other
// levels don't change the result.
std::size_t Warnings(const engine::LogCapture& log) {
  std::size_t n = 0;
  for (const engine::LogLine& line : log.Lines())
    n += line.level == engine::LogLevel::Warning;
  return n;
}

TEST(Analytics, EachEventIsOneLineOfTheFileAndRaised) {
  ScratchFolder data;
  // The capture starts before the services are made, so the empty log expected at the end covers
  // their start-up as well as the five calls.
  engine::LogCapture log;
  engine::Services services(data.Path(), engine::DefaultAssetsFolder());
  engine::Analytics& analytics = services.Analytics();
  std::vector<Json> raised;
  analytics.OnEvent.Subscribe([&](const Json& event) { raised.push_back(event); });

  analytics.Progression(ProgressionStatus::Start, "Street", "Level1");
  analytics.Progression(ProgressionStatus::Complete, "Street", "Level1", "Car", 120);
  analytics.Progression(ProgressionStatus::Fail, "Street", "Level2", "");  // no p3
  // Called without a value, Design records 1.0, as the expected list shows.
  analytics.Design("Shop:Opened");
  // 0.1f widened to double is 0.10000000149011612, which is not equal to 0.1. The event must
  // therefore carry the short decimal that names the float, both in the file and in the raised
  // JSON.
  analytics.Design("Coins:Spent", 0.1f);

  // JSON objects compare by key and value, so this list does not pin the order of keys in the
  // text. The byte-for-byte comparison is in the next test.
  const std::vector<Json> expected = {
      {{"type", "progression"}, {"status", "Start"}, {"p1", "Street"}, {"p2", "Level1"}},
      {{"type", "progression"},
       {"status", "Complete"},
       {"p1", "Street"},
       {"p2", "Level1"},
       {"p3", "Car"},
       {"score", 120}},
      {{"type", "progression"}, {"status", "Fail"}, {"p1", "Street"}, {"p2", "Level2"}},
      {{"type", "design"}, {"event", "Shop:Opened"}, {"value", 1.0}},
      {{"type", "design"}, {"event", "Coins:Spent"}, {"value", 0.1}},
  };
  // The services are still alive here, so an event has to be readable in the file once its call
  // has returned, not only after shutdown.
  EXPECT_EQ(ReadLines(data / "analytics.jsonl"), expected);
  EXPECT_EQ(raised, expected);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(Analytics, ProgressionLinesAreWrittenAsTheJsonLibraryWritesThem) {
  // Plain texts take the direct writer; quotes, backslashes, control and non-ASCII characters
  // need escaping and go through the JSON library. Every line must read as the library's own.
  struct Case {
    engine::ProgressionEvent event;
    // What WriteJson must return: true when it wrote the text itself, false when the event needs
    // the library's escaping.
    bool direct;
  };
  const std::vector<Case> cases = {
      {{ProgressionStatus::Start, "Street", "Level1", std::nullopt, std::nullopt}, true},
      {{ProgressionStatus::Complete, "Street", "Level1", "Car", 120}, true},
      {{ProgressionStatus::Fail, "Beach", "Level 2", std::nullopt, -7}, true},
      {{ProgressionStatus::Start, "Str\"eet", "Level1", std::nullopt, std::nullopt}, false},
      {{ProgressionStatus::Start, "Street", "Lev\\el", "Tab\there", std::nullopt}, false},
      {{ProgressionStatus::Complete, "Stra\u00dfe", "Level1", std::nullopt, 3}, false},
  };
  ScratchFolder data;
  std::string expected;
  {
    engine::AnalyticsFile file(data.Path());
    // One string is reused for all cases and starts out longer than needed. WriteJson must replace
    // what it holds; appending, or overwriting only the front, would leave old text in the line.
    std::string line = "left over from an earlier line, longer than the next";
    for (const Case& c : cases) {
      const std::string dumped = engine::ToJson(c.event).dump();
      EXPECT_EQ(engine::WriteJson(c.event, line), c.direct) << dumped;
      // After a false result the contents of line are not checked, so a caller must not rely on
      // them.
      if (c.direct) {
        EXPECT_EQ(line, dumped);
      }
      // Send is given both kinds of event, and the file must hold the library's text whichever
      // path was taken.
      file.Send(c.event);
      expected += dumped + "\n";
    }
  }
  // Read after the inner scope has closed the file, and compared as bytes: order of keys, escapes
  // and line ends all count.
  EXPECT_EQ(ReadText(data / engine::AnalyticsFile::kFileName), expected);
}

TEST(Analytics, RefusedEventsAreLoggedAndGoNowhere) {
  ScratchFolder data;
  engine::Services services(data.Path(), engine::DefaultAssetsFolder());
  engine::Analytics& analytics = services.Analytics();
  int raised = 0;
  analytics.OnEvent.Subscribe([&](const Json&) { ++raised; });

  // Each refusal is wrapped in a function so that the loop can run it under a log of its own. An
  // empty p1 or p2 is refused, whereas an empty p3 is merely left out.
  const std::function<void()> refused[] = {
      [&] { analytics.Progression(ProgressionStatus::Start, "", "Level1"); },
      [&] { analytics.Progression(ProgressionStatus::Start, "Street", ""); },
      [&] { analytics.Design(""); },
      [&] { analytics.Design("Coins:Spent", std::numeric_limits<float>::quiet_NaN()); },
      [&] { analytics.Design("Coins:Spent", std::numeric_limits<float>::infinity()); },
  };
  for (std::size_t i = 0; i < std::size(refused); ++i) {
    // A new capture for each call, made after the services, so the count is that of this one call:
    // two warnings in one case can't hide a missing one in another.
    engine::LogCapture log;
    refused[i]();
    EXPECT_EQ(Warnings(log), 1u) << "case " << i;
  }
  EXPECT_EQ(raised, 0);
  // Neither starting the services nor a refused event may create the file, so its absence is
  // checked rather than its being empty.
  EXPECT_FALSE(std::filesystem::exists(data / "analytics.jsonl"));
}

TEST(Analytics, MemoryOnlyServicesWriteNothing) {
  ScratchFolder cwd;
  const std::filesystem::path previous = std::filesystem::current_path();
  // The process works in an empty folder for a while, so a file written under a relative path by
  // mistake would show up there.
  std::filesystem::current_path(cwd.Path());
  {
    engine::Services services(std::nullopt, engine::DefaultAssetsFolder());
    int raised = 0;
    services.Analytics().OnEvent.Subscribe([&](const Json&) { ++raised; });
    services.Analytics().Design("Shop:Opened");
    services.ProductAnalytics().Initialise("key");
    services.ProductAnalytics().Event("opened");
    // An accepted event is raised even when there is no file. The two product analytics calls add
    // nothing to this count, as they are not raised through this event.
    EXPECT_EQ(raised, 1);
  }
  // The working directory belongs to the whole process, so it is put back for later tests and
  // before the scratch folder is removed.
  std::filesystem::current_path(previous);
  EXPECT_TRUE(std::filesystem::is_empty(cwd.Path()));
}

TEST(JsonLinesFile, AFullFileIsMovedAsideKeepingOneOldFile) {
  ScratchFolder data;
  const std::filesystem::path path = data / "log.jsonl";
  // Reduces a file to its numbers in line order; a line without "n" shows as -1, which marks the
  // long text line below.
  const auto numbers = [](const std::filesystem::path& file) {
    std::vector<int> n;
    for (const Json& line : ReadLines(file))
      n.push_back(line.contains("n") ? line["n"].get<int>() : -1);
    return n;
  };
  {
    // {"n":0} and its line end are 8 bytes: three lines fill 24.
    engine::JsonLinesFile file(path, 24);
    for (int n = 0; n < 3; ++n)
      ASSERT_TRUE(file.Append({{"n", n}}));
    // Exactly 24 bytes is still within the bound, so nothing has moved yet.
    EXPECT_EQ(numbers(path), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(std::filesystem::exists(file.OldPath()));

    // 24 + 8 bytes would pass the bound, so the full file moves aside first and this line starts a
    // new one.
    file.Append({{"n", 3}});
    EXPECT_EQ(numbers(file.OldPath()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(numbers(path), (std::vector<int>{3}));
    for (int n = 4; n < 7; ++n)
      file.Append({{"n", n}});
    EXPECT_EQ(numbers(file.OldPath()), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(numbers(path), (std::vector<int>{6}));

    // A line longer than the bound gets a file of its own.
    file.Append({{"text", std::string(40, 'x')}});
    EXPECT_EQ(numbers(file.OldPath()), (std::vector<int>{6}));
    EXPECT_EQ(numbers(path), (std::vector<int>{-1}));
    // The long line alone is already past 24 bytes, so the next line, however short, starts
    // another file.
    file.Append({{"n", 7}});
    EXPECT_EQ(numbers(path), (std::vector<int>{7}));
  }
  // A later run counts what the file already holds.
  engine::JsonLinesFile again(path, 24);
  // The file already holds 8 bytes from the line with 7; these two bring it to exactly 24. The
  // line with 10 is 9 bytes long and moves it aside.
  again.Append({{"n", 8}});
  again.Append({{"n", 9}});
  EXPECT_EQ(numbers(path), (std::vector<int>{7, 8, 9}));
  again.Append({{"n", 10}});
  EXPECT_EQ(numbers(again.OldPath()), (std::vector<int>{7, 8, 9}));
}

TEST(Analytics, TheFileIsMovedAsideBeforeItPassesOneMebibyte) {
  ScratchFolder data;
  engine::Services services(data.Path(), engine::DefaultAssetsFolder());
  // Lines of about 1 KiB, enough of them to fill the file once and start the next.
  const std::string path = "Tutorial:" + std::string(1000, 'x');
  constexpr int kEvents = 1200;
  // A line is a little over 1,050 bytes, so 1,200 of them make about 1.26 million: past one
  // mebibyte but short of two. The file moves once, and no line is lost to a second move.
  for (int i = 0; i < kEvents; ++i)
    services.Analytics().Design(path, static_cast<float>(i));

  const std::filesystem::path current = data / "analytics.jsonl";
  const std::filesystem::path old = data / "analytics.jsonl.1";
  // Stops here if the file is missing, since file_size would throw on it.
  ASSERT_TRUE(std::filesystem::exists(old));
  EXPECT_LE(std::filesystem::file_size(old), engine::JsonLinesFile::kDefaultMaxBytes);
  // The slack of 1,100 bytes is just over one line, so the file may move only when the next line
  // would no longer fit.
  EXPECT_GT(std::filesystem::file_size(old), engine::JsonLinesFile::kDefaultMaxBytes - 1100);
  const std::vector<Json> oldLines = ReadLines(old);
  const std::vector<Json> lines = ReadLines(current);
  EXPECT_EQ(oldLines.size() + lines.size(), static_cast<std::size_t>(kEvents));
  // The first event opens the old file and the last one, 1199, ends the current file, so order is
  // kept across the move.
  EXPECT_EQ(oldLines.front()["value"], 0.0);
  EXPECT_EQ(lines.back()["value"], static_cast<double>(kEvents - 1));
}

}  // namespace
}  // namespace services_test
