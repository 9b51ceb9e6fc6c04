// `firstaid store dump|get KEY|reset`: looks at or clears the saved progress in the data folder
// without starting the game.
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace app {

class StoreCommand {
 public:
  enum class Action { Dump, Get, Reset };

  StoreCommand(Action action, std::string key, std::optional<std::string> dataDir)
      : m_Action(action), m_Key(std::move(key)), m_DataDir(std::move(dataDir)) {}

  // 0 on success; 1 when the key is absent (get) or the store cannot be opened or written;
  // 2 when there is no data folder to look in, or (reset) another process uses the folder.
  // A missing folder is an empty store and is not created.
  int Run(std::ostream& out, std::ostream& err) const;

 private:
  Action m_Action;
  std::string m_Key;  // for Get
  std::optional<std::string> m_DataDir;
};

}  // namespace app
