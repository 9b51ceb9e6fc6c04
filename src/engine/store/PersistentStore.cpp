/*
 * Keeps all values in a map in memory and remembers which keys may differ from the file. Setters
 * and deletes change the map at once, mark a changed key pending and notify listeners, while reads
 * never touch the disk. Flush looks up the current value of each pending key and hands the whole
 * batch to StoreFile. Tick supplies the only clock, so the wait before an automatic flush is
 * measured between Ticks.
 */
#include "engine/store/PersistentStore.h"

#include <cmath>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

std::string_view StoreOpName(StoreOp op) {
  switch (op) {
    case StoreOp::Set:
      return "set";
    case StoreOp::Delete:
      return "delete";
    case StoreOp::DeleteAll:
      return "delete_all";
    case StoreOp::Flush:
      return "flush";
  }
  return "set";
}

nlohmann::json StoreOperationToJson(const StoreOperation& operation) {
  // An empty key under Set or Delete stays an empty string; null means the operation has no key.
  const bool hasKey = operation.op == StoreOp::Set || operation.op == StoreOp::Delete;
  return {{"op", StoreOpName(operation.op)},
          {"key", hasKey ? nlohmann::json(operation.key) : nlohmann::json(nullptr)},
          {"value", operation.value != nullptr ? StoreValueToJson(*operation.value)
                                               : nlohmann::json(nullptr)}};
}

PersistentStore::PersistentStore() = default;

// Relies on the order of the fields: Open fills m_Values and m_ReadOnly, so both must be
// constructed before m_File, and m_CannotSave after it.
PersistentStore::PersistentStore(const std::filesystem::path& dataFolder)
    : m_File(StoreFile::Open(dataFolder, m_Values, m_ReadOnly)), m_CannotSave(m_File == nullptr) {}

PersistentStore::~PersistentStore() {
  if (m_File != nullptr && HasUnflushedChanges()) {
    Log::Warning("store: closing " + m_File->Path().string() + " with " +
                 std::to_string(m_PendingKeys.size()) + " unflushed change(s)" +
                 (m_PendingDeleteAll ? " and a delete-all" : "") + "; they are lost");
  }
}

void PersistentStore::SetInt(std::string_view key, int value) {
  Set(key, value);
}

void PersistentStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning("store: refused to store a non-finite float under '" + std::string(key) + "'");
    return;
  }
  Set(key, value);
}

void PersistentStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

// Listeners get a pointer to the map's own element, because `value` may have been moved from by
// then.
void PersistentStore::Set(std::string_view key, StoreValue value) {
  auto it = m_Values.find(key);
  if (it == m_Values.end()) {
    it = m_Values.emplace(std::string(key), std::move(value)).first;
    MarkPending(key);
  } else if (!SameStoreValue(it->second, value)) {
    it->second = std::move(value);
    MarkPending(key);
  }
  // Setting the value already held writes nothing: memory matches the file or it is pending.
  Notify(StoreOp::Set, key, &it->second);
}

int PersistentStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = m_Values.find(key);
  if (it == m_Values.end()) return defaultValue;
  // Nothing is converted: a key holding the float 2.0 gives defaultValue here, not 2.
  const int* value = std::get_if<int>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

float PersistentStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = m_Values.find(key);
  if (it == m_Values.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::string PersistentStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = m_Values.find(key);
  if (it != m_Values.end()) {
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
  }
  return std::string(defaultValue);
}

// Ignores the type, so this can be true for a key where GetInt still returns its default.
bool PersistentStore::HasKey(std::string_view key) const {
  return m_Values.contains(key);
}

void PersistentStore::DeleteKey(std::string_view key) {
  // A key absent from memory is absent from the file too, or already pending deletion.
  if (const auto it = m_Values.find(key); it != m_Values.end()) {
    m_Values.erase(it);
    MarkPending(key);
  }
  Notify(StoreOp::Delete, key, nullptr);
}

void PersistentStore::DeleteAll() {
  // With an empty map there is nothing new to write: keys deleted earlier are still pending, or a
  // delete-all is.
  if (!m_Values.empty()) {
    // Asked before the pending keys are cleared; afterwards an older change would look like none
    // and its wait would start over.
    if (!HasUnflushedChanges()) m_PendingSinceUs = m_LastTickUs;
    m_Values.clear();
    // The delete-all covers every key, so earlier pending deletes need not be written.
    m_PendingKeys.clear();
    m_PendingDeleteAll = true;
  }
  Notify(StoreOp::DeleteAll, {}, nullptr);
}

void PersistentStore::MarkPending(std::string_view key) {
  // Only the first pending change sets the time, so a key written every frame cannot put the flush
  // off forever.
  if (!HasUnflushedChanges()) m_PendingSinceUs = m_LastTickUs;
  // The lookup takes the view as it is, so changing an already pending key again builds no string.
  if (!m_PendingKeys.contains(key)) m_PendingKeys.emplace(key);
}

bool PersistentStore::Flush() {
  if (!HasUnflushedChanges()) return true;
  // Opening said once that progress cannot be saved; a flush never says it again, and never
  // reports success over changes that were not written.
  if (m_CannotSave) return false;
  if (m_File != nullptr) {
    m_Changes.clear();
    for (const std::string& key : m_PendingKeys) {
      const auto it = m_Values.find(key);
      // Points into m_Values, so the map must not change before Write returns. Several changes to
      // one key become a single entry with its last value.
      m_Changes.push_back({key, it != m_Values.end() ? &it->second : nullptr});
    }
    if (!m_File->Write(m_PendingDeleteAll, m_Changes)) {
      // One line per run of failures, not one per retry each second.
      if (m_FailedFlushes++ == 0) {
        Log::Error("store: cannot write " + m_File->Path().string() + " (" + m_File->LastError() +
                   "); keeping the changes in memory and retrying");
      }
      // Restarts the wait, so Tick retries after another kFlushDelayUs instead of on the next
      // frame.
      m_PendingSinceUs = m_LastTickUs;
      return false;
    }
    if (m_FailedFlushes > 0) {
      Log::Info("store: wrote " + m_File->Path().string() + " after " +
                std::to_string(m_FailedFlushes) + " failed attempt(s)");
      m_FailedFlushes = 0;
    }
  }
  // Reached after a successful write, or with no file by choice. Cleared before notifying, so a
  // change made by a listener stays pending for the next flush.
  m_PendingKeys.clear();
  m_PendingDeleteAll = false;
  Notify(StoreOp::Flush, {}, nullptr);
  return true;
}

void PersistentStore::Tick(double unscaledSeconds) {
  // A NaN or infinity has no whole number of microseconds, so the last good time is kept.
  if (!std::isfinite(unscaledSeconds)) return;
  // Whole microseconds, as the host's clock counts: 0.1 s + 1 s is then exactly 1.1 s.
  m_LastTickUs = std::llround(unscaledSeconds * 1e6);
  if (!HasUnflushedChanges()) return;
  // A clock that went back (a restarted host loop) restarts the wait rather than stalling it.
  if (m_LastTickUs < m_PendingSinceUs) m_PendingSinceUs = m_LastTickUs;
  // A change made after the Tick at 0.1 s is flushed by a Tick at 1.1 s: 1,100,000 - 100,000
  // reaches the limit exactly. The result can be ignored, as a failed flush keeps its changes
  // pending.
  if (m_LastTickUs - m_PendingSinceUs >= kFlushDelayUs) Flush();
}

std::vector<std::string> PersistentStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(m_Values.size());
  for (const auto& entry : m_Values)
    keys.push_back(entry.first);
  return keys;
}

nlohmann::json PersistentStore::ToJson() const {
  // Starts as an object, so an empty store gives {} and not null.
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : m_Values)
    json[key] = StoreValueToJson(value);
  return json;
}

std::filesystem::path PersistentStore::FilePath() const {
  // Empty for a read-only store as well, since Open returns no file then.
  return m_File != nullptr ? m_File->Path() : std::filesystem::path();
}

void PersistentStore::Notify(StoreOp op, std::string_view key, const StoreValue* value) {
  m_Operations.Notify(StoreOperation{op, key, value});
}

}  // namespace engine
