// The fuzzed entry points: each takes one input as bytes and feeds it to the code that reads that
// kind of outside input. libFuzzer calls them (fuzz/FuzzMain.cpp, `make fuzz`), and the corpus
// replay test calls the same functions on every stored input with the normal compiler.
//
// An entry never writes outside its own scratch folder (under the system's temp folder) and
// returns normally for every input; anything else (a crash, a hang, a sanitizer report) is a
// finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

using Entry = void (*)(std::span<const std::uint8_t> input);

struct NamedEntry {
  std::string_view name;  // also the folder of its inputs under fuzz/corpus and fuzz/crashes
  Entry entry;
};

// An input script's text, parsed as --input reads it.
void InputScript(std::span<const std::uint8_t> input);
// A JSON asset file, read and walked as the content's loaders walk one.
void AssetFile(std::span<const std::uint8_t> input);
// remote_config.json in the data folder, read at start.
void RemoteConfig(std::span<const std::uint8_t> input);
// The bytes of store.db, opened, written once and opened again.
void StoreFile(std::span<const std::uint8_t> input);
// Rows of a well-formed store file: key, type and value taken from the input.
void StoreRows(std::span<const std::uint8_t> input);
// Command-line arguments, split at NUL bytes, with at most one frame of play.
void CommandLine(std::span<const std::uint8_t> input);

inline constexpr NamedEntry kEntries[] = {
    {"input_script", InputScript}, {"asset_file", AssetFile}, {"remote_config", RemoteConfig},
    {"store_file", StoreFile},     {"store_rows", StoreRows}, {"command_line", CommandLine},
};

}  // namespace fuzz
