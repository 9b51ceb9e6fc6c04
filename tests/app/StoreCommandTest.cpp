// `firstaid store dump|get|reset` on a data folder filled the way the game fills it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AppTest.h"
#include "engine/store/PersistentStore.h"

using testing::HasSubstr;
using Json = nlohmann::json;

namespace {

class StoreCommand : public AppTest {
 protected:
  // Seeds one value of each type. The store is local to SetUp, so it is gone before a command
  // opens the same folder, and the flush is asserted because the commands read what is on disk.
  void SetUp() override {
    engine::PersistentStore store(Folder());
    store.SetInt("LEVEL_ID", 4);
    // 0.5 is exact in binary, so it compares equal as a double and prints as plain 0.5.
    store.SetFloat("volume", 0.5f);
    store.SetString("name", "Ana Lu");
    ASSERT_TRUE(store.Flush());
  }
  std::string Dir() const { return Folder().string(); }
};

TEST_F(StoreCommand, DumpPrintsOneJsonObject) {
  const CommandResult dump = Run({"store", "dump", "--data-dir", Dir()});
  ASSERT_EQ(dump.code, 0) << dump.err;
  // Checked separately, because the JSON parser skips trailing whitespace and wouldn't notice a
  // missing newline.
  EXPECT_EQ(dump.out.back(), '\n');
  EXPECT_EQ(Json::parse(dump.out), (Json{{"LEVEL_ID", 4}, {"volume", 0.5}, {"name", "Ana Lu"}}));
  // The folder may come before the action too.
  EXPECT_EQ(Run({"store", "--data-dir", Dir(), "dump"}).out, dump.out);
}

TEST_F(StoreCommand, GetPrintsTheBareValueOrFailsOnAnAbsentKey) {
  const struct {
    std::string key;
    std::string out;
  } present[] = {{"LEVEL_ID", "4\n"}, {"volume", "0.5\n"}, {"name", "Ana Lu\n"}};
  for (const auto& c : present) {
    const CommandResult get = Run({"store", "get", c.key, "--data-dir", Dir()});
    EXPECT_EQ(get.code, 0) << get.err;
    EXPECT_EQ(get.out, c.out) << c.key;
  }
  // Differs from the stored LEVEL_ID in case alone, so this also shows that keys are
  // case-sensitive.
  const CommandResult absent = Run({"store", "get", "level_id", "--data-dir", Dir()});
  EXPECT_EQ(absent.code, 1);
  EXPECT_EQ(absent.out, "");
  ASSERT_EQ(absent.ErrLines().size(), 1u) << absent.err;
  EXPECT_THAT(absent.err, HasSubstr("\"level_id\""));
}

TEST_F(StoreCommand, ResetEmptiesTheFileNotJustMemory) {
  ASSERT_EQ(Run({"store", "reset", "--data-dir", Dir()}).code, 0);
  // A new store object on the folder can know just what the reset left on disk.
  EXPECT_TRUE(engine::PersistentStore(Folder()).Keys().empty());
  EXPECT_EQ(Json::parse(Run({"store", "dump", "--data-dir", Dir()}).out), Json::object());
}

TEST_F(StoreCommand, SeesWhatARunSaved) {
  // Clears the seeded values first; the run then counts itself from nothing, giving 1.
  ASSERT_EQ(Run({"store", "reset", "--data-dir", Dir()}).code, 0);
  ASSERT_EQ(RunGame({"--seconds", "2"}).code, 0);
  EXPECT_EQ(Run({"store", "get", "demo_runs", "--data-dir", Dir()}).out, "1\n");
}

}  // namespace
