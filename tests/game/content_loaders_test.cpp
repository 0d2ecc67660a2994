// The level loader against files made to hurt it: every case ends in a clear one-line reason
// (or, for a byte-order mark, in the records), and none of them hangs, fills memory or takes long.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>

#include "engine/system/DataFile.h"
#include "game/content/LevelData.h"
#include "support/TempDir.h"

namespace {

const std::string kTutorial = "{\"word\": \"CAT\", \"itemNo\": 0}";

std::string Levels(const std::string& records) {
  return "{\"levels\": [" + records + "]}";
}

// A file with one good tutorial and `bad` records that each break a rule, one per line.
std::string ManyBadRecords(int bad) {
  std::string text = "{\"levels\": [\n" + kTutorial;
  for (int i = 0; i < bad; ++i) text += ",\n{\"word\": \"CAT\", \"itemNo\": -1}";
  return text + "\n]}\n";
}

double SecondsToLoad(const std::string& text) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    const LevelLoadResult r = LoadLevelsFromText(text, "levels.json");
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_FALSE(r.ok());
    best = std::min(best, s);
  }
  return best;
}

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr double kBudgetSeconds = 1.0;
#else
constexpr double kBudgetSeconds = 10.0;  // unoptimised and sanitised builds
#endif

}  // namespace

TEST(LevelLoader, ManyBadRecordsAreReportedInOnePass) {
  const std::string big = ManyBadRecords(40000);
  const LevelLoadResult r = LoadLevelsFromText(big, "levels.json");
  ASSERT_FALSE(r.ok());
  EXPECT_TRUE(r.records.empty());
  // The last error shown is the 20th bad record, on the line after the 20th comma: its line and
  // column are right although only a handful of positions were ever asked for.
  EXPECT_NE(r.error.find("levels.json:22:27: level 20: field 'itemNo' must not be negative (-1)\n"
                         "levels.json: ... and 39980 more"),
            std::string::npos)
      << r.error.substr(0, 300);

  const double small = SecondsToLoad(ManyBadRecords(4000));
  const double large = SecondsToLoad(big);
  EXPECT_LT(large, kBudgetSeconds);
  // Ten times the records, about ten times the time; counting each position from the start of
  // the file made it a hundred.
  EXPECT_LT(large, 30 * small + 0.05) << "4,000 records: " << small << " s, 40,000: " << large << " s";
}

TEST(LevelLoader, FilesThatAreNotLevelFilesAreRefusedWithTheirKind) {
  TempDir dir;
  const auto fifo = dir.path() / "levels.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto huge = dir.path() / "huge.json";
  {
    std::ofstream out(huge, std::ios::binary);
    out << Levels(kTutorial) << std::string(wh::DataFile::kMaxBytes, ' ');
  }
  struct Case {
    std::filesystem::path file;
    std::string says;
  };
  const Case cases[] = {
      {"/dev/zero", ": is a character device, not a level file"},
      {fifo, ": is a named pipe (FIFO), not a level file"},  // refused at once, never waited on
      {dir.path(), ": is a folder, not a level file"},
      {huge, ": the level file is " + std::to_string(std::filesystem::file_size(huge)) +
                 " bytes; a data file may hold at most 4 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    const LevelLoadResult r = LoadLevels(c.file);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.records.empty());
    EXPECT_EQ(r.error, c.file.string() + c.says);
  }
}

TEST(LevelLoader, NumbersAreDescribedAsTheyAreWritten) {
  struct Case {
    std::string record;
    std::string says;
  };
  const Case cases[] = {
      {"{\"word\": \"DOG\", \"itemNo\": 18446744073709551616}",
       "levels.json:1:69: level 1: field 'itemNo' is 18446744073709551616, more than 100 item triples"},
      {"{\"word\": \"DOG\", \"itemNo\": 18446744073709551615}",
       "levels.json:1:69: level 1: field 'itemNo' is 18446744073709551615, more than 100 item triples"},
      {"{\"word\": \"DOG\", \"itemNo\": -99999999999999999999}",
       "levels.json:1:69: level 1: field 'itemNo' must not be negative (-99999999999999999999)"},
      {"{\"word\": \"DOG\", \"itemNo\": 2.5}",
       "levels.json:1:69: level 1: field 'itemNo' must be a whole number, not a number with a fraction "
       "(2.5)"},
      {"{\"word\": \"DOG\", \"itemNo\": 1e2}",
       "levels.json:1:69: level 1: field 'itemNo' must be a whole number, not a number written with a "
       "decimal point or an exponent (1e2)"},
      {"{\"word\": 123456789012345678901234567890, \"itemNo\": 1}",
       "levels.json:1:52: level 1: field 'word' must be a text like \"CAT\", not a whole number too large "
       "to hold (123456789012345678901...)"},
      {"{\"word\": \"DOG\", \"itemNo\": 1e400}", "levels.json:1:69: the number 1e400 is too large to hold"},
  };
  for (const Case& c : cases) {
    const LevelLoadResult r = LoadLevelsFromText(Levels(kTutorial + ", " + c.record), "levels.json");
    EXPECT_EQ(r.error, c.says) << c.record;
  }
}

// A byte-order mark is accepted (some editors write one) and not counted in positions: errors
// point where the editor shows the character. UTF-16 is refused with what to do about it.
TEST(LevelLoader, AByteOrderMarkIsAcceptedAndUtf16IsRefused) {
  const std::string bom = "\xEF\xBB\xBF";
  const LevelLoadResult good = LoadLevelsFromText(bom + Levels(kTutorial), "levels.json");
  ASSERT_TRUE(good.ok()) << good.error;
  ASSERT_EQ(good.records.size(), 1u);
  EXPECT_EQ(good.records[0].letters, (std::vector<int>{2, 0, 19}));

  const LevelLoadResult bad =
      LoadLevelsFromText(bom + "{\"levels\": [{\"word\": \"C!T\", \"itemNo\": 0}]}", "levels.json");
  EXPECT_EQ(bad.error,
            "levels.json:1:24: level 0: field 'word': unknown letter '!' (use A-Z, 0-9, or _ for a gap)");
  EXPECT_EQ(LoadLevelsFromText(bom, "levels.json").error,
            "levels.json:1:1: the file is empty; it should hold {\"levels\": [...]}");

  for (const std::string& utf16 : {std::string("\xFF\xFE{\0\"\0", 6), std::string("\xFE\xFF\0{\0\"", 6)})
    EXPECT_EQ(LoadLevelsFromText(utf16, "levels.json").error,
              "levels.json:1:1: the file is UTF-16 text; save it as UTF-8");
}
