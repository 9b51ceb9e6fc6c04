// Product analytics: initialisation once, flat properties, and the file, which never holds the key.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ScratchFolder.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/services/Services.h"

namespace services_test {
namespace {

using Json = nlohmann::json;

// The tests look for this exact text in the log and in the file, so it must not resemble anything
// else written there.
constexpr const char* kKey = "pa_key_0f9e8d7c6b5a";

TEST(ProductAnalytics, SendsFlatPropertiesOnceInitialised) {
  ScratchFolder data;
  engine::LogCapture log;
  engine::Services services(data.Path(), engine::DefaultAssetsFolder());
  engine::ProductAnalytics& product = services.ProductAnalytics();
  std::vector<Json> raised;
  product.OnEvent.Subscribe([&](const Json& call) { raised.push_back(call); });

  product.Event("app_open");  // before Initialise: refused
  EXPECT_FALSE(product.IsInitialised());
  product.Initialise(kKey);
  product.Initialise("another_key");  // refused: the first key stays
  EXPECT_TRUE(product.IsInitialised());
  // Text and numbers are kept. The array, the boolean and the null are each dropped with a
  // warning, and the event still goes out with the other three properties.
  product.Event("level_start", {{"level", "Street1"},
                                {"coins", 120},
                                {"ratio", 0.5},
                                {"flags", {1, 2}},
                                {"tutorial", true},
                                {"extra", nullptr}});
  // Properties that are not an object are replaced by an empty object with one warning; the event
  // itself is not refused.
  product.Event("level_end", Json::array({"not", "an", "object"}));
  product.Event("");  // refused

  // Initialise is raised and written too, as a record that says only that it happened. The refused
  // calls leave no entry.
  const std::vector<Json> expected = {
      {{"initialised", true}},
      {{"event", "level_start"}, {"props", {{"level", "Street1"}, {"coins", 120}, {"ratio", 0.5}}}},
      {{"event", "level_end"}, {"props", Json::object()}},
  };
  EXPECT_EQ(raised, expected);
  EXPECT_EQ(ReadLines(data / "product_analytics.jsonl"), expected);

  // One warning per refusal and per dropped property, none of them with a key in it.
  std::vector<std::string> warnings;
  for (const engine::LogLine& line : log.Lines()) {
    EXPECT_EQ(line.level, engine::LogLevel::Warning) << line.text;
    EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("another_key"), std::string::npos) << line.text;
    warnings.push_back(line.text);
  }
  // Seven in all: the event before Initialise, the second Initialise, three dropped properties,
  // the properties given as an array, and the empty event name.
  EXPECT_EQ(warnings.size(), 7u);
  EXPECT_EQ(ReadText(data / "product_analytics.jsonl").find(kKey), std::string::npos);
}

TEST(ProductAnalytics, LinesAreWrittenAsTheJsonLibraryWritesThem) {
  // Flat properties are written as they are, after the name (directly when it needs no escaping);
  // every line must be the library's own text of {"event":...,"props":...}.
  const std::vector<std::pair<std::string, Json>> events = {
      {"level_start", {{"level", "Street1"}, {"coins", 120}, {"ratio", 0.5}}},
      {"level_end", Json::object()},
      {"shop \"open\"", {{"item", "Hat\n\xc3\xa9"}}},
      {"caf\xc3\xa9", {{"n", -3}}},
  };
  ScratchFolder data;
  // The record of Initialise is the file's first line, so the expected text starts with it.
  std::string expected = Json{{"initialised", true}}.dump() + "\n";
  {
    engine::Services services(data.Path(), engine::DefaultAssetsFolder());
    services.ProductAnalytics().Initialise(kKey);
    for (const auto& [name, props] : events) {
      services.ProductAnalytics().Event(name, props);
      // The library sorts keys, so "event" comes before "props". It escapes quotes and line breaks
      // but leaves UTF-8 letters such as \xc3\xa9 as they are.
      expected += Json{{"event", name}, {"props", props}}.dump() + "\n";
    }
  }
  EXPECT_EQ(ReadText(data / "product_analytics.jsonl"), expected);
}

TEST(ProductAnalytics, WithoutAKeyItWarnsAndStillRecords) {
  engine::LogCapture log;
  engine::Services services(std::nullopt, engine::DefaultAssetsFolder());
  engine::ProductAnalytics& product = services.ProductAnalytics();
  product.Initialise("");
  EXPECT_TRUE(product.IsInitialised());
  // Only the number of lines is checked here, not the level.
  EXPECT_EQ(log.Lines().size(), 1u);
  std::vector<Json> raised;
  // Subscribed after Initialise, so the single entry expected below is the event and not the
  // initialisation record.
  product.OnEvent.Subscribe([&](const Json& call) { raised.push_back(call); });
  // Capital letters in the event name and in the property name are accepted.
  product.Event("Level_Start", {{"Level_Number", 1}});
  EXPECT_EQ(raised.size(), 1u);
}

}  // namespace
}  // namespace services_test
