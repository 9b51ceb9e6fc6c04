// The trace as a file: a window's trace is read while the game still plays.
#include "app/TraceWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/TempFolder.h"

namespace app {
namespace {

// Opens the file afresh on each call, so it sees only what has left the writer's buffer; binary
// mode keeps line ends as written.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TraceWriter, FlushingEachLineLetsAReaderFollowEveryLineBeforeTheClose) {
  const testing_support::TempFolder folder;
  std::string error;
  auto trace = TraceWriter::Open(folder.Path() / "t.jsonl", error);
  ASSERT_TRUE(trace) << error;
  trace->SetFlushEachLine(true);
  trace->Log(engine::LogLevel::Info, "first");
  // Read while the trace is still open: without the flush after each line, the text could still
  // sit in the writer's buffer.
  EXPECT_EQ(ReadAll(trace->Path()),
            "{\"frame\":0,\"time\":0.0,\"kind\":\"log\",\"level\":\"info\","
            "\"text\":\"first\"}\n");
  trace->Log(engine::LogLevel::Warning, "second");
  const std::string text = ReadAll(trace->Path());
  // Matching through the closing brace and newline shows that the second line arrived whole.
  EXPECT_NE(text.find("\"text\":\"second\"}\n"), std::string::npos) << text;
  EXPECT_TRUE(trace->Close());
}

}  // namespace
}  // namespace app
