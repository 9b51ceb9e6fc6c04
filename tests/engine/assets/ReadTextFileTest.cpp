// Reading a text file with a size limit: every size up to the limit reads whole, whatever it is
// against the pieces the file is read in, and one byte more is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/JsonText.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

TEST(ReadTextFile, ReadsWholeUpToTheLimitAndRefusesPastIt) {
  constexpr std::size_t kLimit = 150000;  // more than two of the 64 KiB pieces
  const testing_support::TempFolder folder;
  for (const std::size_t size : {std::size_t(0), std::size_t(65535), std::size_t(65536),
                                 std::size_t(65537), kLimit, kLimit + 1, 3 * kLimit}) {
    SCOPED_TRACE(size);
    std::string written(size, 'a');
    for (std::size_t i = 0; i < size; ++i)
      written[i] = static_cast<char>('a' + i % 26);
    const std::filesystem::path file = folder.Path() / "text.json";
    std::ofstream(file, std::ios::binary) << written;
    std::string problem;
    const std::optional<std::string> read = ReadTextFile(file, kLimit, problem);
    if (size <= kLimit) {
      ASSERT_TRUE(read) << problem;
      EXPECT_EQ(*read, written);
    } else {
      EXPECT_FALSE(read);
      EXPECT_EQ(problem, "is larger than 150000 bytes");
    }
  }
}

}  // namespace
}  // namespace engine
