// Reading data assets (JSON files under assets/) with errors that name the file and the field.
//
// An AssetNode is a place in a parsed file ("TutorialScenes[2].scenePath"). Reads of a missing
// field give the caller's default; reads of a field of the wrong type, and required fields that
// are missing, record an error and give the default too, so a loader reads everything it can and
// reports every problem at once. Unknown fields are errors as well: they are nearly always typos.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AssetErrors {
 public:
  explicit AssetErrors(std::string file) : m_File(std::move(file)) {}
  const std::string& File() const { return m_File; }
  void Add(std::string_view field, std::string_view problem);
  bool Empty() const { return m_Messages.empty(); }
  // Every problem, one per line: "assets/levels/pipeline.json: TutorialScenes[2].scenePath: ...".
  std::string Text() const;
  const std::vector<std::string>& Messages() const { return m_Messages; }

 private:
  std::string m_File;
  std::vector<std::string> m_Messages;
};

class AssetNode {
 public:
  AssetNode(const nlohmann::json* value, std::string path, AssetErrors& errors)
      : m_Value(value), m_Path(std::move(path)), m_Errors(&errors) {}

  bool IsMissing() const { return m_Value == nullptr || m_Value->is_null(); }
  const std::string& Path() const { return m_Path; }

  // A field of an object; missing when absent (or when this node is not an object, which is
  // reported once here).
  AssetNode operator[](std::string_view field) const;
  // The elements of an array (none, and an error, when it is not an array).
  std::vector<AssetNode> Elements() const;

  bool AsBool(bool fallback) const;
  int AsInt(int fallback) const;
  float AsFloat(float fallback) const;
  std::string AsString(std::string_view fallback = {}) const;

  // Records an error when missing.
  const AssetNode& Required() const;
  // Records an error for every field not in `known` (objects only).
  void OnlyFields(std::initializer_list<std::string_view> known) const;
  // Records an error at this node.
  void Fail(std::string_view problem) const { m_Errors->Add(m_Path, problem); }

 private:
  const nlohmann::json* m_Value;
  std::string m_Path;
  AssetErrors* m_Errors;
};

// A parsed asset file and the errors found while reading it.
class AssetFile {
 public:
  // The largest asset the game reads; the shipped ones are a few kilobytes.
  static constexpr std::size_t kMaxBytes = 4u << 20;

  // Reads and parses `path`; `displayName` is how errors name the file (a path under assets/).
  // A file too large, too deeply nested or not valid JSON (a number beyond a double included)
  // is an error at the field where the parser stopped, never an exception.
  AssetFile(const std::filesystem::path& path, std::string displayName);

  bool Parsed() const { return m_Parsed; }
  AssetNode Root() { return AssetNode(m_Parsed ? &m_Json : nullptr, "", m_Errors); }
  AssetErrors& Errors() { return m_Errors; }

 private:
  nlohmann::json m_Json;
  AssetErrors m_Errors;
  bool m_Parsed = false;
};

}  // namespace engine
