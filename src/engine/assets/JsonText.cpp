#include "engine/assets/JsonText.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace engine {
namespace {

// Checks a text with the parser's event interface before any tree is built: counts the nesting
// and remembers the field being read, so that a bad number can be named by its place.
class CheckingReader {
 public:
  using json = nlohmann::json;

  CheckingReader(std::string_view text, int maxDepth) : m_Text(text), m_MaxDepth(maxDepth) {}

  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(json::number_integer_t) { return Value(); }
  bool number_unsigned(json::number_unsigned_t) { return Value(); }
  bool number_float(json::number_float_t, const json::string_t&) { return Value(); }
  bool string(json::string_t&) { return Value(); }
  bool binary(json::binary_t&) { return Value(); }
  bool start_object(std::size_t) { return Open(false); }
  bool start_array(std::size_t) { return Open(true); }
  bool key(json::string_t& key) {
    m_Levels.back().key = key;
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool parse_error(std::size_t position, const std::string&, const json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without the bracket.
    std::string what = e.what();
    if (const std::size_t cut = what.find("] "); cut != std::string::npos) what.erase(0, cut + 2);
    // Only syntax errors carry their place; a number too large for a double does not.
    if (e.id != 101) what += " at " + Place(position);
    Fail("is not valid JSON (" + what + ")");
    return false;
  }

  const JsonProblem& Problem() const { return m_Problem; }

 private:
  struct Level {
    bool array;
    std::size_t index = 0;
    std::string key;
  };

  bool Value() {
    if (!m_Levels.empty() && m_Levels.back().array) ++m_Levels.back().index;
    return true;
  }

  bool Open(bool array) {
    if (static_cast<int>(m_Levels.size()) >= m_MaxDepth) {
      Fail("is nested deeper than " + std::to_string(m_MaxDepth) + " levels");
      return false;
    }
    m_Levels.push_back({array, 0, {}});
    return true;
  }

  bool Close() {
    m_Levels.pop_back();
    return Value();
  }

  std::string Place(std::size_t position) const {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < position && i < m_Text.size(); ++i) {
      if (m_Text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  // The field being read: the last key of every object, the index being read of every array;
  // past six levels only "...", so that a refused deep file gives a short line.
  std::string Field() const {
    std::string path;
    for (std::size_t i = 0; i < m_Levels.size(); ++i) {
      const Level& level = m_Levels[i];
      if (i == 6) {
        path += "...";
        break;
      }
      if (level.array) {
        path += "[" + std::to_string(level.index) + "]";
      } else if (!level.key.empty()) {
        if (!path.empty()) path += '.';
        path += level.key;
      }
    }
    return Printable(path, 80);
  }

  void Fail(const std::string& problem) {
    m_Problem.field = Field();
    m_Problem.problem = Printable(problem);
  }

  std::string_view m_Text;
  int m_MaxDepth;
  std::vector<Level> m_Levels;
  JsonProblem m_Problem;
};

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, JsonProblem& problem, int maxDepth) {
  CheckingReader reader(text, maxDepth);
  try {
    if (!nlohmann::json::sax_parse(text, &reader)) {
      problem = reader.Problem();
      return std::nullopt;
    }
    // Known to be well formed and shallow now: the tree can be built.
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    problem = {"", Printable(std::string("is not valid JSON (") + e.what() + ")")};
  } catch (const std::bad_alloc&) {
    problem = {"", "is too large to read"};
  }
  return std::nullopt;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes,
                                        std::string& problem) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    problem = ec || !std::filesystem::exists(path, ec) ? "cannot be read" : "is not a file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "cannot be read";
    return std::nullopt;
  }
  // Read in pieces up to one byte past the limit rather than trusting the size on disk, which may
  // change; a buffer of the whole limit would be cleared (and paged in) for every small file.
  constexpr std::size_t kPiece = 64 * 1024;
  std::string text;
  std::size_t got = 0;
  while (got <= maxBytes) {
    const std::size_t want = std::min(kPiece, maxBytes + 1 - got);
    text.resize(got + want);
    in.read(text.data() + got, static_cast<std::streamsize>(want));
    if (in.bad()) {
      problem = "cannot be read";
      return std::nullopt;
    }
    got += static_cast<std::size_t>(in.gcount());
    if (static_cast<std::size_t>(in.gcount()) < want) break;  // the end of the file
  }
  if (got > maxBytes) {
    problem = "is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  text.resize(got);
  return text;
}

std::string Printable(std::string_view text, std::size_t limit) {
  std::string out;
  for (const char c : text) {
    if (out.size() >= limit) {
      out += "...";
      break;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    }
  }
  return out;
}

}  // namespace engine
