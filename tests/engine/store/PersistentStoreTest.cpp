// The store's behaviour as game code sees it: typed reads, deletes, the dump, the operation
// events and when Tick writes to disk.
#include "engine/store/PersistentStore.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SqliteProbe.h"
#include "TempFolder.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// No case below stores any of these defaults, so reading one back means that the key is absent or
// holds another type.
constexpr int kIntDefault = -7;
constexpr float kFloatDefault = -7.5f;
constexpr const char* kStringDefault = "default";

using Step = std::function<void(PersistentStore&)>;

// A step is run three times, each on a different store, so it captures its arguments by value.
// Only the key's pointer is copied, which is enough for the string literals used here.
Step SetI(const char* key, int value) {
  return [=](PersistentStore& s) { s.SetInt(key, value); };
}
Step SetF(const char* key, float value) {
  return [=](PersistentStore& s) { s.SetFloat(key, value); };
}
Step SetS(const char* key, const char* value) {
  return [=](PersistentStore& s) { s.SetString(key, value); };
}
Step Delete(const char* key) {
  return [=](PersistentStore& s) { s.DeleteKey(key); };
}
Step DeleteAll() {
  return [](PersistentStore& s) { s.DeleteAll(); };
}

// A row gives the steps and then what all three getters must return. Types are not converted into
// each other, so at most one getter finds a value: after SetInt of 42, GetFloat and GetString
// still return their defaults.
struct TypedReadCase {
  const char* name;
  std::vector<Step> steps;
  // What key "k" reads back as, with the defaults above.
  bool hasKey;
  int intValue;
  float floatValue;
  std::string stringValue;
};

// Runs the same four reads on a store in memory, on one not yet flushed and on one reopened, so
// the three can't drift apart.
void ExpectReads(const PersistentStore& store, const TypedReadCase& c) {
  EXPECT_EQ(store.HasKey("k"), c.hasKey);
  EXPECT_EQ(store.GetInt("k", kIntDefault), c.intValue);
  // Bits, not ==: -0.f must not come back as 0.f.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("k", kFloatDefault)),
            std::bit_cast<std::uint32_t>(c.floatValue))
      << store.GetFloat("k", kFloatDefault) << " vs " << c.floatValue;
  EXPECT_EQ(store.GetString("k", kStringDefault), c.stringValue);
}

// Each case is checked in memory, then reopened from a file flushed once at the end and from
// one flushed after every step (so deletes remove rows that really were on disk).
TEST(PersistentStore, TypedReadsInMemoryAndAfterReopen) {
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float big = std::numeric_limits<float>::max();
  const int lowest = std::numeric_limits<int>::min();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Short names that let a row say that this type finds nothing.
  const auto noInt = kIntDefault;
  const auto noFloat = kFloatDefault;
  const auto noString = kStringDefault;
  // Several rows guard one rule each. A whole float such as 3.f must not turn into an int. -0.f
  // equals 0.f under ==, so a store that skips equal writes would lose it. A refused NaN or
  // infinity leaves the earlier 1.5f in place. A value of another type replaces the old one, so
  // the old type's getter goes back to its default.
  const TypedReadCase cases[] = {
      {"absent", {}, false, noInt, noFloat, noString},
      {"only a longer key", {SetI("kk", 1)}, false, noInt, noFloat, noString},
      {"int", {SetI("k", 42)}, true, 42, noFloat, noString},
      {"int zero is not absent", {SetI("k", 0)}, true, 0, noFloat, noString},
      {"lowest int", {SetI("k", lowest)}, true, lowest, noFloat, noString},
      {"float", {SetF("k", 2.5f)}, true, noInt, 2.5f, noString},
      {"whole float stays a float", {SetF("k", 3.f)}, true, noInt, 3.f, noString},
      {"0.1f exactly", {SetF("k", 0.1f)}, true, noInt, 0.1f, noString},
      {"largest float", {SetF("k", big)}, true, noInt, big, noString},
      {"denormal float", {SetF("k", tiny)}, true, noInt, tiny, noString},
      {"negative zero replaces zero",
       {SetF("k", 0.f), SetF("k", -0.f)},
       true,
       noInt,
       -0.f,
       noString},
      {"non-finite refused",
       {SetF("k", 1.5f), SetF("k", nan), SetF("k", inf)},
       true,
       noInt,
       1.5f,
       noString},
      {"string", {SetS("k", "hello")}, true, noInt, noFloat, "hello"},
      {"empty string is not absent", {SetS("k", "")}, true, noInt, noFloat, ""},
      {"int overwritten by string", {SetI("k", 42), SetS("k", "x")}, true, noInt, noFloat, "x"},
      {"string overwritten by float", {SetS("k", "x"), SetF("k", 4.f)}, true, noInt, 4.f, noString},
      {"deleted", {SetI("k", 42), Delete("k")}, false, noInt, noFloat, noString},
      {"another key deleted",
       {SetI("k", 42), SetI("j", 1), Delete("j"), Delete("never set")},
       true,
       42,
       noFloat,
       noString},
      {"deleted then set again",
       {SetI("k", 1), Delete("k"), SetI("k", 2)},
       true,
       2,
       noFloat,
       noString},
      {"delete all", {SetI("k", 42), SetI("j", 1), DeleteAll()}, false, noInt, noFloat, noString},
      {"set after delete all",
       {SetI("k", 42), DeleteAll(), SetF("k", 8.f)},
       true,
       noInt,
       8.f,
       noString},
      {"deleted after delete all",
       {SetI("k", 1), DeleteAll(), SetI("k", 2), Delete("k")},
       false,
       noInt,
       noFloat,
       noString},
  };

  for (const TypedReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    PersistentStore memory;
    for (const Step& step : c.steps)
      step(memory);
    ExpectReads(memory, c);

    // With one flush at the end a key that was set and deleted may never reach the disk. Flushing
    // after each step makes the delete remove a stored row.
    for (const bool flushEachStep : {false, true}) {
      SCOPED_TRACE(flushEachStep ? "flushed after each step" : "flushed at the end");
      TempFolder folder;
      {
        // Closed at the end of this scope, so the reopened store can know only what the file
        // holds.
        PersistentStore onDisk(folder.Path());
        for (const Step& step : c.steps) {
          step(onDisk);
          if (flushEachStep) onDisk.Flush();
        }
        // Read before the final flush: in the first pass the changes are still pending and must
        // already be visible.
        ExpectReads(onDisk, c);
        // Flush also succeeds with nothing to write, as in the row without steps and in the pass
        // that has already flushed everything.
        ASSERT_TRUE(onDisk.Flush());
      }
      PersistentStore reopened(folder.Path());
      ExpectReads(reopened, c);
    }
  }
}

TEST(PersistentStore, NonFiniteFloatIsRefusedWithAWarning) {
  LogCapture capture;
  PersistentStore store;
  store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(store.HasKey("speed"));
  // The message names the key, so the refused write can be traced to the code that made it.
  EXPECT_TRUE(capture.Contains("store: refused to store a non-finite float under 'speed'"));
}

TEST(PersistentStore, DumpIsOneSortedObjectWithTypedValues) {
  PersistentStore store;
  // An empty store dumps as an empty object, not as null.
  EXPECT_EQ(store.ToJson().dump(), "{}");
  store.SetString("b", "two");
  store.SetFloat("c", 0.1f);
  store.SetInt("a", 1);
  store.SetFloat("d", 3.f);
  // Keys come out sorted although b was set first. 0.1f appears as 0.1 and not as
  // 0.10000000149011612, and 3.f keeps its ".0", so a reader can still tell a float from an int.
  EXPECT_EQ(store.ToJson().dump(), R"({"a":1,"b":"two","c":0.1,"d":3.0})");
  EXPECT_TRUE(store.ToJson()["a"].is_number_integer());
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(PersistentStore, EveryOperationIsRaisedForTheTrace) {
  PersistentStore store;
  std::vector<std::string> trace;
  store.Operations().Subscribe(
      [&](const StoreOperation& op) { trace.push_back(StoreOperationToJson(op).dump()); });

  store.Flush();  // nothing to write: no event
  store.SetInt("coins", 5);
  store.SetInt("coins", 5);  // same value: still an operation the game did
  store.SetString("name", "Ann");
  store.SetFloat("volume", 0.5f);
  store.DeleteKey("name");
  // Deleting a key that isn't there is raised like any other delete.
  store.DeleteKey("absent");
  store.Flush();
  // Nothing is pending after the flush just before, so this one raises no event.
  store.Flush();
  store.DeleteAll();
  store.Flush();

  // Eleven calls give nine events; the two missing are the flushes with nothing to write. A store
  // without a folder raises its flushes too.
  EXPECT_EQ(trace, (std::vector<std::string>{
                       R"({"key":"coins","op":"set","value":5})",
                       R"({"key":"coins","op":"set","value":5})",
                       R"({"key":"name","op":"set","value":"Ann"})",
                       R"({"key":"volume","op":"set","value":0.5})",
                       R"({"key":"name","op":"delete","value":null})",
                       R"({"key":"absent","op":"delete","value":null})",
                       R"({"key":null,"op":"flush","value":null})",
                       R"({"key":null,"op":"delete_all","value":null})",
                       R"({"key":null,"op":"flush","value":null})",
                   }));
}

// What the file holds for key "k", or "" when there is no such row.
std::string RowOnDisk(const PersistentStore& store, const std::string& key) {
  // Opens the file through a connection of its own, so it sees what was committed and not what the
  // store still holds in memory.
  SqliteProbe probe(store.FilePath());
  const auto rows = probe.Rows();
  const auto it = rows.find(key);
  return it != rows.end() ? it->second : "";
}

TEST(PersistentStore, TickFlushesOnceTheOldestWriteHasWaitedOneSecond) {
  TempFolder folder;
  PersistentStore store(folder.Path());
  int flushes = 0;
  store.Operations().Subscribe([&](const StoreOperation& op) {
    if (op.op == StoreOp::Flush) ++flushes;
  });

  // SetInt takes no time, so a write is dated by the latest Tick. This makes the next write one of
  // 10.0 s, due at 11.0 s.
  store.Tick(10.0);
  store.SetInt("coins", 1);
  store.Tick(10.5);
  // One microsecond short of the full second, so still too early.
  store.Tick(10.999999);
  EXPECT_EQ(flushes, 0);
  EXPECT_EQ(RowOnDisk(store, "coins"), "");
  store.Tick(11.0);
  EXPECT_EQ(flushes, 1);
  EXPECT_EQ(RowOnDisk(store, "coins"), "1|integer|1");

  // Writes every frame must not keep pushing the flush back: the wait runs from the first.
  for (int frame = 1; frame <= 10; ++frame) {
    // The first write here follows the tick at 11.1 s, so the flush is due at 12.1 s. The last
    // tick of the loop, at 12.0 s, is only 0.9 s after it.
    store.Tick(11.0 + frame * 0.1);
    store.SetInt("coins", 100 + frame);
  }
  EXPECT_EQ(flushes, 1);
  store.Tick(12.1);
  EXPECT_EQ(flushes, 2);
  // One flush takes all ten writes with it, including the last, which has waited only 0.1 s.
  EXPECT_FALSE(store.HasUnflushedChanges());

  // Nothing pending: ticks write nothing.
  store.Tick(20.0);
  EXPECT_EQ(flushes, 2);

  // Whole microseconds: a write at 0.4 s is due at 1.4 s, though 1.4 - 0.4 < 1 in doubles.
  PersistentStore early;
  early.Tick(0.4);
  early.SetInt("coins", 1);
  early.Tick(1.4);
  EXPECT_FALSE(early.HasUnflushedChanges());
}

TEST(PersistentStore, FailedFlushKeepsChangesAndRetries) {
  TempFolder folder;
  LogCapture capture;
  PersistentStore store(folder.Path());
  store.SetInt("coins", 3);
  {
    // Another connection holding the write lock, as a second copy of the game would.
    SqliteProbe other(store.FilePath());
    other.Execute("BEGIN EXCLUSIVE");
    // No Tick has run yet, so this failure counts as being at 0 s and the next attempt is due at
    // 1.0 s. The tick at 0.5 s comes too early for it.
    EXPECT_FALSE(store.Flush());
    store.Tick(0.5);
    store.Tick(1.0);  // a retry, which fails again without a second error line
    // A failed flush must leave the changes pending, or the value would be lost once the lock is
    // gone.
    EXPECT_TRUE(store.HasUnflushedChanges());
    other.Execute("COMMIT");
  }
  std::size_t errors = 0;
  for (const LogLine& line : capture.Lines())
    errors += line.level == LogLevel::Error;
  // Two attempts failed but only the first is reported, so a lock held for long does not fill the
  // log.
  EXPECT_EQ(errors, 1u);

  // The lock is free by now, but the last failure was at 1.0 s, so the store waits until 2.0 s
  // before it tries again.
  store.Tick(1.9);
  EXPECT_TRUE(store.HasUnflushedChanges());  // the next retry waits a second from the failure
  store.Tick(2.0);
  EXPECT_FALSE(store.HasUnflushedChanges());
  // The value set before the first failure is the one that reaches the disk.
  EXPECT_EQ(RowOnDisk(store, "coins"), "1|integer|3");
}

}  // namespace
}  // namespace engine
