/*
 * Each entry hands one block of arbitrary bytes to one parser or loader and discards the result,
 * so what counts is that the call returns. Input scripts are parsed straight from memory and
 * command lines are split into arguments; the other entries write a file into an emptied folder
 * and load it from disk. The scratch folder is shared by the whole process, and the command line
 * entry also changes the environment and current directory, so inputs must run one at a time.
 */
#include "FuzzEntries.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "engine/assets/AssetNode.h"
#include "engine/scene/BuildList.h"
#include "engine/services/RemoteConfig.h"
#include "engine/store/StoreFile.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// A view, not a copy: it lasts only as long as the input, may hold NUL bytes and has no
// terminator.
std::string_view Text(std::span<const std::uint8_t> input) {
  return {reinterpret_cast<const char*>(input.data()), input.size()};
}

// One scratch folder per process, emptied before each input and removed at exit.
struct ScratchFolder {
  // The process id keeps fuzzers running side by side out of each other's files.
  fs::path path = fs::temp_directory_path() / ("firstaid-fuzz-" + std::to_string(getpid()));
  ScratchFolder() { fs::create_directories(path); }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Made on first use, so an entry that never touches the disk leaves no folder behind.
const fs::path& Scratch() {
  static const ScratchFolder folder;
  return folder.path;
}

// A failed removal is ignored, but a failed creation throws.
fs::path FreshFolder(const std::string& name) {
  const fs::path folder = Scratch() / name;
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
  return folder;
}

// The stream closes on return, so the bytes are in the file before a loader opens it.
void Write(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every node, depth first, through each kind of read the loaders make.
void Walk(const engine::AssetNode& node, int depth) {
  // The root is depth 0, so nodes down to depth 64 are read. The missing check also ends the
  // "name" lookups below, which would otherwise recurse to the cap from every node.
  if (depth > 64 || node.IsMissing()) return;
  (void)node.AsBool(false);
  (void)node.AsInt(0);
  (void)node.AsFloat(0.0f);
  (void)node.AsString();
  for (const engine::AssetNode& element : node.Elements())
    Walk(element, depth + 1);
  Walk(node["name"], depth + 1);
  node.OnlyFields({"name"});
}

}  // namespace

void InputScript(std::span<const std::uint8_t> input) {
  std::string error;
  (void)app::InputScript::Parse(Text(input), error);
}

void AssetFile(std::span<const std::uint8_t> input) {
  const fs::path file = FreshFolder("asset") / "asset.json";
  Write(file, Text(input));
  engine::AssetFile asset(file, "fuzz/asset.json");
  if (asset.Parsed()) Walk(asset.Root(), 0);
}

void RemoteConfig(std::span<const std::uint8_t> input) {
  const fs::path data = FreshFolder("remote");
  const fs::path assets = data / "assets";
  fs::create_directories(assets);
  Write(data / engine::RemoteConfig::kFileName, Text(input));
  engine::RemoteConfig config(data, assets);
  (void)config.GetValue("LevelPipeline", "");
}

void StoreFile(std::span<const std::uint8_t> input) {
  const fs::path data = FreshFolder("store");
  Write(data / engine::StoreFile::kFileName, Text(input));
  engine::StoreMap values;
  bool readOnly = false;
  // The store lives only inside this if, so it is released before the second open, which reads
  // back what the first open and the write left.
  if (auto store = engine::StoreFile::Open(data, values, readOnly)) {
    const engine::StoreValue level = 3;
    const engine::StoreFile::Change change{"LEVEL_ID", &level};
    (void)store->Write(false, std::span(&change, 1));
  }
  engine::StoreMap again;
  (void)engine::StoreFile::Open(data, again, readOnly);
}

void StoreRows(std::span<const std::uint8_t> input) {
  const fs::path data = FreshFolder("rows");
  {
    // Opened and released first, because the insert below needs the kv table to exist already.
    engine::StoreMap values;
    bool readOnly = false;
    if (!engine::StoreFile::Open(data, values, readOnly)) return;
  }
  // Rows of "key\ttype\tvalue" lines, bound as they come: the value as text, or as a number when
  // it reads as one, or as a blob when it starts with 'x'.
  sqlite3* db = nullptr;
  const std::string file = (data / engine::StoreFile::kFileName).string();
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)", -1,
                       &insert, nullptr);
    std::istringstream lines{std::string(Text(input))};
    std::string line;
    while (insert && std::getline(lines, line)) {
      // "LEVEL_ID\t1\t3" gives a = 8 and b = 10, hence key "LEVEL_ID", type "1" and value "3".
      // Lines with fewer than two tabs are skipped; later tabs stay in the value.
      const std::size_t a = line.find('\t');
      const std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
      if (b == std::string::npos) continue;
      const std::string key = line.substr(0, a);
      const std::string type = line.substr(a + 1, b - a - 1);
      const std::string value = line.substr(b + 1);
      sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(insert, 2, std::strtoll(type.c_str(), nullptr, 10));
      char* end = nullptr;
      const double number = std::strtod(value.c_str(), &end);
      // The bytes after the 'x' are bound raw: "x41" is a blob of the two characters '4' and '1'.
      if (!value.empty() && value[0] == 'x') {
        sqlite3_bind_blob(insert, 3, value.data() + 1, static_cast<int>(value.size() - 1),
                          SQLITE_TRANSIENT);
      } else if (!value.empty() && end == value.c_str() + value.size()) {
        // "12" is bound as an integer, "1.5" and "1e3" as doubles, and "12a", not wholly consumed
        // by strtod, as text.
        if (value.find_first_of(".eE") == std::string::npos)
          sqlite3_bind_int64(insert, 3, std::strtoll(value.c_str(), nullptr, 10));
        else
          sqlite3_bind_double(insert, 3, number);
      } else {
        sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
      }
      sqlite3_step(insert);
      // A statement must be reset before it can be bound again; a row that failed to insert does
      // not stop the next.
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
  }
  sqlite3_close(db);
  engine::StoreMap values;
  bool readOnly = false;
  (void)engine::StoreFile::Open(data, values, readOnly);
}

void CommandLine(std::span<const std::uint8_t> input) {
  // The arguments, each up to a NUL byte; paths that leave the scratch folder are not tried (the
  // game may write where the command line points).
  std::vector<std::string> args{"firstaid"};
  std::string current;
  // "a\0\0b" adds "a", an empty argument and "b"; a trailing empty one is not added.
  for (char c : Text(input)) {
    if (c == '\0') {
      args.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) args.push_back(std::move(current));
  for (const std::string& arg : args) {
    // A window, or a path that leaves the scratch folder, is not tried.
    if (arg == "play" || arg.find('/') != std::string::npos || arg.find("..") != std::string::npos)
      return;
  }
  // One frame at most: --seconds or a second --frames is refused.
  args.push_back("--frames");
  args.push_back("1");
  const fs::path folder = FreshFolder("cli");
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  setenv("HOME", folder.c_str(), 1);
  std::error_code ec;
  const fs::path before = fs::current_path(ec);
  fs::current_path(folder, ec);

  std::vector<const char*> argv;
  // These pointers refer into args, which must not change from here until the run ends.
  for (const std::string& arg : args)
    argv.push_back(arg.c_str());
  std::ostringstream out, err;
  const app::SceneSource scenes = [](std::string&) -> std::optional<engine::BuildList> {
    engine::BuildList list;
    list.Add("scenes/Empty.scene", [](engine::Scene&) {});
    return list;
  };
  (void)app::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, scenes);
  // Leaves the folder before the next input's FreshFolder call removes it.
  fs::current_path(before, ec);
}

}  // namespace fuzz
