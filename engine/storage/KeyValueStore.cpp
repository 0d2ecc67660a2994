#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <functional>

#include "engine/core/Log.h"
#include "engine/storage/StoreFile.h"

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
// A value bigger than this may be the one that does not fit on a nearly full disk, and is then
// written on its own; smaller ones (every number) always go with their frame.
constexpr std::size_t kParkableBytes = 256;

enum Kind : int { kInt = 1, kFloat = 2, kText = 3 };

// Whether a failure to read the save is the file's doing. Besides the plain verdicts, a damaged
// record or schema can make SQLite ask for an absurd amount of memory or a value past its size
// limit. "Out of memory" is the file's fault only while memory is in fact to be had: a real
// shortage must never cost the player a save that is sound.
bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
      primary == SQLITE_TOOBIG)
    return true;
  if (primary != SQLITE_NOMEM) return false;
  void* probe = sqlite3_malloc(1 << 20);
  sqlite3_free(probe);
  return probe != nullptr;
}

std::string DbError(sqlite3* db, int rc) {
  std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return text + " (code " + std::to_string(rc) + ")";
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

// SQLite's full check, not the quick one: a save with rows out of key order or NULLs where the
// table forbids them passes quick_check, and the writes of a session on it leave it as broken. It
// runs at every open: on the game's save of a few dozen values it costs nothing measurable, and
// on one of 20,000 values about 0.3 ms of a 5.5 ms open (bench/storage_bench, BM_OpenSave).
QueryResult CheckIntegrity(sqlite3* db) {
  QueryResult r = QueryOne(db, "PRAGMA integrity_check(1)");
  if (r.rc == SQLITE_OK && r.text != "ok") {
    r.rc = SQLITE_CORRUPT;
    r.error = "integrity check: " + r.text;
  }
  return r;
}

}  // namespace

KeyValueStore::KeyValueStore(fs::path file) : file_(std::move(file)) {}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file, OpenMode mode) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(file));
  const std::string name = file.string();
  std::string why;
  const StoreFile::Access access = StoreFile::Prepare(file, mode == OpenMode::kReadOnly, &why);
  if (access == StoreFile::Access::kRefused) {
    Log("storage: cannot use the save file " + name + ": " + why + "; it is left as it is");
    return nullptr;
  }
  auto openReadOnly = [&](const std::string& cause) -> std::unique_ptr<KeyValueStore> {
    store->Close();
    store->readOnly_ = true;
    std::string readWhy;
    if (store->LoadReadOnly(&readWhy) != LoadResult::kOk) {
      store->Close();
      Log("storage: cannot read the save file " + name + " (" + readWhy + "); it is left as it is");
      return nullptr;
    }
    Log("storage: " + cause + "; playing with the progress it holds, and progress will not be saved");
    return std::move(store);
  };
  if (mode == OpenMode::kReadOnly)
    return openReadOnly("opened the save file " + name + " read-only for inspection");
  if (access == StoreFile::Access::kReadOnly) {
    return openReadOnly("the save file " + name + " cannot be written (" + why + ")");
  }

  LoadResult result = store->Load(&why);
  if (result == LoadResult::kOk) return store;
  store->Close();
  if (result == LoadResult::kFailed) {
    // The file can be written but its folder perhaps not (SQLite needs its side files there).
    return openReadOnly("the save file " + name + " cannot be written (" + why + ")");
  }

  std::string moveWhy;
  const auto aside = StoreFile::MoveAside(file, &moveWhy);
  if (!aside) {
    Log("storage: the save file " + name + " is not readable (" + why + ") and cannot be moved aside (" +
        moveWhy + "); progress will not be kept");
    return nullptr;
  }
  Log("storage: the save file " + name + " is not a readable Wordheap save (" + why + "); moved it to " +
      aside->string() + " and started a fresh save with default values");
  if (StoreFile::Prepare(file, false, &why) != StoreFile::Access::kReadWrite) {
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

// Our application id and format version, or an empty file (a fresh save); anything else is not ours.
KeyValueStore::LoadResult KeyValueStore::CheckOurs(std::string* why, bool* fresh) {
  auto fail = [&](const QueryResult& q) {
    *why = q.error;
    // These statements name nothing of the file's; a plain error from them comes from reading
    // its schema ("unsupported file format", a schema SQLite cannot parse): the file is damaged.
    return IsCorruption(q.rc) || (q.rc & 0xff) == SQLITE_ERROR ? LoadResult::kNotOurs : LoadResult::kFailed;
  };
  // Garbage bytes fail right here with "file is not a database".
  const QueryResult appId = QueryOne(db_, "PRAGMA application_id");
  if (appId.rc != SQLITE_OK) return fail(appId);
  const QueryResult version = QueryOne(db_, "PRAGMA user_version");
  if (version.rc != SQLITE_OK) return fail(version);
  const QueryResult objects = QueryOne(db_, "SELECT count(*) FROM sqlite_schema");
  if (objects.rc != SQLITE_OK) return fail(objects);

  *fresh = appId.value == 0 && version.value == 0 && objects.value == 0;
  if (!*fresh && appId.value != kApplicationId) {
    *why = "it is a database of another program";
    return LoadResult::kNotOurs;
  }
  if (!*fresh && version.value != kSchemaVersion) {
    *why = "its format version is " + std::to_string(version.value) + ", this game reads " +
           std::to_string(kSchemaVersion);
    return LoadResult::kNotOurs;
  }
  return LoadResult::kOk;
}

KeyValueStore::LoadResult KeyValueStore::Load(std::string* why) {
  cache_.clear();
  staged_.clear();
  auto fail = [&](int rc, std::string text) {
    *why = std::move(text);
    return IsCorruption(rc) ? LoadResult::kNotOurs : LoadResult::kFailed;
  };
  int rc = sqlite3_open_v2(file_.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) return fail(rc, DbError(db_, rc));
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
  // Until the file has proved to be ours, closing must not checkpoint a WAL into it: a damaged
  // save is moved aside exactly as it was found, its WAL beside it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  bool fresh = false;
  if (const LoadResult ours = CheckOurs(why, &fresh); ours != LoadResult::kOk) return ours;
  // The file itself opened for writing (StoreFile::Prepare saw to that), so a read-only
  // connection now means its header asks for a file format newer than SQLite can write, which
  // no save of ours has: every write of the session would fail.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    *why = "its header asks for a file format this game cannot write";
    return LoadResult::kNotOurs;
  }
  // Checked before switching the journal mode, which writes to the file: a damaged save is moved
  // aside as it was found.
  const QueryResult check = CheckIntegrity(db_);
  if (check.rc != SQLITE_OK) return fail(check.rc, check.error);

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

  if (fresh) {
    rc = CreateSchema(why);
    // A file can look empty to the first reads and still be damaged where the table goes.
    if (rc != SQLITE_OK) return IsCorruption(rc) ? LoadResult::kNotOurs : LoadResult::kFailed;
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

// Reads a save that must not be changed. A WAL save needs its -shm file, which a read-only
// folder may not let SQLite create; when no -wal holds newer frames the database file alone is
// the whole save, and SQLite is told so ("immutable") so that it creates nothing.
KeyValueStore::LoadResult KeyValueStore::LoadReadOnly(std::string* why) {
  cache_.clear();
  staged_.clear();
  auto attempt = [&](const std::string& name, int extraFlags) {
    Close();
    int rc = sqlite3_open_v2(name.c_str(), &db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW | extraFlags,
                             nullptr);
    if (rc != SQLITE_OK) {
      *why = DbError(db_, rc);
      return IsCorruption(rc) ? LoadResult::kNotOurs : LoadResult::kFailed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool fresh = false;
    if (const LoadResult ours = CheckOurs(why, &fresh); ours != LoadResult::kOk) return ours;
    if (fresh) return LoadResult::kOk;  // an empty file holds no values
    const QueryResult check = CheckIntegrity(db_);
    if (check.rc != SQLITE_OK) {
      *why = check.error;
      return IsCorruption(check.rc) ? LoadResult::kNotOurs : LoadResult::kFailed;
    }
    return LoadRows(why);
  };
  LoadResult result = attempt(file_.string(), 0);
  if (result == LoadResult::kFailed && !StoreFile::Exists(StoreFile::WithSuffix(file_, "-wal"))) {
    std::string uri = "file:";
    for (const char c : fs::absolute(file_).string()) {
      if (c == '%' || c == '?' || c == '#') {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
        uri += hex;
      } else {
        uri += c;
      }
    }
    result = attempt(uri + "?immutable=1", SQLITE_OPEN_URI);
  }
  return result;
}

int KeyValueStore::CreateSchema(std::string* why) {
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
    return rc;
  }
  // Put the header and the table into the database file itself rather than leaving them in the
  // WAL alone: a zero-length database file next to a WAL is taken as empty on the next open.
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return SQLITE_OK;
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
  if (!staged_.empty()) {
    Commit();
    CommitParked(true);
  }
  if (!staged_.empty()) {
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

std::vector<std::pair<std::string, KeyValueStore::StoredValue>> KeyValueStore::Entries() const {
  std::vector<std::pair<std::string, StoredValue>> out(cache_.begin(), cache_.end());
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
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
  if (readOnly_) return;
  // A new value may fit where the old one did not: it goes with its frame again.
  if (auto p = parked_.find(key); p != parked_.end()) parked_.erase(p);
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
  if (readOnly_) return;
  if (auto p = parked_.find(key); p != parked_.end()) parked_.erase(p);
  auto staged = staged_.find(key);
  if (staged != staged_.end()) {
    staged->second = std::nullopt;
  } else {
    staged_.emplace(std::string(key), std::nullopt);
  }
}

void KeyValueStore::EndFrame() {
  if (staged_.empty()) return;
  if (staged_.size() > parked_.size()) {
    if (retryIn_ > 0) {
      --retryIn_;
    } else {
      Commit();
    }
  }
  CommitParked(false);
}

void KeyValueStore::Save() {
  if (readOnly_) return;
  const bool committed = Commit();
  CommitParked(true);
  if (!committed) {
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

std::int64_t KeyValueStore::LimitPagesForTest(std::int64_t pages) {
  if (db_ == nullptr || readOnly_) return 0;
  const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages);
  return QueryOne(db_, sql.c_str()).value;
}

int KeyValueStore::Exec(sqlite3_stmt* stmt, std::string* error) {
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) rc = SQLITE_DONE;
  if (rc != SQLITE_DONE && error != nullptr && error->empty()) *error = DbError(db_, rc);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int KeyValueStore::WriteKeys(const std::vector<std::string>& keys, std::string* error) {
  int rc = Exec(begin_, error);
  for (auto key = keys.begin(); rc == SQLITE_OK && key != keys.end(); ++key) {
    const auto it = staged_.find(*key);
    if (it == staged_.end()) continue;
    sqlite3_stmt* stmt = it->second ? upsert_ : erase_;
    sqlite3_bind_text(stmt, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
    if (it->second) {
      const Value& v = *it->second;
      if (const auto* i = std::get_if<int32_t>(&v)) {
        sqlite3_bind_int(stmt, 2, kInt);
        sqlite3_bind_int64(stmt, 3, *i);
      } else if (const auto* f = std::get_if<float>(&v)) {
        sqlite3_bind_int(stmt, 2, kFloat);
        sqlite3_bind_int64(stmt, 3, std::bit_cast<uint32_t>(*f));
      } else {
        const auto& text = std::get<std::string>(v);
        sqlite3_bind_int(stmt, 2, kText);
        sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    rc = Exec(stmt, error);
  }
  if (rc == SQLITE_OK) rc = Exec(commit_, error);
  // A failed statement or COMMIT can leave the transaction open; end it so the next attempt
  // starts clean. The writes stay staged and in the cache.
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) Exec(rollback_, nullptr);
  if (rc == SQLITE_OK) {
    for (const auto& key : keys) staged_.erase(key);
  }
  return rc;
}

bool KeyValueStore::Commit() {
  if (staged_.empty()) return true;
  if (db_ == nullptr || readOnly_) return false;
  std::vector<std::string> frame;
  std::vector<std::pair<std::size_t, std::string>> big;  // size, key
  for (const auto& [key, value] : staged_) {
    if (parked_.count(key) != 0) continue;
    frame.push_back(key);
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    if (text != nullptr && text->size() + key.size() > kParkableBytes)
      big.emplace_back(text->size() + key.size(), key);
  }
  if (frame.empty()) return true;
  std::string error;
  int rc = WriteKeys(frame, &error);
  // Out of room: the biggest values are set aside one at a time until the rest fits, so one
  // value too big for the disk does not stop every later write of the session.
  const int primary = rc & 0xff;
  if ((primary == SQLITE_FULL || primary == SQLITE_IOERR) && !big.empty()) {
    std::sort(big.begin(), big.end(), std::greater<>());
    for (const auto& [size, key] : big) {
      if (rc == SQLITE_OK) break;
      parked_.insert(key);
      Log("storage: cannot write the value of \"" + key + "\" (" + std::to_string(size) + " bytes) to " +
          file_.string() + ": " + error +
          "; it is kept in memory and tried again, the other changes are saved");
      frame.erase(std::find(frame.begin(), frame.end(), key));
      std::string again;
      rc = frame.empty() ? SQLITE_OK : WriteKeys(frame, &again);
      if (rc != SQLITE_OK) error = again;
    }
    parkedGap_ = 1;
    parkedRetryIn_ = 2;  // counted down once in this same frame: the next frame tries again
  }
  if (rc != SQLITE_OK) {
    if (!failing_) {
      Log("storage: cannot write " + std::to_string(frame.size()) + " changes to " + file_.string() + ": " +
          error + "; keeping them in memory and trying again");
    }
    failing_ = true;
    // The next frame tries again, then less and less often.
    retryIn_ = retryGap_;
    retryGap_ = std::min(std::max(1, retryGap_ * 2), kMaxRetryGap);
    return false;
  }
  retryIn_ = 0;
  retryGap_ = 0;
  if (failing_) {
    Log("storage: writing to " + file_.string() + " works again; the kept changes are saved");
    failing_ = false;
  }
  return true;
}

// Each set-aside value is tried alone, on a widening schedule, and at once when `now` (a save,
// the end of the session).
void KeyValueStore::CommitParked(bool now) {
  if (parked_.empty() || db_ == nullptr || readOnly_) return;
  if (!now && --parkedRetryIn_ > 0) return;
  bool any = false;
  for (auto it = parked_.begin(); it != parked_.end();) {
    std::string error;
    if (WriteKeys({*it}, &error) == SQLITE_OK) {
      Log("storage: the value of \"" + *it + "\" is saved now");
      it = parked_.erase(it);
      any = true;
    } else {
      ++it;
    }
  }
  if (any) {
    parkedGap_ = 1;
  } else {
    parkedGap_ = std::min(parkedGap_ * 2, kMaxRetryGap);
  }
  parkedRetryIn_ = parkedGap_;
}

}  // namespace wh
