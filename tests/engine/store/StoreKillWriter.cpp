// Helper program for the kill test: writes generation after generation of a batch of keys to
// the store in the folder it is given, flushing each, until it is killed. Prints
// "open <g>" once the store is open and "flushed <g>" after each flush returns.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/store/PersistentStore.h"

namespace {

// One write(2) per line: a line is either all in the pipe or not there, whenever the kill lands.
void Report(const char* what, int generation) {
  const std::string line = std::string(what) + " " + std::to_string(generation) + "\n";
  if (write(STDOUT_FILENO, line.data(), line.size()) < 0) _exit(5);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: store_kill_writer <data folder>\n");
    return 2;
  }
  engine::Log::AddSink([](engine::LogLevel level, std::string_view text) {
    std::fprintf(stderr, "%s: %.*s\n", engine::LogLevelName(level).data(),
                 static_cast<int>(text.size()), text.data());
  });
  engine::PersistentStore store(argv[1]);
  if (!store.IsPersistent()) return 3;

  std::vector<std::string> keys;
  for (int i = 0; i < 50; ++i)
    keys.push_back("k" + std::to_string(i));

  int generation = store.GetInt("generation", 0);
  Report("open", generation);
  for (;;) {
    ++generation;
    // Every fifth flush also empties the table first: a kill must never leave it empty.
    if (generation % 5 == 0) store.DeleteAll();
    for (const std::string& key : keys)
      store.SetInt(key, generation);
    store.SetString("text", std::to_string(generation));
    store.SetFloat("half", static_cast<float>(generation) * 0.5f);  // exact below 2^24
    store.SetInt("generation", generation);
    if (!store.Flush()) return 4;
    Report("flushed", generation);
  }
}
