#include "engine/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/scene/Recycled.h"

namespace engine {
namespace {

// SQLite's heap on the recycled lists: the statements, cursors and records a flush makes and
// frees come back from them rather than from the C allocator. SQLite is used from the main
// thread only, as the lists are.
// SQLite is C: a failed allocation must come back as null, never as an exception through it.
void* Malloc(int bytes) {
  try {
    return TakeRecycledZeroed(std::size_t(std::max(bytes, 0)));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void Free(void* block) {
  GiveRecycled(block);
}
void* Realloc(void* block, int bytes) {
  void* grown = Malloc(bytes);
  if (!grown) return nullptr;  // the old block stays as it was, as SQLite expects
  if (block) {
    std::memcpy(grown, block, std::min(RecycledSize(block), std::size_t(std::max(bytes, 0))));
    Free(block);
  }
  return grown;
}
int Size(void* block) {
  return block ? int(RecycledSize(block)) : 0;
}
int Roundup(int bytes) {
  return (bytes + 15) & ~15;
}
int Init(void*) {
  return SQLITE_OK;
}
void Shutdown(void*) {}

// Set while the program starts, before SQLite is first used (it takes its allocator then).
struct RecycledSqliteMemory {
  RecycledSqliteMemory() {
    static const sqlite3_mem_methods methods{&Malloc,  &Free, &Realloc,  &Size,
                                             &Roundup, &Init, &Shutdown, nullptr};
    sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
  }
};
__attribute__((init_priority(101))) const RecycledSqliteMemory g_RecycledSqliteMemory;

}  // namespace

int SqliteDatabase::Open(const std::filesystem::path& path) {
  // No mutex: the store is used from the main thread only.
  return OpenWith(path.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
}

int SqliteDatabase::OpenReadOnly(const std::string& uri) {
  return OpenWith(uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
}

int SqliteDatabase::OpenWith(const char* name, int flags) {
  Close();
  m_OpenError.clear();
  const int rc = sqlite3_open_v2(name, &m_Db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A handle comes back even on most failures and must be closed; keep its message first.
    m_OpenError = m_Db != nullptr ? sqlite3_errmsg(m_Db) : sqlite3_errstr(rc);
    Close();
  }
  return rc;
}

void SqliteDatabase::Close() {
  // close_v2: statements still alive keep the connection until they are finalized.
  sqlite3_close_v2(m_Db);
  m_Db = nullptr;
}

void SqliteDatabase::SetCheckpointOnClose(bool checkpoint) {
  if (m_Db != nullptr) {
    sqlite3_db_config(m_Db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1, nullptr);
  }
}

int SqliteDatabase::Execute(const char* sql) {
  if (m_Db == nullptr) return SQLITE_MISUSE;
  return sqlite3_exec(m_Db, sql, nullptr, nullptr, nullptr);
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
  if (m_Db == nullptr) return SqliteStatement();
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(m_Db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  return SqliteStatement(statement);
}

int SqliteDatabase::ErrorCode() const {
  return m_Db != nullptr ? sqlite3_errcode(m_Db) : SQLITE_MISUSE;
}

std::string SqliteDatabase::ErrorMessage() const {
  if (m_Db == nullptr) return m_OpenError.empty() ? "database is not open" : m_OpenError;
  return sqlite3_errmsg(m_Db);
}

}  // namespace engine
