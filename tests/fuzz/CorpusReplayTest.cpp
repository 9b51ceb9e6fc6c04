// Replays every stored fuzz input through the entry point it was found with: the seeds under
// fuzz/corpus/NAME and each input that once crashed, under fuzz/crashes/NAME, so that a fixed
// fault stays fixed. (fuzz/findings holds crashes not fixed yet; it is not replayed.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "FuzzEntries.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

namespace fuzz {
// The entry's name in test output, not its bytes.
void PrintTo(const NamedEntry& entry, std::ostream* os) {
  *os << entry.name;
}
}  // namespace fuzz

namespace {

class CorpusReplay : public testing::TestWithParam<fuzz::NamedEntry> {};

TEST_P(CorpusReplay, EveryStoredInputReturns) {
  const fuzz::NamedEntry& entry = GetParam();
  std::size_t replayed = 0;
  for (const char* kind : {"corpus", "crashes"}) {
    const fs::path folder = fs::path(FIRSTAID_FUZZ_DIR) / kind / entry.name;
    if (!fs::is_directory(folder)) continue;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
      if (!file.is_regular_file()) continue;
      SCOPED_TRACE(file.path().string());
      const std::vector<std::uint8_t> bytes = ReadBytes(file.path());
      entry.entry(bytes);
      ++replayed;
    }
  }
  // Each entry point has seeds in the repository: none read means a moved or misnamed folder.
  EXPECT_GT(replayed, 0u) << "no inputs for " << entry.name;
}

INSTANTIATE_TEST_SUITE_P(Entries, CorpusReplay, testing::ValuesIn(fuzz::kEntries),
                         [](const testing::TestParamInfo<fuzz::NamedEntry>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
