// Reading JSON text that comes from outside the program (data assets, the fetched remote
// configuration) without trusting it: a size limit before anything is read into memory, a
// nesting limit before anything is built, and no exception out of the parser.
//
// The nesting limit matters because the parsed tree is later walked recursively (turned back
// into text, compared, copied): a file of 100,000 nested arrays would overflow the stack there.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deeper than any asset the game has (they nest three or four levels).
inline constexpr int kMaxJsonDepth = 64;

// Where a JSON text went wrong: `field` is a path like "TutorialScenes[2]" (empty for the top
// level), `problem` one printable line such as "is not valid JSON (... at line 3, column 9)".
struct JsonProblem {
  std::string field;
  std::string problem;
};

// Parses one JSON value. Never throws: on failure gives nothing and fills `problem`.
std::optional<nlohmann::json> ParseJson(std::string_view text, JsonProblem& problem,
                                        int maxDepth = kMaxJsonDepth);

// Reads a regular file of at most `maxBytes`. On failure gives nothing and sets `problem` to a
// phrase that follows the file's name ("cannot be read", "is larger than 1048576 bytes").
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes,
                                        std::string& problem);

// `text` safe to quote in a one-line message: bytes outside printable ASCII become \xNN, and the
// text is cut to about `limit` characters with "..." after it.
std::string Printable(std::string_view text, std::size_t limit = 120);

}  // namespace engine
