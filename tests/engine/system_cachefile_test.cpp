/*
 * Checks that a cache file gives its payload back only under the key it was written with, and that
 * damaged files, links and folders are refused. The file tests write into a fresh temporary
 * folder, change the file or what lies beside it, then look at what Read or Write returns and at
 * the reason left in the string. The checksum is also tested on its own, by changing its input one
 * byte at a time. The last test works in memory: ByteReader must take values in the order
 * ByteWriter put them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/system/ByteReader.h"
#include "engine/system/ByteWriter.h"
#include "engine/system/CacheFile.h"

#include "support/Files.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testfiles::ReadBytes;
using testfiles::WriteBytes;
using wh::CacheFile;

namespace {

constexpr std::uint64_t kKey = 0x1234'5678'9abc'def0ull;

// The bytes run 7, 138, 13 and so on (i * 131 + 7, cut to 8 bits). As 131 is odd, all 256 values
// come up before the run repeats, so shifted or swapped data does not look like the original.
std::vector<std::uint8_t> Payload() {
  std::vector<std::uint8_t> bytes(5000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
  return bytes;
}

TEST(CacheFile, WhatIsWrittenIsReadBackForItsKeyOnly) {
  TempDir dir;
  const fs::path file = dir.path() / "x.cache";
  std::string why;
  ASSERT_TRUE(CacheFile::Write(file, kKey, Payload(), &why)) << why;
  auto back = CacheFile::Read(file, kKey, &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(*back, Payload());
  // The file is whole and only the key differs, so the refusal must come from the key, and the
  // reason must say so.
  EXPECT_FALSE(CacheFile::Read(file, kKey + 1, &why));
  EXPECT_NE(why.find("another version"), std::string::npos) << why;
  EXPECT_EQ(testfiles::Mode(file), 0600u);
  // Only the file itself is left: the temporary one it was written under is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(CacheFile, AnEmptyPayloadIsAPayload) {
  TempDir dir;
  std::string why;
  ASSERT_TRUE(CacheFile::Write(dir.path() / "e.cache", kKey, {}, &why)) << why;
  auto back = CacheFile::Read(dir.path() / "e.cache", kKey, &why);
  ASSERT_TRUE(back) << why;
  // Success and emptiness are separate: the result holds a value, and that value is a vector of no
  // bytes.
  EXPECT_TRUE(back->empty());
}

TEST(CacheFile, AMissingFileIsToldApartFromABadOne) {
  TempDir dir;
  std::string why;
  // Starts as the opposite of what the first read must report, so a Read that leaves it alone
  // fails the test. The second read likewise has to turn false back into true.
  bool exists = true;
  EXPECT_FALSE(CacheFile::Read(dir.path() / "none.cache", kKey, &why, &exists));
  EXPECT_FALSE(exists);
  WriteBytes(dir.path() / "bad.cache", "not a cache");
  EXPECT_FALSE(CacheFile::Read(dir.path() / "bad.cache", kKey, &why, &exists));
  EXPECT_TRUE(exists);
}

// Every way a file can come to differ from what was written is refused, with a reason.
TEST(CacheFile, ADamagedFileIsRefused) {
  // The edit works on the bytes of the whole file, header included, and the reason is a part of
  // the message Read must give.
  struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
    const char* reason;
  };
  // The edits show the layout they count on: the magic at byte 0, the length in bytes 16 to 23,
  // the checksum from byte 24. A changed length must be reported as "length", so it has to be held
  // against the file's size before the checksum is judged. The foreign file has 15 + 200 = 215
  // bytes, enough to get past the header size check and be refused for its magic.
  const std::vector<Damage> damages = {
      {"empty", [](std::string& b) { b.clear(); }, "shorter than its header"},
      {"cut inside the header", [](std::string& b) { b.resize(20); }, "shorter than its header"},
      {"cut inside the payload", [](std::string& b) { b.resize(b.size() / 2); }, "length"},
      {"one byte short", [](std::string& b) { b.pop_back(); }, "length"},
      {"bytes added at the end", [](std::string& b) { b += "tail"; }, "length"},
      {"a payload byte flipped", [](std::string& b) { b[b.size() / 2] ^= 0x10; }, "checksum"},
      {"the last byte flipped", [](std::string& b) { b.back() ^= 0x01; }, "checksum"},
      {"the checksum flipped", [](std::string& b) { b[24] ^= 0x01; }, "checksum"},
      {"the length grown to match nothing", [](std::string& b) { b[16] ^= 0x01; }, "length"},
      {"a huge length", [](std::string& b) { b[23] = '\x7f'; }, "length"},
      {"the magic changed", [](std::string& b) { b[0] = 'X'; }, "not a cache file"},
      {"another program's file", [](std::string& b) { b = "SQLite format 3" + std::string(200, '\0'); },
       "not a cache file"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    TempDir dir;
    const fs::path file = dir.path() / "x.cache";
    std::string why;
    ASSERT_TRUE(CacheFile::Write(file, kKey, Payload(), &why)) << why;
    std::string bytes = ReadBytes(file);
    d.apply(bytes);
    WriteBytes(file, bytes);
    EXPECT_FALSE(CacheFile::Read(file, kKey, &why));
    EXPECT_NE(why.find(d.reason), std::string::npos) << why;
  }
}

TEST(CacheFile, ALinkIsNeitherFollowedNorReplaced) {
  TempDir dir;
  const fs::path real = dir.path() / "real.cache";
  const fs::path link = dir.path() / "x.cache";
  std::string why;
  ASSERT_TRUE(CacheFile::Write(real, kKey, Payload(), &why)) << why;
  fs::create_symlink(real, link);
  // The link leads to a good file with the right key, so being a link is the only ground for
  // refusal.
  EXPECT_FALSE(CacheFile::Read(link, kKey, &why));
  EXPECT_NE(why.find("symbolic link"), std::string::npos) << why;
  const std::string before = ReadBytes(real);
  // Ten bytes of 1 differ from the payload in place, so a write that went through the link would
  // show in the comparison below.
  EXPECT_FALSE(CacheFile::Write(link, kKey, std::vector<std::uint8_t>(10, 1), &why));
  EXPECT_NE(why.find("symbolic link"), std::string::npos) << why;
  // symlink_status looks at the link itself; a plain status would follow it and report the regular
  // file behind it.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(ReadBytes(real), before);
}

TEST(CacheFile, AFolderInItsPlaceIsRefused) {
  TempDir dir;
  const fs::path file = dir.path() / "x.cache";
  fs::create_directory(file);
  std::string why;
  EXPECT_FALSE(CacheFile::Read(file, kKey, &why));
  EXPECT_FALSE(CacheFile::Write(file, kKey, Payload(), &why));
  // Both calls may give whatever reason they like, but the folder must still be there afterwards.
  EXPECT_TRUE(fs::is_directory(file));
}

TEST(CacheFile, ALeftoverTemporaryFileIsNotWrittenThrough) {
  TempDir dir;
  const fs::path file = dir.path() / "x.cache";
  const fs::path victim = dir.path() / "victim";
  WriteBytes(victim, "keep");
  fs::path temp = file;
  // This is the name that a write from this very process uses for its temporary file. With a link
  // waiting there, a plain open for writing would empty the victim. The write must get past the
  // link and still succeed.
  temp += ".part" + std::to_string(::getpid());
  fs::create_symlink(victim, temp);
  std::string why;
  ASSERT_TRUE(CacheFile::Write(file, kKey, Payload(), &why)) << why;
  EXPECT_EQ(ReadBytes(victim), "keep");
  EXPECT_TRUE(CacheFile::Read(file, kKey, &why)) << why;
}

// A copy killed mid-write leaves "<file>.part<pid>": the next write takes it away once that
// process is gone, and leaves alone what a live process may still be writing and other names.
TEST(CacheFile, LeftoversOfCopiesThatAreGoneAreTakenAway) {
  TempDir dir;
  const fs::path file = dir.path() / "x.cache";
  // No process has an id above the system's largest.
  long pidMax = 4194304;
  if (std::ifstream in("/proc/sys/kernel/pid_max"); in) in >> pidMax;
  const auto beside = [&](const std::string& suffix) { return dir.path() / ("x.cache" + suffix); };
  const fs::path gone = beside(".part" + std::to_string(pidMax + 1));
  // The parent stands for another live process. This process's own id would not do, as that name
  // belongs to the write under test.
  const fs::path live = beside(".part" + std::to_string(::getppid()));
  // Two near misses: ".partial" begins like a leftover but has no process id after ".part", and
  // the y.cache file has a dead id but belongs to another cache file.
  const fs::path other = beside(".partial");
  const fs::path otherFile = dir.path() / ("y.cache.part" + std::to_string(pidMax + 1));
  for (const fs::path& p : {gone, live, other, otherFile}) WriteBytes(p, "half");
  std::string why;
  ASSERT_TRUE(CacheFile::Write(file, kKey, Payload(), &why)) << why;
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(fs::exists(otherFile));
  EXPECT_TRUE(CacheFile::Read(file, kKey, &why)) << why;
}

TEST(CacheFile, TheChecksumSeesEveryByteAndTheSeed) {
  const std::vector<std::uint8_t> base = Payload();
  const std::uint64_t h = CacheFile::Hash(base.data(), base.size());
  // The same bytes under seed 1 must hash differently from the default seed.
  EXPECT_NE(h, CacheFile::Hash(base.data(), base.size(), 1));
  EXPECT_NE(h, CacheFile::Hash(base.data(), base.size() - 1));
  // A byte in each part of the loop: the 32-byte lanes, the 8-byte words and the last bytes.
  for (std::size_t at : {std::size_t{0}, std::size_t{9}, std::size_t{31}, base.size() - 12, base.size() - 1}) {
    std::vector<std::uint8_t> changed = base;
    changed[at] ^= 0x01;
    EXPECT_NE(h, CacheFile::Hash(changed.data(), changed.size())) << "byte " << at;
  }
  // Both texts hold the same letters, so a hash that merely added bytes up could not tell them
  // apart.
  EXPECT_NE(CacheFile::HashText("ab"), CacheFile::HashText("ba"));
}

TEST(ByteReader, ReadsBackWhatWasWrittenAndFailsPastTheEnd) {
  wh::ByteWriter w;
  w.U32(0xdeadbeef);
  w.I32(-5);
  w.F32(2.5f);
  w.Text("leaves");
  const std::vector<std::int16_t> samples = {1, -2, 32767, -32768};
  w.Array(std::span<const std::int16_t>(samples));
  w.Array(std::span<const std::int16_t>());  // an empty one, as the silent effect 0 has
  const std::vector<std::uint8_t> bytes = w.bytes();

  wh::ByteReader r(bytes);
  EXPECT_EQ(r.U32(), 0xdeadbeefu);
  EXPECT_EQ(r.I32(), -5);
  EXPECT_EQ(r.F32(), 2.5f);
  EXPECT_EQ(r.Text(), "leaves");
  EXPECT_EQ(r.Array<std::int16_t>(), samples);
  EXPECT_TRUE(r.Array<std::int16_t>().empty());
  EXPECT_TRUE(r.Done());

  // Every cut of the bytes fails somewhere, and never reads past them.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    wh::ByteReader part(std::span<const std::uint8_t>(bytes.data(), cut));
    part.U32();
    part.I32();
    part.F32();
    part.Text();
    part.Array<std::int16_t>();
    part.Array<std::int16_t>();
    EXPECT_FALSE(part.ok()) << "cut at " << cut;
  }
  // A count larger than what is left is refused before anything is allocated for it.
  wh::ByteWriter lie;
  // These four bytes are the whole buffer: a count of 4294967295 with nothing behind it, which at
  // two bytes a sample would ask for about 8 GiB.
  lie.U32(0xffffffffu);
  wh::ByteReader liar(lie.bytes());
  EXPECT_TRUE(liar.Array<std::int16_t>().empty());
  EXPECT_FALSE(liar.ok());
}

}  // namespace
