// The level records: what a good file reads as, what every kind of bad file is told (with the
// line and column an editor shows), and the shipped data/levels.json itself.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "game/content/ItemCatalog.h"
#include "game/content/LevelData.h"

namespace {

// Splits a report at its newlines. A closing newline adds no empty last entry, and an empty string
// gives an empty vector, so callers must check the size before they index into the result.
std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// One accepted file and what it must read as. The name becomes part of the test's name, so it has
// to be unique in its list and made of letters, digits and underscores.
struct GoodCase {
  std::string name, text;
  // The row length handed to the loader, which caps how long a word may be: ABCDEFGH is accepted
  // with 8 here and refused with 7 in the bad cases.
  int slots;
  std::vector<LevelRecord> expect;
  // GoogleTest finds this by argument-dependent lookup and prints the case by name where it would
  // otherwise print the parameter in its own generic form.
  friend void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }
};

class GoodLevelFile : public ::testing::TestWithParam<GoodCase> {};

// The two ASSERTs come first for a reason: the loop indexes both lists by the same i, so a failed
// load or a short result has to stop the test before it reads past the end.
TEST_P(GoodLevelFile, ReadsAsTheseRecords) {
  const GoodCase& c = GetParam();
  const LevelLoadResult r = LoadLevelsFromText(c.text, "levels.json", c.slots);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.records.size(), c.expect.size());
  for (std::size_t i = 0; i < c.expect.size(); ++i) {
    EXPECT_EQ(r.records[i].letters, c.expect[i].letters) << "level " << i;
    EXPECT_EQ(r.records[i].itemNo, c.expect[i].itemNo) << "level " << i;
  }
}

// A valid level 0, put in front of the record under test so that the tutorial's own rules don't
// interfere. Its length is part of the expected columns below: the opening {"levels": [ fills
// columns 1 to 12, this text 13 to 40, then a comma and a space, so a second record starts at 43,
// its word value at 52 and its itemNo value at 69. Changing this text moves all of those.
const std::string kTutorial = R"({"word": "CAT", "itemNo": 0})";

INSTANTIATE_TEST_SUITE_P(
    Levels, GoodLevelFile,
    ::testing::Values(
        GoodCase{"Tutorial", "{\"levels\": [" + kTutorial + "]}", 7, {{{2, 0, 19}, 0}}},
        GoodCase{"GapsDigitsAndLowerCase",
                 "{\"levels\": [" + kTutorial + R"(, {"word": "a_9z", "itemNo": 5}]})",
                 7,
                 {{{2, 0, 19}, 0}, {{0, -1, 35, 25}, 5}}},
        GoodCase{"ItemsOnlyLevel",
                 "{\"levels\": [" + kTutorial + R"(, {"word": "", "itemNo": 12}]})",
                 7,
                 {{{2, 0, 19}, 0}, {{}, 12}}},
        GoodCase{"NotesAreIgnored",
                 R"({"_about": "x", "levels": [{"_hint": [1, {"a": 2}], "word": "CAT", "itemNo": 0}]})",
                 7,
                 {{{2, 0, 19}, 0}}},
        GoodCase{"WordAsLongAsTheRowAndMostItems",
                 "{\"levels\": [" + kTutorial + R"(, {"word": "ABCDEFG", "itemNo": 100}]})",
                 7,
                 {{{2, 0, 19}, 0}, {{0, 1, 2, 3, 4, 5, 6}, 100}}},
        GoodCase{"LongerRow",
                 "{\"levels\": [" + kTutorial + R"(, {"word": "ABCDEFGH", "itemNo": 1}]})",
                 8,
                 {{{2, 0, 19}, 0}, {{0, 1, 2, 3, 4, 5, 6, 7}, 1}}},
        GoodCase{
            "EscapedLetters", R"({"levels": [{"word": "C\u0041T", "itemNo": 0}]})", 7, {{{2, 0, 19}, 0}}}),
    [](const auto& info) { return info.param.name; });

// One refused file and the report it must give. The name follows the same rules as in GoodCase.
struct BadCase {
  std::string name, text;
  int slots;
  // The whole first line of the report; for JSON syntax errors only its start, since the rest
  // is nlohmann's own wording.
  std::string firstError;
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class BadLevelFile : public ::testing::TestWithParam<BadCase> {};

// Checks only the first line of the report, so a case may hold further problems without failing
// here. The expected text itself picks the comparison: if it contains "syntax error" it is matched
// as a prefix, otherwise as the whole line.
TEST_P(BadLevelFile, IsRefusedWithWhereAndWhat) {
  const BadCase& c = GetParam();
  const LevelLoadResult r = LoadLevelsFromText(c.text, "levels.json", c.slots);
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.records.empty()) << "a bad file must give no records at all";
  const auto lines = Lines(r.error);
  // Guards lines[0]: a refusal with an empty error would give no lines at all.
  ASSERT_FALSE(lines.empty());
  if (c.firstError.find("syntax error") != std::string::npos) {
    EXPECT_EQ(lines[0].substr(0, c.firstError.size()), c.firstError);
  } else {
    EXPECT_EQ(lines[0], c.firstError);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BadLevelFile,
    ::testing::Values(
        BadCase{"Empty", "", 7, "levels.json:1:1: the file is empty; it should hold {\"levels\": [...]}"},
        BadCase{"Blank", "  \n\t", 7,
                "levels.json:1:1: the file is empty; it should hold {\"levels\": [...]}"},
        BadCase{"InvalidCharacter", R"({"levels": [@]})", 7,
                "levels.json:1:13: syntax error while parsing value - invalid literal"},
        BadCase{"TrailingCommaOnLineFour",
                "{\n  \"levels\": [\n    {\"word\": \"CAT\", \"itemNo\": 0},\n    {\"word\": \"DOG\", "
                "\"itemNo\": 2,}\n  ]\n}",
                7, "levels.json:4:33: syntax error while parsing object key - unexpected '}'"},
        // columns count characters: the two-byte letter before the error is one column
        BadCase{"ColumnCountsCharacters", "{\"_\xC3\xA9\": 1, \"levels\": @}", 7,
                "levels.json:1:21: syntax error while parsing value - invalid literal"},
        BadCase{"Truncated", R"({"levels": [{"word": "CAT")", 7,
                "levels.json:1:27: syntax error while parsing object - unexpected end of input"},
        BadCase{"TopLevelNotAnObject", "[1, 2]", 7,
                "levels.json:1:1: the file must hold one object, {\"levels\": [...]}, not an array"},
        BadCase{"LevelsMissing", " {}", 7, "levels.json:1:2: field 'levels' is missing"},
        BadCase{"LevelsNotAnArray", R"({"levels": "CAT"})", 7,
                "levels.json:1:12: field 'levels' must be an array of level records, not a string"},
        BadCase{"NoRecords", R"({"levels": []})", 7,
                "levels.json:1:12: field 'levels' holds no level records"},
        BadCase{"UnknownTopField", R"({"level": [], "levels": [{"word": "CAT", "itemNo": 0}]})", 7,
                "levels.json:1:2: unknown field 'level' (only \"levels\" belongs here)"},
        BadCase{"RecordNotAnObject", R"({"levels": [3]})", 7,
                "levels.json:1:13: level 0: must be an object like {\"word\": \"CAT\", \"itemNo\": 2}, not a "
                "number"},
        BadCase{"WordMissing", R"({"levels": [{"itemNo": 0}]})", 7,
                "levels.json:1:13: level 0: field 'word' is missing"},
        BadCase{"WordNotText", R"({"levels": [{"word": 5, "itemNo": 0}]})", 7,
                "levels.json:1:22: level 0: field 'word' must be a text like \"CAT\", not a number"},
        BadCase{"UnknownLetterPointsAtTheLetter",
                "{\"levels\": [\n " + kTutorial + ",\n {\"word\": \"DO-G\", \"itemNo\": 2}\n]}", 7,
                "levels.json:3:14: level 1: field 'word': unknown letter '-' (use A-Z, 0-9, or _ for a gap)"},
        BadCase{"UnknownLetterBeyondAscii", "{\"levels\": [{\"word\": \"CA\xC3\x89\", \"itemNo\": 0}]}", 7,
                "levels.json:1:25: level 0: field 'word': unknown letter '\xC3\x89' (use A-Z, 0-9, or _ for "
                "a gap)"},
        BadCase{"SpaceIsNotAGap", R"({"levels": [{"word": "HOT DOG", "itemNo": 0}]})", 7,
                "levels.json:1:26: level 0: field 'word': unknown letter ' ' (use A-Z, 0-9, or _ for a gap)"},
        BadCase{"EscapedUnknownLetterPointsAtTheWord", R"({"levels": [{"word": "CA\u0021", "itemNo": 0}]})",
                7,
                "levels.json:1:22: level 0: field 'word': unknown letter '!' (use A-Z, 0-9, or _ for a gap)"},
        BadCase{"WordLongerThanTheRow",
                "{\"levels\": [" + kTutorial + R"(, {"word": "ABCDEFGH", "itemNo": 1}]})", 7,
                "levels.json:1:52: level 1: field 'word': \"ABCDEFGH\" has 8 letters, more than the 7 letter "
                "slots"},
        BadCase{"TutorialWithoutAWord", R"({"levels": [{"word": "__", "itemNo": 0}]})", 7,
                "levels.json:1:22: level 0: field 'word': the tutorial needs a word to spell"},
        BadCase{"ItemNoMissing", "{\"levels\": [" + kTutorial + R"(, {"word": "DOG"}]})", 7,
                "levels.json:1:43: level 1: field 'itemNo' is missing"},
        BadCase{"ItemNoNegative", "{\"levels\": [" + kTutorial + R"(, {"word": "DOG", "itemNo": -1}]})", 7,
                "levels.json:1:69: level 1: field 'itemNo' must not be negative (-1)"},
        BadCase{"ItemNoFraction", "{\"levels\": [" + kTutorial + R"(, {"word": "DOG", "itemNo": 2.5}]})", 7,
                "levels.json:1:69: level 1: field 'itemNo' must be a whole number, not a number with a "
                "fraction (2.5)"},
        BadCase{"ItemNoText", "{\"levels\": [" + kTutorial + R"(, {"word": "DOG", "itemNo": "3"}]})", 7,
                "levels.json:1:69: level 1: field 'itemNo' must be a whole number, not a string"},
        BadCase{"ItemNoTooMany", "{\"levels\": [" + kTutorial + R"(, {"word": "DOG", "itemNo": 101}]})", 7,
                "levels.json:1:69: level 1: field 'itemNo' is 101, more than 100 item triples"},
        BadCase{
            "ItemNoHuge",
            "{\"levels\": [" + kTutorial + R"(, {"word": "DOG", "itemNo": 18446744073709551615}]})", 7,
            "levels.json:1:69: level 1: field 'itemNo' is 18446744073709551615, more than 100 item triples"},
        BadCase{"TutorialWithItems", R"({"levels": [{"word": "CAT", "itemNo": 3}]})", 7,
                "levels.json:1:39: level 0: field 'itemNo' must be 0: the tutorial has no items"},
        // a name from the file must not break the one-problem-per-line report
        BadCase{"ControlCharacterInAFieldName", R"({"levels": [{"word": "CAT", "itemNo": 0, "a\nb": 1}]})", 7,
                "levels.json:1:42: level 0: unknown field 'a\\x0Ab'"},
        BadCase{"MisspeltFieldGetsAHint", R"({"levels": [{"word": "CAT", "itemno": 0}]})", 7,
                "levels.json:1:29: level 0: unknown field 'itemno' (did you mean 'itemNo'?)"}),
    [](const auto& info) { return info.param.name; });

// Three records with one problem each, to show that the loader carries on after a bad record and
// reports in file order. The path given as the source name is repeated at the start of each line.
TEST(LevelData, ReportsEveryProblemOnItsOwnLine) {
  const std::string text =
      "{\"levels\": [\n"
      "  {\"word\": \"CAT\", \"itemNo\": 1},\n"
      "  {\"word\": \"D!G\", \"itemNo\": 2},\n"
      "  {\"word\": \"SUN\", \"itemno\": 2}\n"
      "]}";
  const auto lines = Lines(LoadLevelsFromText(text, "data/levels.json", 7).error);
  // Exactly three lines also means that the misspelt itemno is reported once: a second complaint
  // that itemNo is missing would make four.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "data/levels.json:2:29: level 0: field 'itemNo' must be 0: the tutorial has no items");
  EXPECT_EQ(
      lines[1],
      "data/levels.json:3:14: level 1: field 'word': unknown letter '!' (use A-Z, 0-9, or _ for a gap)");
  EXPECT_EQ(lines[2], "data/levels.json:4:19: level 2: unknown field 'itemno' (did you mean 'itemNo'?)");
}

// The text is the tutorial that loads with 7 slots, so the slot count of 0 is the only reason left
// to refuse it.
TEST(LevelData, ARowWithoutSlotsIsRefused) {
  EXPECT_FALSE(LoadLevelsFromText("{\"levels\": [" + kTutorial + "]}", "levels.json", 0).ok());
}

// rfind with a start of 0 can match only at the beginning, so this is a "starts with" test; the
// wording after the prefix is left open.
TEST(LevelData, AMissingFileIsNamedInTheError) {
  const LevelLoadResult r = LoadLevels("/nonexistent/wordheap/levels.json");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error.rfind("/nonexistent/wordheap/levels.json: cannot open the level file", 0), 0u) << r.error;
}

// The loader's letter numbers must name the same glyphs as the letter catalogue's order.
TEST(LevelData, LetterNumbersMatchTheLetterCatalogue) {
  // The glyphs in the order the loader numbers them, 0 to 35. They are cut into six words of six,
  // which fit the 7 slots, and each word becomes a record after the tutorial.
  const std::string all = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string text = "{\"levels\": [" + kTutorial;
  for (std::size_t i = 0; i < all.size(); i += 6)
    text += ", {\"word\": \"" + all.substr(i, 6) + "\", \"itemNo\": 1}";
  const LevelLoadResult r = LoadLevelsFromText(text + "]}", "levels.json", 7);
  ASSERT_TRUE(r.ok()) << r.error;
  std::string spelled;
  // Starts at 1 to skip the tutorial, whose letters are not part of the sequence. The words hold
  // no gaps, so no -1 reaches the cast to an unsigned index.
  for (std::size_t n = 1; n < r.records.size(); ++n)
    for (int index : r.records[n].letters)
      spelled += LetterCatalog().at(static_cast<std::size_t>(index)).glyph;
  EXPECT_EQ(spelled, all);
}

// --- The shipped file ------------------------------------------------------------------------

int BandBound(int level) {
  // The highest template number a level may reach, in bands of five levels: 1 to 5 give 5, 6 to 10
  // give 10, 46 to 50 give 50, and from 51 on it is 145. Integer division does the grouping, for
  // example level 7: 6 / 5 + 1 = 2, times 5 = 10.
  return level >= 51 ? 145 : ((level - 1) / 5 + 1) * 5;
}

// Walks the shipped records in order, carrying the words seen so far and the previous level's item
// count from one level to the next.
TEST(ShippedLevels, LoadWithSixtyPlayableRecords) {
  const LevelLoadResult r = LoadLevels(std::string(WH_SOURCE_DIR) + "/data/levels.json");
  ASSERT_TRUE(r.ok()) << r.error;
  // Must stop the test on a mismatch, since the loop and the last two checks index records up to
  // 59.
  ASSERT_EQ(r.records.size(), 60u);
  EXPECT_EQ(r.records[0].letters.size(), 3u);
  EXPECT_EQ(r.records[0].itemNo, 0);
  std::set<std::vector<int>> words;
  int previousItems = 0;
  for (int n = 0; n < 60; ++n) {
    const LevelRecord& rec = r.records[static_cast<std::size_t>(n)];
    SCOPED_TRACE("level " + std::to_string(n));
    // insert reports false when the word is already there. Words are compared as letter numbers,
    // so a difference in case alone still counts as a repeat, while a different gap makes another
    // word.
    EXPECT_TRUE(words.insert(rec.letters).second) << "word used twice";
    // The size includes gaps, and the rule holds for all sixty records, so a level with items only
    // is valid for the loader but not in the shipped file.
    EXPECT_GE(rec.letters.size(), 3u);
    // With the minimum of three above, the upper limit here makes levels 1 to 5 exactly three
    // slots long.
    if (n >= 1 && n <= 5) {
      EXPECT_LE(rec.letters.size(), 3u) << "the first levels stay short";
      EXPECT_GE(rec.itemNo, 2);
      EXPECT_LE(rec.itemNo, 3);
    }
    // Equal counts pass; only a drop fails. Level 0 is compared with the starting 0.
    EXPECT_GE(rec.itemNo, previousItems) << "levels never get fewer items than the one before";
    // Every triple of a level is a different kind: the walk through the band never wraps
    // back onto a template already used.
    if (n > 0) {
      // Templates are numbered from 0 to the bound inclusive, hence the + 1: level 7 has bound 10
      // and so 11 different templates to draw from.
      EXPECT_LE(rec.itemNo, BandBound(n) + 1);
    }
    // Has to come after the comparison, which would otherwise test the record against itself.
    previousItems = rec.itemNo;
  }
  // Because counts never fall, the upper limit on the last level also caps every earlier one at
  // 35.
  EXPECT_GE(r.records[59].itemNo, 25);
  EXPECT_LE(r.records[59].itemNo, 35);
}

}  // namespace
