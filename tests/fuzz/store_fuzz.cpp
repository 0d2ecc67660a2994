// libFuzzer target for the store's file reader: any bytes as progress.db, and the game must open
// a store it can use (the file's own or a fresh one, the bad one moved aside), read every value
// of every kind without a crash, write, and leave a database that passes SQLite's own check and
// gives back what was written.
//
//   build/fuzz/tests/fuzz/store_fuzz -max_len=65536 -dict=tests/fuzz/dict/store.dict tests/fuzz/corpus/store
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace fs = std::filesystem;

// The log is dropped here: the target judges the store, and a log kept in memory over millions
// of runs would be the first thing to run out. The store's sources call nothing else of it.
// WH_FUZZ_LOG=1 prints it, to see why a finding was refused.
namespace wh {
void Log(std::string_view line) {
  static const bool print = std::getenv("WH_FUZZ_LOG") != nullptr;
  if (print) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
}  // namespace wh

namespace {

const fs::path& Folder() {
  static const fs::path dir = [] {
    const char* base = std::getenv("TMPDIR");
    fs::path d =
        fs::path(base && *base ? base : "/tmp") / ("wordheap-store-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// The keys the file says it holds, read with SQLite alone, so that the store is asked about
// each of them whatever it made of the file.
std::vector<std::string> KeysIn(const fs::path& file) {
  std::vector<std::string> keys;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key FROM kv LIMIT 64", -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(st, 0);
        if (text)
          keys.emplace_back(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  keys.push_back("SavedLevel");
  keys.push_back("");
  return keys;
}

std::string IntegrityOf(const fs::path& file) {
  std::string result = "cannot open";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path dir = Folder();
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
  const fs::path file = dir / "progress.db";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::vector<std::string> keys = KeysIn(file);
  {
    auto store = wh::KeyValueStore::Open(file);
    // The folder is ours and writable: whatever the bytes were, a usable store must come back.
    if (!store) __builtin_trap();
    for (const std::string& k : keys) {
      (void)store->HasKey(k);
      (void)store->GetInt(k, 7);
      (void)store->GetFloat(k, 0.5f);
      const std::string s = store->GetString(k, "default");
      if (!store->HasKey(k) && s != "default") __builtin_trap();  // an absent key reads as its default
    }
    store->SetInt("fuzz.int", 41);
    store->SetString("fuzz.text", "written");
    store->EndFrame();
    store->SetFloat("fuzz.float", 2.5f);
    store->Save();
  }
  if (IntegrityOf(file) != "ok") __builtin_trap();
  auto again = wh::KeyValueStore::Open(file);
  if (!again) __builtin_trap();
  if (again->GetInt("fuzz.int") != 41 || again->GetString("fuzz.text") != "written" ||
      again->GetFloat("fuzz.float") != 2.5f)
    __builtin_trap();
  return 0;
}
