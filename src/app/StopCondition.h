// What `firstaid run --until` waits for, checked at the end of every frame:
//   state:NAME   the GlobalStateManager's state is NAME (MAIN_MENU, GAME, SUCCESS, FAILURE)
//   scene:PATH   the active scene's path, or its bare name, is PATH
//   level:N      the store's int "LEVEL_ID" is at least N
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/GameState.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/store/PersistentStore.h"

namespace app {

class StopCondition {
 public:
  static constexpr const char* kLevelKey = "LEVEL_ID";

  // None, with a one-line reason in `error`, for text that is not one of the forms above.
  static std::optional<StopCondition> Parse(std::string_view text, std::string& error);

  // False, with the reason in `error`, for a scene:PATH that no scene of `list` has as its path
  // or bare name: the run could never meet it.
  bool CanBeMet(const engine::BuildList& list, std::string& error) const;

  bool IsMet(const engine::LoadedScenes& scenes, const engine::PersistentStore& store) const;
  // As given on the command line, for messages.
  const std::string& Text() const { return m_Text; }

 private:
  enum class Kind { State, Scene, Level };

  StopCondition(Kind kind, std::string text) : m_Kind(kind), m_Text(std::move(text)) {}

  Kind m_Kind;
  std::string m_Text;
  GameState m_State = GameState::MAIN_MENU;
  std::string m_Scene;
  int m_Level = 0;
};

}  // namespace app
