// `--levels` pointed at files made to hurt the game: each stops it at once with exit code 1, one
// clear line on stderr, and nothing written (not even the data folder).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/GameProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

TEST(LevelsOption, ABadLevelFileStopsTheGameBeforeAnythingIsWritten) {
  TempDir dir;
  const fs::path fifo = dir.path() / "levels.fifo";
  // Opening a FIFO to read blocks until someone opens it to write, and nobody does here, so the
  // game has to look at the kind of file first.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path huge = dir.path() / "huge.json";
  // The number is 2^64, one more than an unsigned 64-bit integer holds, and the error must still
  // quote it in full. Its first digit is at column 69.
  std::ofstream(huge)
      << R"({"levels": [{"word": "CAT", "itemNo": 0}, {"word": "DOG", "itemNo": 18446744073709551616}]})";
  const fs::path many = dir.path() / "many.json";
  {
    std::ofstream out(many);
    out << "{\"levels\": [\n{\"word\": \"CAT\", \"itemNo\": 0}";
    for (int i = 0; i < 40000; ++i) out << ",\n{\"word\": \"CAT\", \"itemNo\": -1}";
    out << "\n]}\n";
  }
  struct Case {
    fs::path file;
    std::string firstLine;
  };
  const Case cases[] = {
      {"/dev/zero", "/dev/zero: is a character device, not a level file"},
      {fifo, fifo.string() + ": is a named pipe (FIFO), not a level file"},
      {dir.path(), dir.path().string() + ": is a folder, not a level file"},
      {huge,
       huge.string() + ":1:69: level 1: field 'itemNo' is 18446744073709551616, more than 100 item triples"},
      {many, many.string() + ":3:27: level 1: field 'itemNo' must not be negative (-1)"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    // A new folder name for each case, so a folder left by one cannot affect the check of the
    // next.
    const fs::path data = dir.path() / ("data" + std::to_string(++n));
    const fs::path err = dir.path() / ("stderr" + std::to_string(n));
    e2e::Game game({"--automation", "--headless", "--levels", c.file.string(), "--data-dir", data.string()},
                   err);
    ASSERT_TRUE(game.started());
    // The input stays open, so the game must end by itself. The limit turns an endless read of
    // /dev/zero into a failure.
    EXPECT_EQ(game.Wait(10000), 1) << "ends at once with 1";
    const std::string said = e2e::ReadFile(err);
    EXPECT_EQ(said.substr(0, said.find('\n')), c.firstLine);
    EXPECT_FALSE(fs::exists(data)) << "nothing written";
  }
}
