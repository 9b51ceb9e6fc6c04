// The crash guarantee: a writer killed at a random moment leaves a store that opens cleanly and
// holds one whole flushed batch, never a mix, and never less than it reported flushed.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/log/Log.h"
#include "engine/store/PersistentStore.h"

extern char** environ;

namespace engine {
namespace {

// A running writer with its stdout on a pipe.
struct Writer {
  pid_t pid = -1;
  int output = -1;
  std::string received;
};

Writer Spawn(const std::filesystem::path& folder) {
  Writer writer;
  int fds[2];
  if (pipe(fds) != 0) return writer;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  const std::string path = STORE_KILL_WRITER_PATH;
  const std::string folderText = folder.string();
  char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(folderText.c_str()), nullptr};
  if (posix_spawn(&writer.pid, path.c_str(), &actions, nullptr, argv, environ) != 0) {
    writer.pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  writer.output = fds[0];
  return writer;
}

// Reads more output; false at end of file (the writer is gone).
bool ReadSome(Writer& writer) {
  char buffer[4096];
  const ssize_t n = read(writer.output, buffer, sizeof(buffer));
  if (n <= 0) return false;
  writer.received.append(buffer, static_cast<std::size_t>(n));
  return true;
}

// The number after the last complete line starting with `what`, if any.
std::optional<int> LastReported(const std::string& output, const std::string& what) {
  std::optional<int> last;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (lines.eof()) break;  // no newline yet: cut off by the kill
    if (line.starts_with(what + " ")) last = std::stoi(line.substr(what.size() + 1));
  }
  return last;
}

TEST(StoreCrash, KilledWriterLeavesOneWholeFlushedBatch) {
  TempFolder folder;
  std::mt19937 rng(20240611);
  int stored = 0;  // the generation the store held after the previous kill
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Writer writer = Spawn(folder.Path());
    ASSERT_GT(writer.pid, 0);
    // Mostly kill while it flushes; sometimes early, while it starts or opens the file.
    if (rng() % 4 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 15000));
    } else {
      while (!LastReported(writer.received, "open") && ReadSome(writer)) {
      }
      ASSERT_TRUE(LastReported(writer.received, "open")) << writer.received;
      std::this_thread::sleep_for(std::chrono::microseconds(1000 + rng() % 25000));
    }
    kill(writer.pid, SIGKILL);
    int status = 0;
    waitpid(writer.pid, &status, 0);
    while (ReadSome(writer)) {
    }
    close(writer.output);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, status " << status << ":\n"
        << writer.received;

    if (const auto opened = LastReported(writer.received, "open")) {
      EXPECT_EQ(*opened, stored);
    }
    const int atLeast = std::max(stored, LastReported(writer.received, "flushed").value_or(0));

    LogCapture capture;
    PersistentStore store(folder.Path());
    ASSERT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
    ASSERT_FALSE(std::filesystem::exists(folder.Path() / "store.db.bad-1"));
    const int generation = store.GetInt("generation", 0);
    // At most one flush beyond the last report: the kill can land between commit and print.
    EXPECT_GE(generation, atLeast);
    EXPECT_LE(generation, atLeast + 1);
    if (generation > 0) {
      for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(store.GetInt("k" + std::to_string(i), -1), generation) << "k" << i;
      }
      EXPECT_EQ(store.GetString("text"), std::to_string(generation));
      EXPECT_EQ(store.GetFloat("half"), static_cast<float>(generation) * 0.5f);
      EXPECT_EQ(store.Keys().size(), 53u);
    }
    stored = generation;
  }
  // The writer did get to flush, so the kills landed among flushes and not only before them.
  EXPECT_GT(stored, 0);
}

}  // namespace
}  // namespace engine
