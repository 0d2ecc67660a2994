/*
 * Writes values of the three types into a store, then reads them back from memory and from a
 * second store opened on the same file. Setters only stage a change; EndFrame or closing the store
 * commits it, so the tests place EndFrame to have some changes meet a committed row and others a
 * staged one. The first store is closed by the end of its block before the file is opened again,
 * so the later reads must come from disk.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/storage/KeyValueStore.h"

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Value = std::variant<int32_t, float, std::string>;
// The alternative held by value decides which setter and getter are used, so an entry also fixes
// the type its key must come back with.
struct Entry {
  std::string key;
  Value value;
};

// get_if gives null for an alternative that is not held, so just one of the three setters runs.
void Write(wh::KeyValueStore& store, const Entry& e) {
  if (const auto* i = std::get_if<int32_t>(&e.value)) store.SetInt(e.key, *i);
  if (const auto* f = std::get_if<float>(&e.value)) store.SetFloat(e.key, *f);
  if (const auto* s = std::get_if<std::string>(&e.value)) store.SetString(e.key, *s);
}

// Floats compare by bits: -0 must stay -0 and a NaN must keep its payload.
void ExpectReads(const wh::KeyValueStore& store, const Entry& e, const char* when) {
  SCOPED_TRACE(std::string(when) + " key " + e.key);
  EXPECT_TRUE(store.HasKey(e.key));
  if (const auto* i = std::get_if<int32_t>(&e.value)) {
    // None of the entries holds 12345, so a getter that falls back to its default fails here; the
    // float and string defaults work the same way.
    EXPECT_EQ(store.GetInt(e.key, 12345), *i);
  } else if (const auto* f = std::get_if<float>(&e.value)) {
    EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(e.key, 12345.f)), std::bit_cast<uint32_t>(*f));
  } else {
    EXPECT_EQ(store.GetString(e.key, "unset"), std::get<std::string>(e.value));
  }
}

// Built once, on the first call, so the tests write and compare the same list. Strings with a NUL
// inside are given a length, as the plain constructor would stop at the NUL and make \"a\\0b\"
// just \"a\".
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {"coinspref", int32_t{-250}},  // counts may go below zero and must come back unchanged
      {"starvalue", std::numeric_limits<int32_t>::max()},
      {"hintpref", std::numeric_limits<int32_t>::min()},
      {"SavedLevel", int32_t{0}},
      {"soundvalue", int32_t{0}},
      {"SoundValue", int32_t{5}},  // keys differ by case only: two keys
      {"TimeSetting", 0.1f},
      {"negzero", -0.0f},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"big", std::numeric_limits<float>::max()},
      {"inf", -std::numeric_limits<float>::infinity()},
      {"nan", std::bit_cast<float>(uint32_t{0x7fc01234})},
      {"LastRewardTime", std::string("2024-03-05T14:07:09.1234567+01:00")},
      {"empty", std::string()},
      {"unicode", std::string("\xc3\x86\xc3\x98 \xe5\x8d\x98\xe8\xaa\x9e")},
      {"withnul", std::string("a\0b", 3)},
      {"long", std::string(20000, 'w')},
      {std::string("key\0nul", 7), int32_t{7}},
  };
  return entries;
}

TEST(KeyValueStore, ValuesRoundTripThroughMemoryAndDisk) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  {
    auto store = wh::KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    for (std::size_t i = 0; i < Entries().size(); ++i) {
      Write(*store, Entries()[i]);
      // With 18 entries this commits after index 9, so ten go out with the frame and eight are
      // left for closing.
      if (i == Entries().size() / 2) store->EndFrame();
    }
    for (const auto& e : Entries()) ExpectReads(*store, e, "before closing");
    // The second half is only staged: closing must commit it.
  }
  auto reopened = wh::KeyValueStore::Open(file);
  ASSERT_NE(reopened, nullptr);
  for (const auto& e : Entries()) ExpectReads(*reopened, e, "after reopening");
  // A third spelling that was never written. The two stored ones hold 0 and 5, so getting 1 shows
  // that neither was matched.
  EXPECT_FALSE(reopened->HasKey("soundValue"));
  EXPECT_EQ(reopened->GetInt("soundValue", 1), 1);
}

TEST(KeyValueStore, ReadingAsAnotherTypeGivesTheDefault) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  {
    auto store = wh::KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("i", 1);
    store->SetFloat("f", 1.0f);
    store->SetString("s", "1");
    // A later write of another type replaces the value and its type.
    store->SetInt("changed", 40);
    // Commits 40 as an integer, so the string that follows has to replace a row on disk, type
    // included.
    store->EndFrame();
    store->SetString("changed", "forty");
  }
  auto store = wh::KeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  for (const char* key : {"i", "f", "s", "changed"}) {
    SCOPED_TRACE(key);
    const std::string k = key;
    EXPECT_TRUE(store->HasKey(k));
    // The key s holds the text 1, yet GetInt must give -7 and GetFloat -7.5: a string is not
    // parsed as a number.
    if (k != "i") {
      EXPECT_EQ(store->GetInt(k, -7), -7);
    }
    if (k != "f") {
      EXPECT_EQ(store->GetFloat(k, -7.5f), -7.5f);
    }
    if (k == "i" || k == "f") {
      EXPECT_EQ(store->GetString(k, "dflt"), "dflt");
    }
  }
  EXPECT_EQ(store->GetString("changed"), "forty");
}

TEST(KeyValueStore, DeletedKeysStayDeleted) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  {
    auto store = wh::KeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("LastReward", 3);
    store->SetString("LastRewardTime", "2024-01-01T00:00:00.0000000Z");
    store->SetInt("coinspref", 10);
    // Puts three keys on disk, so the deletes below have committed rows to remove as well as a
    // staged one.
    store->EndFrame();

    store->DeleteKey("LastReward");  // committed before
    store->SetInt("staged", 1);
    store->DeleteKey("staged");  // never reached the disk
    store->DeleteKey("LastRewardTime");
    store->SetString("LastRewardTime", "2024-02-02T00:00:00.0000000Z");  // deleted, then written again
    store->DeleteKey("never-written");
    // Asked before EndFrame: a delete must be seen by readers at once, not only after the commit.
    EXPECT_FALSE(store->HasKey("LastReward"));
    EXPECT_EQ(store->GetInt("LastReward", -1), -1);
    EXPECT_FALSE(store->HasKey("staged"));
    store->EndFrame();
  }
  auto store = wh::KeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey("LastReward"));
  EXPECT_FALSE(store->HasKey("staged"));
  EXPECT_FALSE(store->HasKey("never-written"));
  EXPECT_EQ(store->GetString("LastRewardTime"), "2024-02-02T00:00:00.0000000Z");
  // A key that was not deleted must outlive the deletes committed around it.
  EXPECT_EQ(store->GetInt("coinspref"), 10);
}

}  // namespace
