/*
 * Feeds markup strings to ParseRichText and compares the list of runs it returns, each with its
 * text, bold flag and optional colour. A table covers nesting, merging and malformed tags, one
 * named test per row, and a last test tries very deep and very long input. The parser reports no
 * errors: whatever it does not accept as a tag must come back as text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/RichText.h"

namespace wh {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of TextRun and outside the unnamed one. Without it a failed comparison would be much harder to
// read.
void PrintTo(const TextRun& r, std::ostream* os) {
  *os << "{\"" << r.text << "\"" << (r.bold ? " bold" : "");
  // A run without a colour prints none, which keeps it distinct from one that is explicitly black.
  if (r.colour) *os << " rgb(" << r.colour->r << "," << r.colour->g << "," << r.colour->b << ")";
  *os << "}";
}

namespace {

const glm::vec3 kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1);

TextRun Plain(std::string t) {
  return {std::move(t), false, std::nullopt};
}
TextRun Bold(std::string t) {
  return {std::move(t), true, std::nullopt};
}
TextRun Col(std::string t, glm::vec3 c, bool bold = false) {
  return {std::move(t), bold, c};
}

struct Case {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters and digits.
  const char* name;
  std::string input;
  std::vector<TextRun> expected;
};

class ParseRichTextCase : public ::testing::TestWithParam<Case> {};

TEST_P(ParseRichTextCase, GivesTheExpectedRuns) {
  EXPECT_EQ(ParseRichText(GetParam().input), GetParam().expected) << "input: " << GetParam().input;
}

// Bold is counted, not switched: after two opening tags the first close still leaves one open, so
// "a" and "b" merge into one bold run. Crossed tags each end only their own kind, so closing bold
// inside a colour leaves the colour on. A closing tag with nothing open, like a bad colour value,
// stays in the text.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseRichTextCase,
    ::testing::Values(
        Case{"Empty", "", {}}, Case{"PlainText", "LEVEL 7", {Plain("LEVEL 7")}},
        Case{"BoldThenPlain", "<b>3</b> stars", {Bold("3"), Plain(" stars")}},
        Case{"LongColour", "<color=#FF0000>red</color>", {Col("red", kRed)}},
        Case{"ShortColourAndLowerHex", "<color=#0f0>g</color>x", {Col("g", kGreen), Plain("x")}},
        Case{"QuotedColour", "<color=\"#0000FF\">b</color>", {Col("b", kBlue)}},
        Case{"ColourInsideBold",
             "<b>a<color=#00FF00>b</color>c</b>",
             {Bold("a"), Col("b", kGreen, true), Bold("c")}},
        Case{"InnerColourWins",
             "<color=#FF0000>a<color=#0000FF>b</color>c</color>",
             {Col("a", kRed), Col("b", kBlue), Col("c", kRed)}},
        Case{"NestedBoldNeedsBothClosed", "<b><b>a</b>b</b>c", {Bold("ab"), Plain("c")}},
        Case{"CrossedTagsCloseWhatTheyName",
             "<b>a<color=#FF0000>b</b>c</color>d",
             {Bold("a"), Col("b", kRed, true), Col("c", kRed), Plain("d")}},
        Case{"UnclosedRunsToTheEnd", "<b>never closed", {Bold("never closed")}},
        Case{"StrayCloseIsText", "x</b>y</color>", {Plain("x</b>y</color>")}},
        Case{"UnknownTagIsText", "<i>x</i>", {Plain("<i>x</i>")}},
        Case{"BadHexIsText", "<color=#GG0000>x</color>", {Plain("<color=#GG0000>x</color>")}},
        Case{"ColourNameIsText", "<color=red>x", {Plain("<color=red>x")}},
        Case{"WrongLengthIsText", "<color=#FF00>x", {Plain("<color=#FF00>x")}},
        Case{"EmptyColourIsText", "<color=>x<color>", {Plain("<color=>x<color>")}},
        Case{"UnterminatedTagIsText", "a<b", {Plain("a<b")}},
        Case{"LessThanInPlainText", "1 < 2 > 0", {Plain("1 < 2 > 0")}},
        Case{"LoneLessThanBeforeATag", "<<b>x</b>", {Plain("<"), Bold("x")}},
        Case{"EmptyAngleBrackets", "<>", {Plain("<>")}},
        Case{"TagNamesIgnoreCase", "<B>x</B><COLOR=#00ff00>y</Color>", {Bold("x"), Col("y", kGreen)}},
        Case{"NoEmptyRuns", "<b></b>x<color=#FF0000></color>", {Plain("x")}},
        Case{"SameStyleMerges", "<b>a</b><b>b</b>", {Bold("ab")}},
        Case{"Utf8AndNewlinesPassThrough",
             "\xC3\x9C\n<b>\xC3\xB1</b>",
             {Plain("\xC3\x9C\n"), Bold("\xC3\xB1")}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ParseRichText, SurvivesHostileInput) {
  // Deep nesting, thousands of unmatched brackets and a truncated UTF-8 tail.
  std::string deep;
  // 4000 tags are opened and none is closed, yet only one run may result, because tags without
  // text between them produce nothing.
  for (int i = 0; i < 2000; ++i) deep += "<b><color=#123456>";
  deep += "x";
  const auto runs = ParseRichText(deep);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], Col("x", glm::vec3(0x12, 0x34, 0x56) / 255.0f, true));

  // The two bytes added below begin a three-byte UTF-8 sequence whose last byte is absent. They
  // must be kept as they are, in the same single run as the brackets.
  const std::string brackets(5000, '<');
  const auto plain = ParseRichText(brackets + "\xE2\x82");
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].text, brackets + "\xE2\x82");
}

}  // namespace
}  // namespace wh
