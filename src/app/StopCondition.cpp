/*
 * Parses the text of --until into one of three conditions and tests it against the running game.
 * Parse fills only the field that its kind uses, and IsMet switches on the kind to read that same
 * field. CanBeMet lets a caller refuse a scene the build list lacks before waiting for it. IsMet
 * looks at the present state only, so a condition that held between two calls goes unnoticed.
 */
#include "app/StopCondition.h"

#include <charconv>

#include "app/StartScene.h"
#include "core/GlobalStateManager.h"
#include "engine/scene/Scene.h"

namespace app {
namespace {

// A state missing from this table is refused by Parse, whose message lists the names separately,
// so the two must change together.
constexpr GameState kStates[] = {GameState::MAIN_MENU, GameState::GAME, GameState::SUCCESS,
                                 GameState::FAILURE};

}  // namespace

std::optional<StopCondition> StopCondition::Parse(std::string_view text, std::string& error) {
  const std::size_t colon = text.find(':');
  // Only the first colon splits: "scene:a:b" has the kind "scene" and the value "a:b". Without a
  // colon, substr takes the whole text as the kind.
  const std::string_view kind = text.substr(0, colon);
  const std::string_view value = colon == std::string_view::npos ? "" : text.substr(colon + 1);
  const std::string usage = "--until " + std::string(text) +
                            ": expected state:SUCCESS|state:FAILURE, scene:PATH or level:N";
  if (colon == std::string_view::npos || value.empty()) {
    error = usage;
    return std::nullopt;
  }

  if (kind == "state") {
    for (GameState state : kStates) {
      if (value == ToString(state)) {
        StopCondition condition(Kind::State, std::string(text));
        condition.m_State = state;
        return condition;
      }
    }
    error = "--until " + std::string(text) + ": unknown state (MAIN_MENU, GAME, SUCCESS, FAILURE)";
    return std::nullopt;
  }
  if (kind == "scene") {
    StopCondition condition(Kind::Scene, std::string(text));
    condition.m_Scene = std::string(value);
    return condition;
  }
  if (kind == "level") {
    int level = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), level);
    // Comparing end with the end of the value refuses "3x", while ec covers text without a leading
    // number and values too big for int.
    if (ec != std::errc() || end != value.data() + value.size() || level < 0) {
      error = "--until " + std::string(text) + ": the level must be a whole number of 0 or more";
      return std::nullopt;
    }
    StopCondition condition(Kind::Level, std::string(text));
    condition.m_Level = level;
    return condition;
  }
  error = usage;
  return std::nullopt;
}

bool StopCondition::CanBeMet(const engine::BuildList& list, std::string& error) const {
  // Only a scene can be checked ahead: Parse has already matched the state name, and the level
  // depends on what the store holds during the run.
  if (m_Kind != Kind::Scene) return true;
  // As IsMet matches: the path, or the bare name (of any scene, even one that shares it).
  for (const engine::BuildList::Entry& entry : list.Entries()) {
    if (entry.path == m_Scene || engine::Scene::NameOf(entry.path) == m_Scene) return true;
  }
  error = "--until " + m_Text + ": no such scene (" + DescribeBuildList(list) + ")";
  return false;
}

bool StopCondition::IsMet(const engine::LoadedScenes& scenes,
                          const engine::PersistentStore& store) const {
  switch (m_Kind) {
    case Kind::State: {
      const GlobalStateManager* manager = GlobalStateManager::Instance();
      // Without a manager instance the state counts as not met, and the run goes on waiting.
      return manager && manager->CurrentGameState() == m_State;
    }
    case Kind::Scene: {
      const engine::Scene* active = scenes.Active();
      // With no active scene the condition is not met; otherwise the match is exact, on the full
      // path or the name.
      return active && (active->Path() == m_Scene || active->Name() == m_Scene);
    }
    case Kind::Level:
      // -1 is below every accepted N, so an absent (or non-int) level never meets it.
      return store.GetInt(kLevelKey, -1) >= m_Level;
  }
  return false;
}

}  // namespace app
