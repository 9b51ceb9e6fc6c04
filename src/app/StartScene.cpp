/*
 * Resolves the text that names a run's first scene to a build index, by number or by name, and
 * describes the whole build list when nothing matches.
 */
#include "app/StartScene.h"

#include <charconv>

namespace app {
namespace {

std::optional<int> BuildIndexOf(const std::string& text) {
  int index = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, index);
  // All of the text must be the number: "12a" stops early and a value too big for int sets ec, so
  // both are looked up as names. The test for '-' is needed because from_chars accepts a minus
  // sign.
  if (text.empty() || ec != std::errc() || stop != end || text.front() == '-') return std::nullopt;
  return index;
}

}  // namespace

std::string DescribeBuildList(const engine::BuildList& list) {
  if (list.Count() == 0) return "the build list is empty";
  std::string text = "the build list has";
  for (const auto& entry : list.Entries()) {
    text += (entry.index == 0 ? " " : ", ") + std::to_string(entry.index) + " " + entry.path;
  }
  return text;
}

std::optional<int> FindStartScene(const engine::BuildList& list, const std::string& scene,
                                  std::string& error) {
  const std::optional<int> index = BuildIndexOf(scene);
  // Digits are not retried as a name when no entry has that index.
  const engine::BuildList::Entry* start =
      index ? list.Find(*index) : list.Find(std::string_view(scene));
  if (!start) {
    error = "--scene " + scene + ": no such scene (" + DescribeBuildList(list) + ")";
    return std::nullopt;
  }
  return start->index;
}

}  // namespace app
