// Data files: only a regular file is read, never past the cap, and positions in its text are
// counted as an editor shows them.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/system/DataFile.h"
#include "engine/system/TextPositions.h"
#include "support/TempDir.h"

using wh::DataFile;
using wh::TextPositions;

namespace {

void Write(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

}  // namespace

TEST(DataFile, ReadsARegularFileWhole) {
  TempDir dir;
  const std::string text = std::string("{\"a\": 1}\n") + std::string(10000, 'x') + "\n";
  Write(dir.path() / "f.json", text);
  std::string error;
  const auto got = DataFile::Read(dir.path() / "f.json", "level file", &error);
  ASSERT_TRUE(got) << error;
  EXPECT_EQ(*got, text);
}

TEST(DataFile, RefusesWhatIsNotARegularFileOrTooLarge) {
  TempDir dir;
  const auto fifo = dir.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto link = dir.path() / "to-pipe";
  std::filesystem::create_symlink(fifo, link);
  Write(dir.path() / "big", std::string(1000, ' '));
  Write(dir.path() / "cap", std::string(DataFile::kMaxBytes + 1, ' '));
  Write(dir.path() / "at-cap", std::string(1000, ' '));
  // A socket node: bound and left in place.
  const auto sock = dir.path() / "sock";
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sock.c_str());
  const bool bound = s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;

  struct Case {
    std::filesystem::path file;
    std::size_t cap;
    const char* says;  // empty: read fine
  };
  const Case cases[] = {
      {dir.path(), DataFile::kMaxBytes, ": is a folder, not a level file"},
      {fifo, DataFile::kMaxBytes, ": is a named pipe (FIFO), not a level file"},
      {link, DataFile::kMaxBytes, ": is a named pipe (FIFO), not a level file"},
      {"/dev/zero", DataFile::kMaxBytes, ": is a character device, not a level file"},
      {dir.path() / "missing", DataFile::kMaxBytes,
       ": cannot open the level file (No such file or directory)"},
      {dir.path() / "big", 999, ": the level file is 1000 bytes; a data file may hold at most 999 bytes"},
      {dir.path() / "at-cap", 1000, ""},
      {dir.path() / "cap", DataFile::kMaxBytes,
       ": the level file is 4194305 bytes; a data file may hold at most 4 MiB"},
      {sock, DataFile::kMaxBytes,
       bound ? ": cannot open the level file (No such device or address)" : nullptr},
  };
  for (const Case& c : cases) {
    if (!c.says) continue;  // no socket could be made here
    SCOPED_TRACE(c.file.string());
    std::string error;
    const auto got = DataFile::Read(c.file, "level file", &error, c.cap);
    if (*c.says == '\0') {
      EXPECT_TRUE(got) << error;
    } else {
      EXPECT_FALSE(got);
      EXPECT_EQ(error, c.file.string() + c.says);
    }
  }
  if (s >= 0) ::close(s);
}

// A file's size is only a hint: /proc files say 0 and still have text. The reader reads such a
// file whole, and stops at the cap rather than trusting the size (the way /dev/zero would fill
// memory had it not been refused as a device).
TEST(DataFile, ReadsPastASizeOfZeroButNeverPastTheCap) {
  std::string error;
  const auto stat = DataFile::Read("/proc/self/stat", "level file", &error);
  ASSERT_TRUE(stat) << error;
  EXPECT_NE(stat->find(std::to_string(::getpid()) + " ("), std::string::npos);

  EXPECT_FALSE(DataFile::Read("/proc/self/maps", "level file", &error, 64));
  EXPECT_EQ(error,
            "/proc/self/maps: the level file is more than 64 bytes; a data file may hold at most 64 bytes");
}

TEST(TextPositions, LinesAndColumnsAsAnEditorShowsThem) {
  // "é" is two bytes and one column; a long line crosses the look-up marks.
  const std::string longLine(700, 'a');
  const std::string text = "ab\n\xC3\xA9x\n" + longLine + "Z\n\nlast";
  const TextPositions pos(text);
  struct Case {
    std::size_t offset;
    const char* where;
  };
  const Case cases[] = {
      {0, "1:1"},
      {1, "1:2"},
      {2, "1:3"},  // the newline itself ends line 1
      {3, "2:1"},  // é
      {5, "2:2"},  // x, after a two-byte character
      {7, "3:1"},
      {7 + 700, "3:701"},  // Z, past two marks
      {7 + 702, "4:1"},    // the empty line
      {7 + 703, "5:1"},
      {text.size(), "5:5"},        // the end
      {text.size() + 100, "5:5"},  // clamped
  };
  for (const Case& c : cases) EXPECT_EQ(pos.Where(c.offset), c.where) << "offset " << c.offset;
  EXPECT_EQ(TextPositions("").Where(0), "1:1");
}

// Every position agrees with counting from the start, the slow way the positions replaced.
TEST(TextPositions, AgreesWithCountingFromTheStart) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += (i % 37 == 0) ? "\n" : (i % 11 == 0) ? "\xE2\x82\xAC" : "k";
  const TextPositions pos(text);
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    ASSERT_EQ(pos.Where(i), std::to_string(line) + ":" + std::to_string(column)) << "offset " << i;
    if (i == text.size()) break;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n')
      ++line, column = 1;
    else if ((c & 0xC0) != 0x80)
      ++column;
  }
}
