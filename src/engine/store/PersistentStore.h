// The game's persistent key-value store: ints, floats and strings under string keys, kept in
// memory and written to `<data folder>/store.db` by Flush, or by Tick within a second of a write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/event/Event.h"
#include "engine/store/StoreFile.h"
#include "engine/store/StoreValue.h"

namespace engine {

enum class StoreOp { Set, Delete, DeleteAll, Flush };

// "set", "delete", "delete_all" or "flush": the names the trace uses.
std::string_view StoreOpName(StoreOp op);

// What the store just did. The views are valid only while the event is being notified.
struct StoreOperation {
  StoreOp op;
  std::string_view key;     // empty for DeleteAll and Flush
  const StoreValue* value;  // the value stored, for Set; null otherwise
};

// {"op": name, "key": key or null, "value": value or null}, for the trace.
nlohmann::json StoreOperationToJson(const StoreOperation& operation);

class PersistentStore {
 public:
  // How long a write may wait in memory before Tick writes it to disk.
  static constexpr std::int64_t kFlushDelayUs = 1'000'000;

  // Memory only: nothing is read or written, Flush always succeeds. For tests and fallbacks.
  PersistentStore();
  // Opens `<dataFolder>/store.db`, creating what is missing. Never fails: an unreadable file is
  // moved aside and an unusable folder leaves the store in memory only, both logged as errors;
  // a file that can be read but not written is read (see IsReadOnly).
  explicit PersistentStore(const std::filesystem::path& dataFolder);
  // Does not flush (the host flushes at quit); unflushed changes are logged as lost.
  ~PersistentStore();
  PersistentStore(const PersistentStore&) = delete;
  PersistentStore& operator=(const PersistentStore&) = delete;

  void SetInt(std::string_view key, int value);
  // NaN and infinities are refused with a warning, keeping the old value: no file or dump
  // could hold them as numbers.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // The stored value, or `defaultValue` when the key is absent or holds another type.
  // GetInt and GetFloat never allocate.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every change since the last flush in one transaction. True when nothing is left
  // unwritten; on failure (logged) the changes stay pending and the next flush retries them.
  bool Flush();
  // Called by the host once per frame with the unscaled seconds since start-up. Flushes once
  // the oldest unflushed change has waited kFlushDelayUs, counted from the Tick before it.
  void Tick(double unscaledSeconds);
  bool HasUnflushedChanges() const { return m_PendingDeleteAll || !m_PendingKeys.empty(); }

  // Every key, in byte order.
  std::vector<std::string> Keys() const;
  const StoreMap& Values() const { return m_Values; }
  // One object of every key and its value (see StoreValueToJson), keys sorted.
  nlohmann::json ToJson() const;

  // False when memory only, by choice or because no file could be used. In the second case every
  // Flush with changes fails (quietly: opening said why).
  bool IsPersistent() const { return m_File != nullptr; }
  // The saved progress was read but cannot be written (a read-only folder or disk, a file that
  // could not be moved aside): values are what the file held, and every Flush fails, quietly.
  bool IsReadOnly() const { return m_ReadOnly; }
  // `<data folder>/store.db`, or empty when memory only.
  std::filesystem::path FilePath() const;

  // Raised after every set, delete and delete-all, and after every flush that wrote something.
  Event<const StoreOperation&>& Operations() { return m_Operations; }

 private:
  void Set(std::string_view key, StoreValue value);
  void MarkPending(std::string_view key);
  void Notify(StoreOp op, std::string_view key, const StoreValue* value);

  StoreMap m_Values;
  // Before m_File: opening the file sets it.
  bool m_ReadOnly = false;
  std::unique_ptr<StoreFile> m_File;
  // A folder was given but no file in it can be written.
  bool m_CannotSave = false;
  // Keys set or deleted since the last flush; a key absent from m_Values is to be deleted.
  std::set<std::string, std::less<>> m_PendingKeys;
  // The file is to be emptied before the pending keys are written.
  bool m_PendingDeleteAll = false;
  std::int64_t m_LastTickUs = 0;
  std::int64_t m_PendingSinceUs = 0;
  int m_FailedFlushes = 0;
  std::vector<StoreFile::Change> m_Changes;  // reused by Flush
  Event<const StoreOperation&> m_Operations;
};

}  // namespace engine
