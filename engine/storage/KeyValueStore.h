// The persistent key-value store that holds the player's progress: one SQLite file in the data
// folder. Reads come from memory; writes are batched into one transaction per frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace wh {

class KeyValueStore {
 public:
  enum class OpenMode {
    kReadWrite,
    kReadOnly,  // inspection: read what is there, never write, create or move anything
  };

  // Opens `file`, creating it (owner-only) when missing. A file that is not a readable store of
  // ours is renamed to "<name>.corrupt-YYYYMMDD-HHMMSS" and a fresh store is started, with a log
  // line saying so. A save that cannot be written (a read-only file, folder or disk) is opened
  // read-only: its values are read, changes stay in memory and nothing on disk is replaced.
  // Returns nullptr (after logging why) only when no usable store can be had: a link or a file
  // that is not the player's in the save's place, or a file that can be neither made nor read.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file,
                                             OpenMode mode = OpenMode::kReadWrite);

  // Commits anything still staged, so a clean shutdown loses nothing.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A key that is absent, or that holds a value of another type, reads as `def`.
  int32_t GetInt(std::string_view key, int32_t def = 0) const;
  float GetFloat(std::string_view key, float def = 0) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  bool HasKey(std::string_view key) const;
  bool empty() const { return cache_.empty(); }
  // Every key with its value, in key order: a picture of the whole save (a replay starts from it).
  using StoredValue = std::variant<int32_t, float, std::string>;
  std::vector<std::pair<std::string, StoredValue>> Entries() const;

  // Each key holds one value and its type; a write replaces both. Visible to reads at once,
  // written to the database at the next EndFrame or Save.
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  // Commits the writes made since the last EndFrame in one transaction. Costs nothing when
  // nothing was written.
  void EndFrame();
  // Commits what is staged and forces everything committed onto the disk now.
  void Save();

  const std::filesystem::path& file() const { return file_; }
  // True when changes are kept in memory only (see Open).
  bool readOnly() const { return readOnly_; }
  // Changes not yet on disk (staged this frame, or waiting for room after a failed write).
  std::size_t pendingChanges() const { return staged_.size(); }

  // Makes the database refuse to grow past `pages` pages (SQLite's max_page_count), so that
  // writes fail exactly as on a full disk. Returns the limit in force. For tests.
  std::int64_t LimitPagesForTest(std::int64_t pages);

 private:
  using Value = StoredValue;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
  using StagedMap = std::unordered_map<std::string, std::optional<Value>, KeyHash, std::equal_to<>>;
  enum class LoadResult { kOk, kNotOurs, kFailed };

  explicit KeyValueStore(std::filesystem::path file);
  LoadResult Load(std::string* why);
  LoadResult LoadReadOnly(std::string* why);
  LoadResult CheckOurs(std::string* why, bool* fresh);
  // Returns the SQLite result code.
  int CreateSchema(std::string* why);
  LoadResult LoadRows(std::string* why);
  bool Prepare(const char* sql, sqlite3_stmt** stmt, std::string* why);
  void Close();
  void Put(std::string_view key, Value value);
  bool Commit();
  void CommitParked(bool now);
  // Writes the staged values of `keys` in one transaction. Returns the SQLite result code.
  int WriteKeys(const std::vector<std::string>& keys, std::string* error);
  int Exec(sqlite3_stmt* stmt, std::string* error);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  Map cache_;
  StagedMap staged_;  // latest write per key since the last commit; nullopt means deleted
  // After a failed commit, the next few frames skip the attempt so a locked or full disk does
  // not cost a busy-wait every frame; the writes stay staged and go out with a later frame.
  int retryIn_ = 0;
  int retryGap_ = 0;
  bool failing_ = false;
  // Values too big for the room left on disk wait here (still staged, still read from the
  // cache) so that they do not hold back the writes that fit; they are tried again alone.
  std::unordered_set<std::string, KeyHash, std::equal_to<>> parked_;
  int parkedRetryIn_ = 0;
  int parkedGap_ = 0;
  bool readOnly_ = false;
};

}  // namespace wh
