// The request parser on its own: well-formed requests come out typed, hostile lines come out as
// errors that name the problem, and the line reader caps what it keeps.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/LineReader.h"
#include "engine/automation/Request.h"

using namespace wh;

namespace {

// Nested(2) is "[[]]": balanced, valid JSON whose depth is exactly the argument.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// Unwraps a request that should have been accepted. ADD_FAILURE records the refusal without
// stopping the test, and the empty Request returned lets the remaining checks run, where std::get
// would throw.
Request Ok(const ParseResult& r) {
  if (auto* e = std::get_if<std::string>(&r)) {
    ADD_FAILURE() << "refused: " << *e;
    return {};
  }
  return std::get<Request>(r);
}

}  // namespace

TEST(AutomationRequest, WellFormedRequestsComeOutTyped) {
  const Request step = Ok(ParseRequest(R"({"cmd":"step","frames":12})"));
  EXPECT_EQ(step.command, Command::Step);
  EXPECT_EQ(step.frames, 12);
  // Frames and seconds are alternatives, and the one not given stays empty, so a caller can tell
  // "absent" from zero.
  EXPECT_FALSE(step.seconds);

  EXPECT_DOUBLE_EQ(*Ok(ParseRequest(R"({"cmd":"step","seconds":0.5})")).seconds, 0.5);
  // The JSON type of "scene" decides which member is filled: a number goes to the index, a text to
  // the name.
  EXPECT_EQ(Ok(ParseRequest(R"({"cmd":"load","scene":1})")).sceneIndex, 1);
  EXPECT_EQ(Ok(ParseRequest(R"({"cmd":"load","scene":"Match"})")).sceneName, "Match");

  const Request list = Ok(ParseRequest(R"({"cmd":"list","component":"ItemId"})"));
  // The key used in the request selects the kind of search, and its text becomes the value to look
  // for.
  EXPECT_EQ(list.listBy, ListBy::Component);
  EXPECT_EQ(list.listValue, "ItemId");

  const Request set = Ok(ParseRequest(R"({"cmd":"set","component":"C","field":"f","value":[1,{"a":null}],"id":7})"));
  EXPECT_EQ(set.target.id, 7u);
  EXPECT_FALSE(set.target.path);
  // The value is kept as raw JSON, nesting and null included, since its meaning depends on the
  // field it is meant for.
  EXPECT_EQ(set.value, Json::parse(R"([1,{"a":null}])"));

  const Request call = Ok(ParseRequest(R"({"cmd":"call","component":"C","method":"M","path":"A/B"})"));
  EXPECT_EQ(call.target.path, "A/B");
  EXPECT_EQ(call.args, Json::array()) << "args default to none";

  const Request tap = Ok(ParseRequest(R"({"cmd":"tap","x":10.5,"y":-3})"));
  ASSERT_TRUE(tap.point);
  EXPECT_FLOAT_EQ(tap.point->x, 10.5f);
  // Coordinates may be negative or fractional; a point outside the window is not the parser's
  // concern.
  EXPECT_FLOAT_EQ(tap.point->y, -3.0f);

  const Request move = Ok(ParseRequest(R"({"cmd":"move","x":-2,"y":640.25})"));
  EXPECT_EQ(move.command, Command::Move);
  ASSERT_TRUE(move.point);
  EXPECT_FLOAT_EQ(move.point->x, -2.0f);
  EXPECT_FLOAT_EQ(move.point->y, 640.25f);

  const Request prefs = Ok(ParseRequest(R"({"cmd":"prefs","op":"set","key":"coins","value":2.5})"));
  // No "type" is given here, so 2.5 is taken as a float. The refused lines below show that a
  // "get", which has no value to go by, must name its type.
  EXPECT_EQ(prefs.prefsType, PrefsType::Float) << "the stored type follows the value";
  EXPECT_EQ(Ok(ParseRequest(R"({"cmd":"log","since":5})")).since, 5u);

  const Request start =
      Ok(ParseRequest(R"({"cmd":"start","component":"GameManager","step":"MergeItem","args":[0],"id":4})"));
  EXPECT_EQ(start.command, Command::Start);
  EXPECT_EQ(start.step, "MergeItem");
  EXPECT_EQ(start.args, Json::array({0}));
  EXPECT_EQ(start.target.id, 4u);
  // Leaving out "args" gives an empty array, not null, so the code that uses it needs no special
  // case.
  EXPECT_EQ(Ok(ParseRequest(R"({"cmd":"start","component":"C","step":"S"})")).args, Json::array());
  const Request invoke =
      Ok(ParseRequest(R"({"cmd":"invoke","component":"MenuManager","name":"EnableBtns","delay":1.5})"));
  EXPECT_EQ(invoke.command, Command::Invoke);
  // The request key is "name", but it lands in `invokable`. A missing "delay" means 0.
  EXPECT_EQ(invoke.invokable, "EnableBtns");
  EXPECT_DOUBLE_EQ(invoke.delay, 1.5);
  EXPECT_DOUBLE_EQ(Ok(ParseRequest(R"({"cmd":"invoke","component":"C","name":"N"})")).delay, 0.0);
  // Equal keys in different objects are no duplicates.
  EXPECT_EQ(Ok(ParseRequest(R"({"cmd":"set","component":"C","field":"f","value":[{"id":1},{"id":2}]})"))
                .value.size(),
            2u);
  // Blanks around the object and a trailing carriage return are accepted, so a line with a Windows
  // ending still parses.
  EXPECT_EQ(Ok(ParseRequest(" {\"cmd\":\"quit\"} \r")).command, Command::Quit);
  // The depth cap is a cap, not a ban on nesting.
  EXPECT_EQ(Ok(ParseRequest(R"({"cmd":"set","component":"C","field":"f","value":)" + Nested(kMaxRequestDepth - 1) + "}"))
                .command,
            Command::Set);
}

TEST(AutomationRequest, HostileLinesAreRefusedWithTheReason) {
  struct Case {
    std::string line;
    // Matching a fragment leaves the rest of the wording free to change, while still proving that
    // the line was refused for the intended reason.
    std::string says;  // a part of the error text
  };
  // Many rows sit just past a limit. NaN and Infinity are not JSON at all, while 1e999 is valid
  // JSON that no double can hold, hence the different errors. 18446744073709551615 would become -1
  // if cut down to an int before the range check. 3000000000 is above the int maximum of
  // 2147483647, and 1e300 fits a double but not a float. The row of 200000 open brackets is also
  // broken JSON, yet must be refused for its depth, which means the depth is checked before the
  // parser runs.
  const std::vector<Case> cases = {
      {"", "empty line"},
      {"   ", "empty line"},
      {"{", "not valid JSON"},
      {"{\"cmd\":\"step\",\"frames\":3", "not valid JSON"},
      {"{\"cmd\":\"scene\"} trailing", "not valid JSON"},
      {"[1,2]", "a request is a JSON object, got array"},
      {"\"step\"", "got string"},
      {"{\"cmd\":\"step\",\"frames\":NaN}", "not valid JSON"},
      {"{\"cmd\":\"step\",\"seconds\":Infinity}", "not valid JSON"},
      {"{\"cmd\":\"step\",\"seconds\":-Infinity}", "not valid JSON"},
      {"{\"cmd\":\"step\",\"seconds\":1e999}", "a number is out of range"},
      {"{\"cmd\":\"set\",\"component\":\"C\",\"field\":\"f\",\"value\":[1,-1e400]}",
       "a number is out of range"},
      {"{\"cmd\":\"step\",\"frames\":\"ten\"}", "\"frames\" must be a whole number"},
      {"{\"cmd\":\"step\",\"frames\":1.5}", "\"frames\" must be a whole number"},
      {"{\"cmd\":\"step\",\"frames\":-1}", "from 0 to 1000000"},
      {"{\"cmd\":\"step\",\"frames\":18446744073709551615}", "from 0 to 1000000"},
      {"{\"cmd\":\"step\",\"frames\":1,\"seconds\":1}", "exactly one"},
      {"{\"cmd\":\"step\"}", "exactly one"},
      {"{\"cmd\":\"step\",\"seconds\":-0.5}", "\"seconds\" must be a number"},
      {"{\"frames\":1}", "missing field \"cmd\""},
      {"{\"cmd\":7}", "\"cmd\" must be a text"},
      {"{\"cmd\":\"jump\"}", "unknown command 'jump'"},
      {"{\"cmd\":\"scene\",\"x\":1}", "unknown field 'x'"},
      {"{\"cmd\":\"get\",\"component\":\"C\",\"field\":\"f\",\"paht\":\"A\"}", "unknown field 'paht'"},
      {"{\"cmd\":\"get\",\"component\":\"C\"}", "missing field \"field\""},
      {"{\"cmd\":\"get\",\"component\":3,\"field\":\"f\"}", "\"component\" must be a text"},
      {"{\"cmd\":\"get\",\"component\":\"\",\"field\":\"f\"}", "must not be empty"},
      {"{\"cmd\":\"get\",\"component\":\"C\",\"field\":\"f\",\"path\":\"A\",\"id\":1}", "not both"},
      {"{\"cmd\":\"get\",\"component\":\"C\",\"field\":\"f\",\"id\":-4}", "object id"},
      {"{\"cmd\":\"get\",\"component\":\"C\",\"field\":\"f\",\"id\":\"4\"}", "object id"},
      {"{\"cmd\":\"set\",\"component\":\"C\",\"field\":\"f\"}", "missing field \"value\""},
      {"{\"cmd\":\"call\",\"component\":\"C\",\"method\":\"M\",\"args\":{}}", "\"args\" must be an array"},
      {"{\"cmd\":\"load\",\"scene\":true}", "scene index"},
      {"{\"cmd\":\"load\",\"scene\":-1}", "whole number from 0"},
      {"{\"cmd\":\"list\"}", "exactly one"},
      {"{\"cmd\":\"list\",\"tag\":\"a\",\"name\":\"b\"}", "exactly one"},
      {"{\"cmd\":\"tap\"}", "one form"},
      {"{\"cmd\":\"tap\",\"x\":1}", "missing field \"y\""},
      {"{\"cmd\":\"tap\",\"x\":1,\"y\":2,\"id\":3}", "one form"},
      {"{\"cmd\":\"tap\",\"x\":1e300,\"y\":2}", "\"x\" must be a number"},
      {"{\"cmd\":\"move\",\"x\":1}", "missing field \"y\""},
      {"{\"cmd\":\"move\",\"id\":3}", "unknown field 'id'"},
      {"{\"cmd\":\"move\",\"x\":\"left\",\"y\":2}", "\"x\" must be a number"},
      {"{\"cmd\":\"click\"}", "\"path\" or \"id\""},
      {"{\"cmd\":\"prefs\",\"op\":\"get\",\"key\":\"k\"}", "missing field \"type\""},
      {"{\"cmd\":\"prefs\",\"op\":\"get\",\"key\":\"k\",\"type\":\"bool\"}", "\"type\" must be"},
      {"{\"cmd\":\"prefs\",\"op\":\"wipe\",\"key\":\"k\"}", "\"op\" must be"},
      {"{\"cmd\":\"prefs\",\"op\":\"set\",\"key\":\"k\",\"value\":3000000000}", "an int value"},
      {"{\"cmd\":\"prefs\",\"op\":\"set\",\"key\":\"k\",\"value\":1e300,\"type\":\"float\"}", "float range"},
      {"{\"cmd\":\"prefs\",\"op\":\"set\",\"key\":\"k\",\"value\":1,\"type\":\"text\"}", "a text value"},
      {"{\"cmd\":\"prefs\",\"op\":\"set\",\"key\":\"k\",\"value\":[1]}", "a number or a text"},
      {"{\"cmd\":\"log\",\"since\":-1}", "\"since\""},
      {"{\"cmd\":\"sounds\",\"since\":0.5}", "\"since\""},
      {"{\"cmd\":\"find\",\"path\":\"\\ud800\"}", "not valid JSON"},
      {"{\"cmd\":\"find\",\"path\":\"\xff\xfe\"}", "not valid JSON"},
      {std::string("{\"cmd\":\"find\",\"path\":\"a\x01\"}"), "not valid JSON"},
      {"{\"cmd\":\"set\",\"component\":\"C\",\"field\":\"f\",\"value\":" + Nested(kMaxRequestDepth + 1) + "}",
       "nested deeper than 64"},
      {std::string(200000, '[') + "{\"cmd\":\"quit\"}", "nested deeper than 64"},
      {"{\"cmd\":\"find\",\"path\":\"" + std::string(kMaxRequestBytes, 'a') + "\"}", "line too long"},
      // A key given twice would otherwise act on the last value without a word.
      {"{\"cmd\":\"get\",\"component\":\"C\",\"field\":\"f\",\"path\":\"A\",\"path\":\"B\"}",
       "'path' is given twice"},
      {"{\"cmd\":\"step\",\"cmd\":\"quit\"}", "'cmd' is given twice"},
      {"{\"cmd\":\"set\",\"component\":\"C\",\"field\":\"f\",\"value\":{\"id\":1,\"id\":2}}",
       "'id' is given twice"},
      {"{\"cmd\":\"set\",\"component\":\"C\",\"field\":\"f\",\"value\":[{\"a\":1},{\"b\":1,\"b\":2}]}",
       "'b' is given twice"},
      {"{\"cmd\":\"start\",\"component\":\"C\"}", "missing field \"step\""},
      {"{\"cmd\":\"start\",\"component\":\"C\",\"step\":\"S\",\"args\":5}", "\"args\" must be an array"},
      {"{\"cmd\":\"start\",\"component\":\"C\",\"step\":\"S\",\"delay\":1}", "unknown field 'delay'"},
      {"{\"cmd\":\"invoke\",\"component\":\"C\"}", "missing field \"name\""},
      {"{\"cmd\":\"invoke\",\"component\":\"C\",\"name\":\"N\",\"delay\":-1}",
       "\"delay\" must be a number from 0"},
      {"{\"cmd\":\"invoke\",\"component\":\"C\",\"name\":\"N\",\"args\":[]}", "unknown field 'args'"},
  };
  for (const Case& c : cases) {
    const ParseResult r = ParseRequest(c.line);
    const auto* err = std::get_if<std::string>(&r);
    // ASSERT ends the test at the first accepted line, because there is no error text to look at
    // after that. Only 120 characters are printed, as some lines are hundreds of thousands long.
    ASSERT_NE(err, nullptr) << "accepted: " << c.line.substr(0, 120);
    EXPECT_NE(err->find(c.says), std::string::npos) << "line: " << c.line.substr(0, 120) << "\nerror: " << *err;
    EXPECT_LT(err->size(), 400u) << "an error echoes only a short part of a hostile value";
  }
}

TEST(AutomationRequest, DepthScanIgnoresBracketsInStrings) {
  // The object and the array make two levels. The escaped quote does not end its string, so the
  // three brackets after it are still text; taking it for the end would miscount.
  EXPECT_EQ(JsonNestingDepth(R"({"a":"[[[[{{{{","b":["\"]]]"]})"), 2);
  EXPECT_EQ(JsonNestingDepth(Nested(10)), 10);
  // One more than the cap is enough to know the line is too deep, so the result does not tell how
  // deep it really is.
  EXPECT_EQ(JsonNestingDepth(std::string(1000, '{')), kMaxRequestDepth + 1) << "the scan stops at the cap";
}

TEST(AutomationLineReader, CapsLinesAndSkipsTheRestOfALongOne) {
  const std::size_t cap = 16;
  // The lines lie around the cap: exactly 16 characters pass and 17 do not. The 100000 character
  // line must be skipped up to its newline, or its remains would come out as further lines before
  // "after".
  std::istringstream in("short\r\n" + std::string(cap, 'x') + "\n" + std::string(cap + 1, 'y') + "\n" +
                        std::string(100000, 'z') + "\nafter\n\nlast-no-newline");
  LineReader reader(in, cap);
  std::string line;
  struct Want {
    LineReader::Result result;
    std::string line;
  };
  // An empty line is a Line with empty text, different from End. The last line counts although no
  // newline follows it, and asking again after the end gives End again.
  const std::vector<Want> wants = {
      {LineReader::Result::Line, "short"},
      {LineReader::Result::Line, std::string(cap, 'x')},
      {LineReader::Result::TooLong, ""},
      {LineReader::Result::TooLong, ""},
      {LineReader::Result::Line, "after"},
      {LineReader::Result::Line, ""},
      {LineReader::Result::Line, "last-no-newline"},
      {LineReader::Result::End, ""},
      {LineReader::Result::End, ""},
  };
  for (std::size_t i = 0; i < wants.size(); ++i) {
    EXPECT_EQ(reader.Next(line), wants[i].result) << "line " << i;
    // The same string is passed to each call, so text left over from the line before would show up
    // here on TooLong and End.
    EXPECT_EQ(line, wants[i].line) << "line " << i;
    // With a cap of 16 the limit is 128 characters. That leaves room for the string's own growth
    // but is far below the 100000 that were read past.
    EXPECT_LE(line.capacity(), 4 * cap + 64) << "a long line is dropped as it is read, not kept";
  }
}
