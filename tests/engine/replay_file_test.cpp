// The replay file: what is written reads back the same, and any other bytes (a foreign file, a
// cut one, a changed one, one from another format version) are refused with a sentence that
// says which, never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayPlayer.h"

namespace {

using wh::ReplayEvent;
using wh::ReplayFile;

// The damage table below searches the written form of these values, so changing one here means
// changing the matching search text there.
ReplayFile Sample() {
  ReplayFile f;
  f.header.content = {{"levels", "00112233445566aa"}, {"rules", "0000000000000001"}};
  f.header.seed = (std::uint64_t{1} << 63) + 5;  // past what a signed number holds
  // As a float this is slightly more than 1/60 and is written out as 0.01666666753590107, the text
  // that the zero step case replaces.
  f.header.dt = 1.0f / 60.0f;
  f.header.width = 800;
  f.header.height = 600;
  f.header.scene = 1;
  // Covers the integer, float and string kinds, with quotes and a newline that need escaping. The
  // NaN must stay at index 2, where the round trip test looks for it and removes it.
  f.header.saved = {{"SavedLevel", std::int32_t{20}},
                    {"time", 0.1f},
                    {"bad", std::numeric_limits<float>::quiet_NaN()},
                    {"name", std::string("Ann \"quoted\"\nline")}};
  f.header.ads.on = true;
  f.header.ads.rewardedOutcome = 2;
  f.header.ads.loadDelay = 0.25f;
  using K = ReplayEvent::Kind;
  // Frames never decrease, and several events may share one frame, in which case their order in
  // the list is what must survive. The coordinates include values that are easily damaged by
  // rounding in text.
  f.events = {
      {0, K::Pin, 0, 0, false, "2026-12-24T10:00:00.0000000+01:00"},
      {3, K::Move, 270.125f, 480.0000305f, false, ""},
      {3, K::Down, 1.0e-7f, 959.999f, false, ""},
      {4, K::Up, 270.125f, 480.5f, false, ""},
      {9, K::Back, 0, 0, false, ""},
      {9, K::Focus, 0, 0, false, ""},
      {10, K::Pause, 0, 0, true, ""},
      {12, K::Size, 1280, 720, false, ""},
      {12, K::Command, 0, 0, false, R"({"cmd":"click","path":"Canvas/Play"})"},
  };
  // Lies after the last event, at frame 12, as the parser demands; the table moves an event to 41
  // to break this rule.
  f.endFrame = 40;
  f.finalHash = "0123456789abcdef";
  return f;
}

// Gives the parser's message, or a marker if the bytes were accepted. The marker contains none of
// the expected phrases, so wrongly accepted input fails the search instead of throwing.
std::string Refusal(const std::string& bytes) {
  auto parsed = wh::ParseReplay(bytes);
  if (std::holds_alternative<ReplayFile>(parsed)) return "(accepted)";
  return std::get<std::string>(parsed);
}

// Rewrites the check line so that a change inside the file is judged by what it changed and
// not by the check sum.
std::string Resealed(const std::string& bytes) {
  // The check sum covers what follows the first line, up to the check line. The format line lies
  // outside it, so cases that alter the version need no resealing.
  const std::size_t first = bytes.find('\n') + 1;
  // Searched from the end, so the same word inside a header or event is not taken for the check
  // line.
  const std::size_t check = bytes.rfind("check ");
  const std::string body = bytes.substr(first, check - first);
  return bytes.substr(0, first) + body + "check " + wh::Hex64(wh::Fnv1a(body)) + "\n";
}

std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
  const std::size_t at = bytes.find(from);
  // Not an ASSERT, which cannot be used in a function that returns a value. If the text is not
  // found the test is marked as failed and the bytes go on unchanged, so a case cannot pass
  // quietly without its damage.
  EXPECT_NE(at, std::string::npos) << from;
  // Only the first match is changed: 270.125 occurs in both the move and the up event, and the
  // move is the one altered.
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

}  // namespace

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  const ReplayFile f = Sample();
  auto parsed = wh::ParseReplay(wh::WriteReplay(f));
  // The streamed message is evaluated only on failure, when the variant does hold a string; on
  // success std::get would throw here.
  ASSERT_TRUE(std::holds_alternative<ReplayFile>(parsed)) << std::get<std::string>(parsed);
  const ReplayFile& back = std::get<ReplayFile>(parsed);
  // NaN is not equal to itself, so the saved values are compared by their bits.
  ASSERT_EQ(back.header.saved.size(), f.header.saved.size());
  EXPECT_TRUE(std::isnan(std::get<float>(back.header.saved[2].value)));
  // Both copies lose the NaN entry, after which the whole files can be compared with ==, including
  // the remaining saved values.
  ReplayFile a = f, b = back;
  a.header.saved.erase(a.header.saved.begin() + 2);
  b.header.saved.erase(b.header.saved.begin() + 2);
  EXPECT_EQ(a, b);
}

TEST(ReplayFile, DamagedOrForeignFilesAreRefusedSayingWhat) {
  const std::string good = wh::WriteReplay(Sample());
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  // Rows without Resealed must fail on the format line, the length or the check sum. Resealed rows
  // carry a matching sum, so the refusal has to come from the content. The picture passes its
  // length of 16 because it contains zero bytes that would end a C string early. Moving the size
  // event to 41 passes the end at 40 and also puts the command at 12 behind it; the first of these
  // is the one that must be reported.
  const Case cases[] = {
      {"empty", "", "not a replay file"},
      {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a replay file"},
      {"another program's text", "hello world\n", "not a replay file"},
      {"a newer format", Replaced(good, "wordheap-replay 1\n", "wordheap-replay 2\n"), "replay format 2"},
      {"a version that is no number", Replaced(good, "wordheap-replay 1\n", "wordheap-replay x\n"),
       "not a number"},
      {"only the first line", "wordheap-replay 1\n", "cut short"},
      {"cut in the middle", good.substr(0, good.size() / 2), "cut short"},
      {"cut before the last byte", good.substr(0, good.size() - 1), "cut short"},
      {"a byte changed", Replaced(good, "270.125", "271.125"), "check sum does not match"},
      {"a line taken out", Replaced(good, "[9,\"back\"]\n", ""), "check sum does not match"},
      {"events out of order", Resealed(Replaced(good, "[4,\"up\"", "[2,\"up\"")), "goes back in time"},
      {"an event after the end", Resealed(Replaced(good, "[12,\"size\"", "[41,\"size\"")), "after the end"},
      {"an unknown event", Resealed(Replaced(good, "\"back\"", "\"jump\"")), "unknown kind"},
      {"a point that is not a number", Resealed(Replaced(good, "270.125,480.0", "\"a\",480.0")), "no point"},
      {"a huge point", Resealed(Replaced(good, "270.125,480.0", "1e300,480.0")), "no point"},
      {"a negative frame", Resealed(Replaced(good, "[9,\"back\"]", "[-9,\"back\"]")), "no frame"},
      {"a window of no size", Resealed(Replaced(good, "\"size\",1280,720", "\"size\",0,720")), "no size"},
      {"a header that is not JSON", Resealed(Replaced(good, "{\"ads\"", "{ads")), "header is not readable"},
      {"no seed", Resealed(Replaced(good, "\"seed\"", "\"sead\"")), "no seed"},
      {"a frame step of zero", Resealed(Replaced(good, "\"dt\":0.01666666753590107", "\"dt\":0")),
       "frame step"},
      {"a malformed content hash", Resealed(Replaced(good, "00112233445566aa", "0011")), "content hash"},
      {"an end past any run", Resealed(Replaced(good, "{\"end\":40", "{\"end\":9000000000000000000")),
       "end line"},
      {"a malformed final hash", Resealed(Replaced(good, "0123456789abcdef", "xyz")), "end line"},
      {"an empty line", Resealed(Replaced(good, "[9,\"back\"]\n", "\n")), "not readable"},
      {"nested a thousand deep",
       Resealed(Replaced(good, "[9,\"back\"]", std::string(1000, '[') + std::string(1000, ']'))),
       "not readable"},
  };
  for (const Case& c : cases) {
    const std::string why = Refusal(c.bytes);
    // Only a phrase is searched for, so the wording around it may change, but each kind of damage
    // must still be told apart.
    EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
  }
}

TEST(ReplayFile, ContentThatChangedIsNamedInTheRefusal) {
  const ReplayFile f = Sample();
  // Maps content keys to the words shown to the user; a key without an entry appears under its own
  // name, as the wheel case checks.
  const wh::ReplayPlayer::ContentNames names{{"levels", "the level records"}, {"rules", "the rules version"}};
  EXPECT_EQ(wh::ReplayPlayer::Mismatch(f, f.header.content, names), std::nullopt);
  struct Case {
    std::map<std::string, std::string> now;
    std::vector<std::string> named, notNamed;
  };
  // In turn: the first hash differs, the second differs, a recorded entry is absent now, and an
  // entry exists now that the recording never had. All four must be refused, and content that
  // still matches must not be blamed.
  const Case cases[] = {
      {{{"levels", "ffffffffffffffff"}, {"rules", "0000000000000001"}},
       {"the level records"},
       {"the rules version"}},
      {{{"levels", "00112233445566aa"}, {"rules", "0000000000000002"}},
       {"the rules version"},
       {"the level records"}},
      {{{"levels", "00112233445566aa"}}, {"the rules version"}, {"the level records"}},
      {{{"levels", "00112233445566aa"}, {"rules", "0000000000000001"}, {"wheel", "0000000000000000"}},
       {"wheel"},
       {}},
  };
  for (const Case& c : cases) {
    const auto why = wh::ReplayPlayer::Mismatch(f, c.now, names);
    // Fatal, because the loops below dereference the optional.
    ASSERT_TRUE(why.has_value());
    for (const std::string& n : c.named) EXPECT_NE(why->find(n), std::string::npos) << *why;
    for (const std::string& n : c.notNamed) EXPECT_EQ(why->find(n), std::string::npos) << *why;
  }
}
