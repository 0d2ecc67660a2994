#include "engine/storage/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

// Journal settings: WAL with synchronous=NORMAL. A commit then appends the frame's pages to the
// -wal file and returns without an fsync, so EndFrame costs a few writes into the page cache.
// Once write() has returned the data belongs to the kernel, so a committed frame survives the
// game crashing or being killed; WAL checksums mean a power cut can lose the newest frames but
// never keeps half of one. Save() closes that gap: a TRUNCATE checkpoint syncs the WAL, copies
// it into the database file, syncs that, and empties the WAL.

namespace wh {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kApplicationId = 0x57484B56;  // "WHKV": tells our saves from other SQLite files
constexpr int kSchemaVersion = 1;
constexpr int kOpenBusyTimeoutMs = 2000;  // at start-up, wait out another game's checkpoint
constexpr int kFrameBusyTimeoutMs = 50;   // in play, never stall a frame for long
constexpr int kMaxRetryGap = 128;         // frames, about two seconds
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

enum Kind : int { kInt = 1, kFloat = 2, kText = 3 };

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
  fs::path r = p;
  r += std::string(suffix);
  return r;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string DbError(sqlite3* db, int rc) {
  std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return text + " (code " + std::to_string(rc) + ")";
}

// The file is created here, owner-only, before SQLite opens it: SQLite gives the -wal, -shm and
// -journal files the mode of the database file, so they are 0600 too. An existing save (or a
// side file left by a crash) that is readable by others is tightened.
bool PreparePrivateFile(const fs::path& file, std::string* why) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (ok && (st.st_mode & 0777) != 0600) ok = ::fchmod(fd, 0600) == 0;
  if (!ok) *why = std::string("cannot make it owner-only: ") + std::strerror(errno);
  ::close(fd);
  for (const char* side : kSideFiles) {
    const fs::path p = WithSuffix(file, side);
    if (::stat(p.c_str(), &st) == 0 && (st.st_mode & 0777) != 0600 && ::chmod(p.c_str(), 0600) != 0) {
      Log("storage: cannot make " + p.string() + " owner-only: " + std::strerror(errno));
    }
  }
  return ok;
}

// Renames the file to "<name>.corrupt-YYYYMMDD-HHMMSS" ("-2", "-3"... when taken), and its side
// files with it: a WAL may hold the newest part of the damaged save, and left beside the fresh
// file SQLite would throw it away.
std::optional<fs::path> MoveAside(const fs::path& file, std::string* why) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const fs::path base = WithSuffix(file, std::string(".corrupt-") + stamp);
  fs::path target = base;
  auto taken = [](const fs::path& t) {
    return Exists(t) || std::any_of(std::begin(kSideFiles), std::end(kSideFiles),
                                    [&](const char* s) { return Exists(WithSuffix(t, s)); });
  };
  for (int n = 2; taken(target); ++n) {
    target = WithSuffix(base, "-");
    target += std::to_string(n);
  }

  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    *why = ec.message();
    return std::nullopt;
  }
  for (const char* side : kSideFiles) {
    const fs::path from = WithSuffix(file, side);
    if (!Exists(from)) continue;
    fs::rename(from, WithSuffix(target, side), ec);
    if (ec) {
      *why = "moved the file but not " + from.string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  return target;
}

struct QueryResult {
  int rc = SQLITE_OK;
  int64_t value = 0;
  std::string text;
  std::string error;
};

// Runs a fixed one-row statement (a pragma or a count) and returns its first column.
QueryResult QueryOne(sqlite3* db, const char* sql) {
  QueryResult r;
  sqlite3_stmt* stmt = nullptr;
  r.rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (r.rc == SQLITE_OK) {
    r.rc = sqlite3_step(stmt);
    if (r.rc == SQLITE_ROW) {
      r.rc = SQLITE_OK;
      r.value = sqlite3_column_int64(stmt, 0);
      if (const auto* t = sqlite3_column_text(stmt, 0)) r.text = reinterpret_cast<const char*>(t);
    } else if (r.rc == SQLITE_DONE) {
      r.rc = SQLITE_OK;
    }
  }
  if (r.rc != SQLITE_OK) r.error = std::string(sql) + ": " + DbError(db, r.rc);
  sqlite3_finalize(stmt);
  return r;
}

}  // namespace

KeyValueStore::KeyValueStore(fs::path file) : file_(std::move(file)) {}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(file));
  const std::string name = file.string();
  std::string why;
  if (!PreparePrivateFile(file, &why)) {
    Log("storage: cannot create or open the save file " + name + ": " + why + "; progress will not be kept");
    return nullptr;
  }
  LoadResult result = store->Load(&why);
  if (result == LoadResult::kOk) return store;
  store->Close();
  if (result == LoadResult::kFailed) {
    Log("storage: cannot open the save file " + name + ": " + why + "; progress will not be kept");
    return nullptr;
  }

  std::string moveWhy;
  const auto aside = MoveAside(file, &moveWhy);
  if (!aside) {
    Log("storage: the save file " + name + " is not readable (" + why + ") and cannot be moved aside (" +
        moveWhy + "); progress will not be kept");
    return nullptr;
  }
  Log("storage: the save file " + name + " is not a readable Wordheap save (" + why + "); moved it to " +
      aside->string() + " and started a fresh save with default values");
  if (!PreparePrivateFile(file, &why)) {
    Log("storage: cannot create a fresh save file " + name + ": " + why + "; progress will not be kept");
    return nullptr;
  }
  result = store->Load(&why);
  if (result != LoadResult::kOk) {
    store->Close();
    Log("storage: cannot start a fresh save file " + name + ": " + why + "; progress will not be kept");
    return nullptr;
  }
  return store;
}

KeyValueStore::LoadResult KeyValueStore::Load(std::string* why) {
  cache_.clear();
  staged_.clear();
  auto fail = [&](int rc, std::string text) {
    *why = std::move(text);
    return IsCorruption(rc) ? LoadResult::kNotOurs : LoadResult::kFailed;
  };
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return fail(rc, DbError(db_, rc));
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
  // Until the file has proved to be ours, closing must not checkpoint a WAL into it: a damaged
  // save is moved aside exactly as it was found, its WAL beside it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Garbage bytes fail right here with "file is not a database".
  const QueryResult appId = QueryOne(db_, "PRAGMA application_id");
  if (appId.rc != SQLITE_OK) return fail(appId.rc, appId.error);
  const QueryResult version = QueryOne(db_, "PRAGMA user_version");
  if (version.rc != SQLITE_OK) return fail(version.rc, version.error);
  const QueryResult objects = QueryOne(db_, "SELECT count(*) FROM sqlite_schema");
  if (objects.rc != SQLITE_OK) return fail(objects.rc, objects.error);

  const bool fresh = appId.value == 0 && version.value == 0 && objects.value == 0;
  if (!fresh && appId.value != kApplicationId) {
    *why = "it is a database of another program";
    return LoadResult::kNotOurs;
  }
  if (!fresh && version.value != kSchemaVersion) {
    *why = "its format version is " + std::to_string(version.value) + ", this game reads " +
           std::to_string(kSchemaVersion);
    return LoadResult::kNotOurs;
  }

  const QueryResult mode = QueryOne(db_, "PRAGMA journal_mode=WAL");
  if (mode.rc != SQLITE_OK) return fail(mode.rc, mode.error);
  const bool wal = mode.text == "wal";
  if (!wal) {
    Log("storage: " + file_.string() + " cannot use write-ahead logging (journal mode " + mode.text +
        "); every frame that writes will wait for the disk");
  }
  // Without WAL every commit syncs anyway, so FULL costs little more and makes each one durable.
  rc = sqlite3_exec(db_, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr, nullptr,
                    nullptr);
  if (rc != SQLITE_OK) return fail(rc, DbError(db_, rc));

  if (fresh && !CreateSchema(why)) return LoadResult::kFailed;

  const QueryResult check = QueryOne(db_, "PRAGMA quick_check");
  if (check.rc != SQLITE_OK) return fail(check.rc, check.error);
  if (check.text != "ok") {
    *why = "integrity check: " + check.text;
    return LoadResult::kNotOurs;
  }

  // Our id and version but tables that do not match is a save we cannot use either.
  const LoadResult rows = LoadRows(why);
  if (rows != LoadResult::kOk) return rows;
  const bool prepared =
      Prepare("BEGIN IMMEDIATE", &begin_, why) && Prepare("COMMIT", &commit_, why) &&
      Prepare("ROLLBACK", &rollback_, why) &&
      Prepare("INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)", &upsert_, why) &&
      Prepare("DELETE FROM kv WHERE key = ?1", &erase_, why);
  if (!prepared) return LoadResult::kNotOurs;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(db_, kFrameBusyTimeoutMs);
  return LoadResult::kOk;
}

bool KeyValueStore::CreateSchema(std::string* why) {
  static_assert(kApplicationId == 1464355670 && kSchemaVersion == 1, "keep the schema text in step");
  const char* schema =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
      " value NOT NULL) WITHOUT ROWID;"
      "PRAGMA application_id=1464355670;"
      "PRAGMA user_version=1;"
      "COMMIT;";
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, schema, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    *why = std::string("cannot create the table: ") + (message != nullptr ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  // Put the header and the table into the database file itself rather than leaving them in the
  // WAL alone: a zero-length database file next to a WAL is taken as empty on the next open.
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return true;
}

KeyValueStore::LoadResult KeyValueStore::LoadRows(std::string* why) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM kv", -1, &select, nullptr);
  if (rc != SQLITE_OK) {
    *why = "its table does not match: " + DbError(db_, rc);
    sqlite3_finalize(select);
    return (rc & 0xff) == SQLITE_ERROR || IsCorruption(rc) ? LoadResult::kNotOurs : LoadResult::kFailed;
  }
  int skipped = 0;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = sqlite3_column_text(select, 0);
    if (keyText == nullptr) {
      ++skipped;
      continue;
    }
    std::string key(reinterpret_cast<const char*>(keyText),
                    static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    const int kind = sqlite3_column_int(select, 1);
    const int type = sqlite3_column_type(select, 2);
    const int64_t number = sqlite3_column_int64(select, 2);
    if (kind == kInt && type == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX) {
      cache_.insert_or_assign(std::move(key), Value(static_cast<int32_t>(number)));
    } else if (kind == kFloat && type == SQLITE_INTEGER && number >= 0 && number <= UINT32_MAX) {
      cache_.insert_or_assign(std::move(key), Value(std::bit_cast<float>(static_cast<uint32_t>(number))));
    } else if (kind == kText && type == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      cache_.insert_or_assign(
          std::move(key),
          Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2)))));
    } else {
      ++skipped;
    }
  }
  if (rc != SQLITE_DONE) {
    *why = "reading the saved values: " + DbError(db_, rc);
    sqlite3_finalize(select);
    return IsCorruption(rc) ? LoadResult::kNotOurs : LoadResult::kFailed;
  }
  sqlite3_finalize(select);
  if (skipped > 0) {
    Log("storage: ignored " + std::to_string(skipped) + " unreadable entries in " + file_.string() +
        "; those keys read as their defaults");
  }
  return LoadResult::kOk;
}

bool KeyValueStore::Prepare(const char* sql, sqlite3_stmt** stmt, std::string* why) {
  const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
  if (rc == SQLITE_OK) return true;
  *why = std::string("cannot prepare \"") + sql + "\": " + DbError(db_, rc);
  return false;
}

void KeyValueStore::Close() {
  for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &erase_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_ != nullptr) {
    const int rc = sqlite3_close(db_);
    if (rc != SQLITE_OK) Log("storage: closing " + file_.string() + " failed: " + DbError(db_, rc));
    db_ = nullptr;
  }
}

KeyValueStore::~KeyValueStore() {
  if (!staged_.empty() && !Commit()) {
    Log("storage: " + std::to_string(staged_.size()) + " changes could not be written to " + file_.string() +
        " before closing and are lost");
  }
  Close();
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t def) const {
  const auto it = cache_.find(key);
  if (it == cache_.end()) return def;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v != nullptr ? *v : def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
  const auto it = cache_.find(key);
  if (it == cache_.end()) return def;
  const auto* v = std::get_if<float>(&it->second);
  return v != nullptr ? *v : def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
  const auto it = cache_.find(key);
  if (it != cache_.end()) {
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  }
  return std::string(def);
}

bool KeyValueStore::HasKey(std::string_view key) const {
  return cache_.find(key) != cache_.end();
}

void KeyValueStore::SetInt(std::string_view key, int32_t value) {
  Put(key, Value(value));
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
  Put(key, Value(value));
}
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Put(key, Value(std::string(value)));
}

void KeyValueStore::Put(std::string_view key, Value value) {
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    // The game rewrites unchanged values often (settings screens, counters read-modify-write);
    // those need no commit. Floats compare by bits so -0 and NaN payloads are kept exactly.
    const bool same =
        it->second.index() == value.index() &&
        (std::holds_alternative<float>(value) ? std::bit_cast<uint32_t>(std::get<float>(value)) ==
                                                    std::bit_cast<uint32_t>(std::get<float>(it->second))
                                              : it->second == value);
    if (same) return;
    it->second = value;
  } else {
    cache_.emplace(std::string(key), value);
  }
  auto staged = staged_.find(key);
  if (staged != staged_.end()) {
    staged->second = std::move(value);
  } else {
    staged_.emplace(std::string(key), std::move(value));
  }
}

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return;
  cache_.erase(it);
  auto staged = staged_.find(key);
  if (staged != staged_.end()) {
    staged->second = std::nullopt;
  } else {
    staged_.emplace(std::string(key), std::nullopt);
  }
}

void KeyValueStore::EndFrame() {
  if (staged_.empty()) return;
  if (retryIn_ > 0) {
    --retryIn_;
    return;
  }
  Commit();
}

void KeyValueStore::Save() {
  if (!Commit()) {
    Log("storage: could not save " + file_.string() + " now; " + std::to_string(staged_.size()) +
        " changes are kept in memory for the next try");
    return;
  }
  if (db_ == nullptr) return;
  int logFrames = 0;
  int copied = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied);
  if (rc != SQLITE_OK) {
    Log("storage: saving " + file_.string() + " to disk did not finish: " + DbError(db_, rc) +
        "; the values are committed and will reach the disk later");
  }
}

bool KeyValueStore::Exec(sqlite3_stmt* stmt, std::string* error) {
  const int rc = sqlite3_step(stmt);
  const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
  if (!ok && error != nullptr && error->empty()) *error = DbError(db_, rc);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return ok;
}

bool KeyValueStore::Commit() {
  if (staged_.empty()) return true;
  if (db_ == nullptr) return false;
  std::string error;
  bool ok = Exec(begin_, &error);
  for (auto it = staged_.begin(); ok && it != staged_.end(); ++it) {
    const std::string& key = it->first;
    sqlite3_stmt* stmt = it->second ? upsert_ : erase_;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it->second) {
      const Value& v = *it->second;
      if (const auto* i = std::get_if<int32_t>(&v)) {
        sqlite3_bind_int(stmt, 2, kInt);
        sqlite3_bind_int64(stmt, 3, *i);
      } else if (const auto* f = std::get_if<float>(&v)) {
        sqlite3_bind_int(stmt, 2, kFloat);
        sqlite3_bind_int64(stmt, 3, std::bit_cast<uint32_t>(*f));
      } else {
        const auto& s = std::get<std::string>(v);
        sqlite3_bind_int(stmt, 2, kText);
        sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    ok = Exec(stmt, &error);
  }
  if (ok) {
    ok = Exec(commit_, &error);
  }
  if (!ok) {
    // A failed statement or COMMIT can leave the transaction open; end it so the next attempt
    // starts clean. The frame's writes stay staged and in the cache.
    if (!sqlite3_get_autocommit(db_)) Exec(rollback_, nullptr);
    if (!failing_) {
      Log("storage: cannot write " + std::to_string(staged_.size()) + " changes to " + file_.string() + ": " +
          error + "; keeping them in memory and trying again");
    }
    failing_ = true;
    retryGap_ = std::min(std::max(1, retryGap_ * 2), kMaxRetryGap);
    retryIn_ = retryGap_;
    return false;
  }
  staged_.clear();
  retryIn_ = 0;
  retryGap_ = 0;
  if (failing_) {
    Log("storage: writing to " + file_.string() + " works again; the kept changes are saved");
    failing_ = false;
  }
  return true;
}

}  // namespace wh
