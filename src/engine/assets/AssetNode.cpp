/*
 * Turns a JSON file into typed values while collecting every problem instead of stopping at the
 * first. AssetFile reads and parses the text, then Root gives a node from which operator[] and
 * Elements step down, extending the path that error messages quote. Nodes only borrow the parsed
 * tree and the error list, so the AssetFile must outlive them and stay where it is.
 */
#include "engine/assets/AssetNode.h"

#include <cmath>
#include <limits>

#include "engine/assets/JsonText.h"

namespace engine {
namespace {

std::string Join(const std::string& path, std::string_view field) {
  // At the root the path is empty, so "scenes" stays "scenes" rather than ".scenes".
  return path.empty() ? std::string(field) : path + "." + std::string(field);
}

const char* TypeName(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "true or false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "a whole number";
    case nlohmann::json::value_t::number_float:
      return "a number";
    default:
      return "null";
  }
}

}  // namespace

void AssetErrors::Add(std::string_view field, std::string_view problem) {
  std::string message = m_File + ": ";
  // The root node has an empty path, so a failure there reads "x.json: the file: ...".
  message += field.empty() ? std::string("the file") : std::string(field);
  message += ": ";
  message += problem;
  m_Messages.push_back(std::move(message));
}

std::string AssetErrors::Text() const {
  std::string text;
  for (const std::string& m : m_Messages) {
    if (!text.empty()) text += '\n';
    text += m;
  }
  return text;
}

AssetNode AssetNode::operator[](std::string_view field) const {
  const std::string path = Join(m_Path, field);
  // The path grows even below a missing node and nothing is recorded, so a later Required on a.b.c
  // names the whole path.
  if (IsMissing()) return AssetNode(nullptr, path, *m_Errors);
  if (!m_Value->is_object()) {
    // Recorded at this node's path, not the child's, because the parent has the wrong type.
    Fail(std::string("expected an object, found ") + TypeName(*m_Value));
    return AssetNode(nullptr, path, *m_Errors);
  }
  auto it = m_Value->find(field);
  return AssetNode(it == m_Value->end() ? nullptr : &*it, path, *m_Errors);
}

std::vector<AssetNode> AssetNode::Elements() const {
  std::vector<AssetNode> out;
  if (IsMissing()) return out;
  if (!m_Value->is_array()) {
    Fail(std::string("expected an array, found ") + TypeName(*m_Value));
    return out;
  }
  for (std::size_t i = 0; i < m_Value->size(); ++i) {
    out.emplace_back(&(*m_Value)[i], m_Path + "[" + std::to_string(i) + "]", *m_Errors);
  }
  return out;
}

bool AssetNode::AsBool(bool fallback) const {
  if (IsMissing()) return fallback;
  if (!m_Value->is_boolean()) {
    Fail(std::string("expected true or false, found ") + TypeName(*m_Value));
    return fallback;
  }
  return m_Value->get<bool>();
}

int AssetNode::AsInt(int fallback) const {
  if (IsMissing()) return fallback;
  // True for signed and unsigned values, but 3.0 is stored as a float and refused.
  if (!m_Value->is_number_integer()) {
    Fail(std::string("expected a whole number, found ") + TypeName(*m_Value));
    return fallback;
  }
  const auto v = m_Value->get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    Fail("the number is out of range");
    return fallback;
  }
  return static_cast<int>(v);
}

float AssetNode::AsFloat(float fallback) const {
  if (IsMissing()) return fallback;
  if (!m_Value->is_number()) {
    Fail(std::string("expected a number, found ") + TypeName(*m_Value));
    return fallback;
  }
  const double v = m_Value->get<double>();
  // Checked before narrowing: 1e39 fits a double but not a float, and converting it would be
  // undefined.
  if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) {
    Fail("the number is out of range");
    return fallback;
  }
  return static_cast<float>(v);
}

std::string AssetNode::AsString(std::string_view fallback) const {
  if (IsMissing()) return std::string(fallback);
  if (!m_Value->is_string()) {
    Fail(std::string("expected a string, found ") + TypeName(*m_Value));
    return std::string(fallback);
  }
  return m_Value->get<std::string>();
}

const AssetNode& AssetNode::Required() const {
  // Returning the node lets a read follow: on a missing field, Required().AsInt(5) records the
  // error and still gives 5.
  if (IsMissing()) Fail("is missing");
  return *this;
}

void AssetNode::OnlyFields(std::initializer_list<std::string_view> known) const {
  // A wrong type passes silently here; operator[] reports it when a field is read.
  if (IsMissing() || !m_Value->is_object()) return;
  for (auto it = m_Value->begin(); it != m_Value->end(); ++it) {
    bool found = false;
    for (std::string_view k : known)
      found |= it.key() == k;
    if (!found) m_Errors->Add(Join(m_Path, it.key()), "unknown field");
  }
}

AssetFile::AssetFile(const std::filesystem::path& path, std::string displayName)
    : m_Errors(std::move(displayName)) {
  std::string problem;
  const std::optional<std::string> text = ReadTextFile(path, kMaxBytes, problem);
  if (!text) {
    m_Errors.Add("", problem);
    // Leaving m_Parsed false makes Root a missing node, so later reads give their fallbacks;
    // Errors holds the cause.
    return;
  }
  JsonProblem bad;
  std::optional<nlohmann::json> json = ParseJson(*text, bad);
  if (!json) {
    m_Errors.Add(bad.field, bad.problem);
    return;
  }
  m_Json = std::move(*json);
  m_Parsed = true;
}

}  // namespace engine
