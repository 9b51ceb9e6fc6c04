#include "app/StoreCommand.h"

#include <memory>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/OneLine.h"
#include "app/ScopedLogSink.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PersistentStore.h"

namespace app {
namespace {

std::string Dump(const nlohmann::json& json) {
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

int StoreCommand::Run(std::ostream& out, std::ostream& err) const {
  const char* prefix = "firstaid store: ";
  if (m_DataDir && m_DataDir->empty()) {
    err << prefix << "--data-dir must not be empty\n";
    return 2;
  }
  const std::filesystem::path folder = engine::ResolveDataFolder(m_DataDir);
  if (folder.empty()) {
    err << prefix << "no data folder: pass --data-dir or set HOME\n";
    return 2;
  }

  // Looking never makes a folder: a missing one holds no progress.
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec)) {
    switch (m_Action) {
      case Action::Dump:
        out << "{}\n";
        return 0;
      case Action::Get:
        err << prefix << "no key " << OneLine(Dump(m_Key)) << ": " << folder.string()
            << " does not exist\n";
        return 1;
      case Action::Reset:
        return 0;
    }
  }
  // A reset while a game runs on the folder would be undone by the game's next flush.
  std::unique_ptr<engine::DataFolderLock> lock;
  if (m_Action == Action::Reset) {
    std::string error;
    lock = engine::DataFolderLock::Acquire(folder, error);
    if (!lock) {
      err << prefix << OneLine(error) << '\n';
      return 2;
    }
  }

  // The store reports an unusable file or folder in the log; show those as they happen.
  ScopedLogSink sink([&err](engine::LogLevel level, std::string_view text) {
    if (level != engine::LogLevel::Info) {
      err << engine::LogLevelName(level) << ": " << OneLine(text) << '\n';
    }
  });
  engine::PersistentStore store(folder);
  // A file that can only be read can still be looked at.
  const bool lookOnly = m_Action != Action::Reset && store.IsReadOnly();
  if (!store.IsPersistent() && !lookOnly) {
    err << prefix << "cannot open the store in " << folder.string() << '\n';
    return 1;
  }

  switch (m_Action) {
    case Action::Dump:
      out << Dump(store.ToJson()) << '\n';
      return 0;
    case Action::Get: {
      const auto it = store.Values().find(m_Key);
      if (it == store.Values().end()) {
        err << prefix << "no key " << OneLine(Dump(m_Key)) << " in "
            << (folder / engine::StoreFile::kFileName).string() << '\n';
        return 1;
      }
      // Strings bare, so that a shell can use them as they are; numbers as in the dump.
      if (const std::string* text = std::get_if<std::string>(&it->second)) {
        out << *text << '\n';
      } else {
        out << Dump(engine::StoreValueToJson(it->second)) << '\n';
      }
      return 0;
    }
    case Action::Reset:
      store.DeleteAll();
      if (!store.Flush()) {
        err << prefix << "could not write " << store.FilePath().string() << '\n';
        return 1;
      }
      return 0;
  }
  return 1;
}

}  // namespace app
