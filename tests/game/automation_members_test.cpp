// The match scene's components read through the automation protocol, member by member: every
// field, static and text that the game's classes name answers `get` with the kind of value it
// holds (object and component references as descriptors, texts as descriptors with their text,
// lists as arrays, nothing as null). Also what the protocol refuses (computed values written,
// enums and integers out of range, a key given twice) and steps started by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/automation/AutomationServer.h"
#include "game/GameTypes.h"
#include "game/match/ComboBarController.h"
#include "game/match/Timer.h"
#include "game/screens/GamePlayController.h"
#include "match_fixture.h"

namespace {

using matchtest::Match;
using matchtest::MatchSetup;
using wh::Json;

// Sends JSON requests to an automation server over a live match and checks the answers by shape,
// by value and against the match's own C++ state. The game's classes are registered once for the
// suite, before a match is built, because requests name classes, fields and steps as text. Each
// test then gets a fresh level-3 match with its own server, made ready by SetUp. Ok, Get and
// Refused wrap the exchange, so a test states the request and what must come back. Writes are
// mostly checked twice, through the protocol and in the object itself.
enum class Kind { Number, Integer, Boolean, Text, Descriptor, TextDescriptor, Record, Array, Null };

// Gives the wording for failure messages. The switch has no default, so a compiler that checks
// enum switches can point out a kind added without a word here.
const char* KindName(Kind k) {
  switch (k) {
    case Kind::Number:
      return "number";
    case Kind::Integer:
      return "integer";
    case Kind::Boolean:
      return "boolean";
    case Kind::Text:
      return "text";
    case Kind::Descriptor:
      return "descriptor";
    case Kind::TextDescriptor:
      return "descriptor with its text";
    case Kind::Record:
      return "record (an object that is no descriptor)";
    case Kind::Array:
      return "array";
    case Kind::Null:
      return "null";
  }
  return "?";
}

// Both keys are required, since plain records such as a ray hit are JSON objects too and must not
// pass for object references.
bool IsDescriptor(const Json& v) {
  return v.is_object() && v.contains("id") && v.contains("path");
}

// The kinds overlap, so a table row should name the narrowest one. An answer of 3 passes as
// Integer and as Number while 0.5 passes as Number alone, and a text's descriptor also passes as
// Descriptor.
bool HasKind(const Json& v, Kind k) {
  switch (k) {
    case Kind::Number:
      return v.is_number();
    case Kind::Integer:
      return v.is_number_integer();
    case Kind::Boolean:
      return v.is_boolean();
    case Kind::Text:
      return v.is_string();
    case Kind::Descriptor:
      return IsDescriptor(v);
    case Kind::TextDescriptor:
      return IsDescriptor(v) && v.contains("text") && v["text"].is_string();
    case Kind::Record:
      return v.is_object() && !IsDescriptor(v);
    case Kind::Array:
      return v.is_array();
    case Kind::Null:
      return v.is_null();
  }
  return false;
}

// The match is declared before the server because the server is built from its host. Members are
// destroyed in reverse order, so the server goes first.
struct MatchAutomation : ::testing::Test {
  // The game registers its classes at start-up; the in-process match does the same.
  static void SetUpTestSuite() { RegisterGameTypes(); }
  // Level 3 with a three-letter word and two item triples; 7 hints saved.
  Match m{[] {
    // These values return as expected numbers in the tests: CAT gives three letters left, the 2
    // gives itemNo 2, the saved hints give pencilAmount 7 and the coins give goldCoin 40.
    MatchSetup s;
    s.level = 3;
    s.records = matchtest::Records(60, "CAT", 2);
    s.ints = {{"hintpref", 7}, {"coinspref", 40}};
    return s;
  }()};
  // Requests go straight into Handle and the answer is its return value, so no connection is
  // involved.
  wh::AutomationServer server{m.host(), wh::AutomationHooks{}};

  void SetUp() override { m.Ready(); }

  // The request is turned into text first, so it passes through the same parsing as the raw lines
  // given to Refused.
  Json Ask(const Json& request) { return server.Handle(request.dump()); }
  // An answer with no "ok" at all counts as failed. The check does not stop the test, and the
  // answer is returned either way for the caller to look into.
  Json Ok(const Json& request) {
    Json a = Ask(request);
    EXPECT_EQ(a.value("ok", false), true) << request.dump() << "\n -> " << a.dump();
    return a;
  }
  // Without a path the request names just the class, which suits a class with one live component.
  // For classes with many copies the tests give a path here or build the request with an id.
  Json Get(const std::string& component, const std::string& field, const std::string& path = "") {
    Json r{{"cmd", "get"}, {"component", component}, {"field", field}};
    if (!path.empty()) r["path"] = path;
    return Ok(r)["value"];
  }
  // Takes raw text because some bad requests cannot be held in a Json object, such as one that
  // gives a key twice. A missing "ok" fails here as well, since the default is the unwanted value.
  // The expected words need to be just a part of the error.
  void Refused(const std::string& line, const std::string& says) {
    const Json a = server.Handle(line);
    EXPECT_EQ(a.value("ok", true), false) << line << "\n -> " << a.dump();
    const std::string err = a.value("error", std::string());
    EXPECT_NE(err.find(says), std::string::npos) << line << "\n error: " << err;
  }
};

}  // namespace

// The pointer is placed and a frame is run before the table is read, because raycastHit holds a
// record only after a hover ray has hit something. Without that setup the row would depend on
// where the pointer was left.
TEST_F(MatchAutomation, EveryNamedMemberOfTheMatchComponentsAnswersGet) {
  // The pointer rests over the tray's near rim, so the hover ray has a hit to show and no copy
  // to highlight.
  wh::GameObject* rim = nullptr;
  // Several objects may share this name, so the loop keeps the one with the largest z.
  for (wh::GameObject* o : m.world().FindByName("End"))
    if (!rim || o->transform().position().z > rim->transform().position().z) rim = o;
  ASSERT_NE(rim, nullptr);
  const auto* camera = m.Find("Main Camera")->GetComponent<wh::Camera>();
  // Pointer input is in screen coordinates, so a point 0.3 above the rim's origin is projected
  // through the camera. The projection can come back empty and is checked before it is used.
  const auto screen = camera->WorldToScreenPoint(rim->transform().position() + glm::vec3(0.0f, 0.3f, 0.0f));
  ASSERT_TRUE(screen.has_value());
  m.host().input().PointerMove(*screen);
  // The hover ray is cast during a frame, so the new pointer position counts only after this one.
  m.Frames(1);
  // Members that depend on the clock or the layout, such as Timer.timeRemaining, give a kind and
  // no value. To demand null a row uses Kind::Null, because a null in the value column means that
  // no value is compared.
  struct Row {
    const char* component;
    const char* member;
    Kind kind;
    Json value = Json();    // checked when not null
    const char* path = "";  // for classes with several live components
  };
  // The expected numbers follow from the fixture and from a match that has just begun: level 3,
  // three letters left, two item triples, 7 hints, an empty tile bar and no merge running.
  const std::vector<Row> rows = {
      // The match controller.
      {"GameManager", "instance", Kind::Descriptor},
      {"GameManager", "levelNo", Kind::Integer, 3},
      {"GameManager", "comboCounter", Kind::Integer, 0},
      {"GameManager", "dataLevel", Kind::Array},
      {"GameManager", "letterTemplates", Kind::Array},
      {"GameManager", "itemTemplates", Kind::Array},
      {"GameManager", "levelLayout", Kind::Descriptor},
      {"GameManager", "levelMapping", Kind::Array},
      {"GameManager", "targetBar", Kind::Descriptor},
      {"GameManager", "tileBar", Kind::Array, Json::array()},
      {"GameManager", "itemsInCurrentLevel", Kind::Array},
      {"GameManager", "collectedList", Kind::Array, Json::array()},
      {"GameManager", "group", Kind::Array, Json::array()},
      {"GameManager", "listStar", Kind::Array, Json::array()},
      {"GameManager", "starIcon", Kind::Text},
      {"GameManager", "starEnd", Kind::Descriptor},
      {"GameManager", "parentUI", Kind::Descriptor},
      {"GameManager", "starPoint", Kind::Descriptor},
      {"GameManager", "starImage", Kind::Null},
      {"GameManager", "point", Kind::Null},
      {"GameManager", "match3ExplosionVFX", Kind::Descriptor},
      {"GameManager", "comboBarController", Kind::Descriptor},
      {"GameManager", "timer", Kind::Descriptor},
      {"GameManager", "eraserSpawnLocation", Kind::Descriptor},
      {"GameManager", "windEffect", Kind::Descriptor},
      {"GameManager", "InGameShowScreen", Kind::Descriptor},
      {"GameManager", "pencilAmountText", Kind::TextDescriptor},
      {"GameManager", "eraserAmountText", Kind::TextDescriptor},
      {"GameManager", "clockAmountText", Kind::TextDescriptor},
      {"GameManager", "shuffleAmountText", Kind::TextDescriptor},
      {"GameManager", "pencilAmount", Kind::Integer, 7},
      {"GameManager", "eraserAmount", Kind::Integer, 0},
      {"GameManager", "clockAmount", Kind::Integer, 0},
      {"GameManager", "shuffleAmount", Kind::Integer, 0},
      {"GameManager", "clockPowerup", Kind::Boolean, false},
      {"GameManager", "clockPowerupTimeRemaining", Kind::Number, 0},
      {"GameManager", "originalTime", Kind::Number},
      {"GameManager", "shuffleTimer", Kind::Number, 3},
      {"GameManager", "shuffleReady", Kind::Boolean, true},
      {"GameManager", "numberOfLetterLeft", Kind::Integer, 3},
      {"GameManager", "collectedStars", Kind::Integer, 5},
      {"GameManager", "totalStars", Kind::Integer, 0},
      {"GameManager", "starFlyingSpeed", Kind::Number, 1},
      {"GameManager", "starOffset", Kind::Number, 0},
      {"GameManager", "gameOver", Kind::Boolean, false},
      {"GameManager", "isMerging", Kind::Boolean, false},
      {"GameManager", "hasAddGold", Kind::Boolean, false},
      {"GameManager", "hasAddPoint", Kind::Boolean, false},
      {"GameManager", "isNotExplodeYet", Kind::Boolean, true},
      {"GameManager", "itemNo", Kind::Integer, 2},
      // The match flow controller.
      {"MenuManager", "instance", Kind::Descriptor},
      {"MenuManager", "gameIsPause", Kind::Boolean, false},
      {"MenuManager", "enteryTime", Kind::Number, 1.0},
      {"MenuManager", "overShoot", Kind::Number},
      {"MenuManager", "period", Kind::Number, 0.5},
      {"MenuManager", "howToPlayIndex", Kind::Integer, 1},
      {"MenuManager", "howToPlayScreen", Kind::Descriptor},
      {"MenuManager", "losePopup", Kind::Descriptor},
      {"MenuManager", "WinPopup", Kind::Descriptor},
      {"MenuManager", "pauseScreen", Kind::Descriptor},
      {"MenuManager", "timer", Kind::Descriptor},
      {"MenuManager", "totalPointText", Kind::TextDescriptor},
      {"MenuManager", "goldCoin", Kind::Integer, 40},
      {"MenuManager", "totalGoldText", Kind::TextDescriptor},
      {"MenuManager", "LevelFailedNotECoins", Kind::Descriptor},
      {"MenuManager", "UnlockedNewItemsScreen", Kind::Descriptor},
      // The HUD.
      {"GamePlayController", "instance", Kind::Descriptor},
      {"GamePlayController", "enteryTime", Kind::Number, 1.0},
      {"GamePlayController", "overShoot", Kind::Number},
      {"GamePlayController", "period", Kind::Number, 0.5},
      {"GamePlayController", "Top", Kind::Descriptor},
      {"GamePlayController", "Buttom", Kind::Descriptor},
      {"GamePlayController", "Hints", Kind::TextDescriptor},
      {"GamePlayController", "Timers", Kind::TextDescriptor},
      {"GamePlayController", "Restorers", Kind::TextDescriptor},
      {"GamePlayController", "AirBlows", Kind::TextDescriptor},
      {"GamePlayController", "TotalCoins", Kind::TextDescriptor},
      {"GamePlayController", "TotalStars", Kind::TextDescriptor},
      {"GamePlayController", "levelNumber", Kind::TextDescriptor},
      // Stars and combo.
      {"ComboBarController", "filledComboBar", Kind::Descriptor},
      {"ComboBarController", "comboText", Kind::Descriptor},
      {"ComboBarController", "speed", Kind::Number, 1},
      // Picking and highlighting.
      {"OutlineSelection", "highlight", Kind::Null},
      {"OutlineSelection", "selection", Kind::Null},
      // The pointer rests at the window's corner, where the ray meets the tray's guard.
      {"OutlineSelection", "raycastHit", Kind::Record},
      {"OutlineSelection", "collectables", Kind::Array, Json::array({"Letters", "Items"})},
      // The clocks.
      {"Timer", "timeRemaining", Kind::Number},
      {"Timer", "timerIsRunning", Kind::Boolean, true},
      {"Timer", "timeText", Kind::TextDescriptor},
      {"TimerLoseLevel", "uiFill", Kind::Descriptor},
      {"TimerLoseLevel", "uiText", Kind::TextDescriptor},
      {"TimerLoseLevel", "Duration", Kind::Integer, 10},
      {"TimerLoseLevel", "remainingDuration", Kind::Integer},
      {"TimerLoseLevel", "WatchAdBtn", Kind::Descriptor},
      {"GameOverTimer", "ringTime", Kind::Number},
      {"GameOverTimer", "ringtimerIsRunning", Kind::Boolean},
      {"GameOverTimer", "timeText", Kind::TextDescriptor},
      {"TimerRingController", "filledRingTimer", Kind::Descriptor},
      {"TimerRingController", "overTimer", Kind::Null},
      {"TimerRingController", "speed", Kind::Number},
      // The saved progress store and the sound service.
      {"prefmanager", "instance", Kind::Descriptor},
      {"SoundManager", "instance", Kind::Descriptor},
      {"SoundManager", "music", Kind::Descriptor},
      {"SoundManager", "sound", Kind::Descriptor},
      {"SoundManager", "audioClip", Kind::Array},
      // The event dispatcher: none lives until someone asks for it.
      {"EventDispatcher", "s_instance", Kind::Null},
  };
  for (const Row& r : rows) {
    Json req{{"cmd", "get"}, {"component", r.component}, {"field", r.member}};
    if (*r.path) req["path"] = r.path;
    const Json a = Ask(req);
    // Fatal, because a refused request has no value to look at. A wrong kind or value is only
    // recorded, so one run reports all such rows.
    ASSERT_EQ(a.value("ok", false), true) << r.component << "." << r.member << " -> " << a.dump();
    const Json& v = a["value"];
    // The answer is cut to 200 characters because lists like the 60 level records would flood the
    // message.
    EXPECT_TRUE(HasKind(v, r.kind)) << r.component << "." << r.member << " should be a " << KindName(r.kind)
                                    << ", got " << v.dump().substr(0, 200);
    // JSON numbers compare by value across integer and floating types, so a row may write 3 for a
    // field that answers 3.0.
    if (!r.value.is_null()) {
      EXPECT_EQ(v, r.value) << r.component << "." << r.member;
    }
  }
}

// A class name alone does not pick out one copy here, so ids taken from an earlier answer are sent
// back to choose the object.
TEST_F(MatchAutomation, MembersOfClassesWithManyLiveCopiesAnswerOnTheChosenObject) {
  // Every copy carries a kind and a tile-bar flag; a tapped one is flagged.
  const Json copies = Get("GameManager", "itemsInCurrentLevel");
  // Stops before the first entry of an empty list is read.
  ASSERT_FALSE(copies.empty());
  const std::uint64_t first = copies[0]["id"].get<std::uint64_t>();
  const Json kind = Ok({{"cmd", "get"}, {"component", "ItemId"}, {"field", "id"}, {"id", first}})["value"];
  EXPECT_TRUE(kind.is_number_integer());
  // The same fact by two routes: the kind in the copy's descriptor and the id field of its ItemId
  // component must agree.
  EXPECT_EQ(kind, copies[0]["kind"]);
  EXPECT_EQ(Ok({{"cmd", "get"}, {"component", "ItemId"}, {"field", "isInTileBar"}, {"id", first}})["value"], false);
  // The tap chooses by kind and may take another copy than the first one listed. The flag is
  // therefore read on the object now in the tile bar, not on the id used above.
  m.Tap(kind.get<int>());
  const Json bar = Get("GameManager", "tileBar");
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ(Ok({{"cmd", "get"}, {"component", "ItemId"}, {"field", "isInTileBar"}, {"id", bar[0]["id"]}})["value"],
            true);
  // The panels' slide constants, on every panel of the match.
  for (const char* panelClass : {"GamePlayController", "LevelCompletedController", "LevelFailedController",
                                 "UnlockedNewItemsController", "NotEnoughCoinsController", "PauseScreenController"}) {
    // Lists the live panels of the class instead of reading one, so a class with several panels
    // has each of them checked.
    const Json panels = Ok({{"cmd", "list"}, {"component", panelClass}})["objects"];
    ASSERT_FALSE(panels.empty()) << panelClass;
    for (const Json& panel : panels) {
      // Asks by the panel's id, so the answer belongs to this panel and not to another of the same
      // class.
      const auto at = [&](const char* f) {
        return Ok({{"cmd", "get"}, {"component", panelClass}, {"field", f}, {"id", panel["id"]}})["value"];
      };
      EXPECT_EQ(at("enteryTime"), 1.0) << panel["path"];
      // 0.05 has no exact binary form and is compared within a tolerance, while 1.0 and 0.5 are
      // exact and can be compared directly.
      EXPECT_NEAR(at("overShoot").get<double>(), 0.05, 1e-6) << panel["path"];
      EXPECT_EQ(at("period"), 0.5) << panel["path"];
    }
  }
  // The star point template's follower has no picture until a merge pays a star.
  EXPECT_TRUE(Get("WorldSpaceToUI", "starPic").is_null());
}

// Comparing ids proves that two fields refer to one object. Equal texts alone could come from two
// separate objects that happen to show the same thing.
TEST_F(MatchAutomation, ReferencesAndTextsCarryWhatTheGameShows) {
  // The level caption, and the HUD's hint count, read as their texts.
  EXPECT_EQ(Get("GamePlayController", "levelNumber")["text"], "LEVEL 3");
  EXPECT_EQ(Get("GameManager", "pencilAmountText")["text"], "7");
  EXPECT_EQ(Get("GameManager", "pencilAmountText")["id"], Get("GamePlayController", "Hints")["id"])
      << "the match controller and the HUD write the same text";
  // The instance is the object that carries the component.
  EXPECT_EQ(Get("GameManager", "instance")["path"], "GameManager");
  // The flow controller and the match controller must share one clock, or pausing and counting
  // could act on different ones.
  EXPECT_EQ(Get("MenuManager", "timer")["id"], Get("GameManager", "timer")["id"]);
  // Lists hold one descriptor per entry; the word's slots, gaps as null.
  const Json mapping = Get("GameManager", "levelMapping");
  // Unused slots answer null, so the size of the list says nothing about the word. Counting the
  // descriptors gives 3 for CAT.
  int letters = 0;
  for (const Json& e : mapping) letters += IsDescriptor(e) ? 1 : 0;
  EXPECT_EQ(letters, 3);
  // 3 letters by 3 copies are 9, and 2 triples add 6, which makes 15.
  EXPECT_EQ(Get("GameManager", "itemsInCurrentLevel").size(), 15u)
      << "three copies of C, A, T and two triples";
  const Json record = Get("GameManager", "dataLevel")[3];
  EXPECT_EQ(record["itemNo"], 2);
  // The size is asserted first because the next line reads the first entry.
  ASSERT_EQ(record["level"].size(), 3u);
  EXPECT_TRUE(IsDescriptor(record["level"][0]));
  // Reading the dispatcher's Instance makes one, as every reader in the game does.
  EXPECT_TRUE(IsDescriptor(Get("EventDispatcher", "Instance")));
  // The order matters: s_instance is null until Instance has been read, so this read finds the
  // object that the line before it brought into being.
  EXPECT_TRUE(IsDescriptor(Get("EventDispatcher", "s_instance")));
  // A dispatcher just made has no listeners, and that answers as an empty list, not as null.
  EXPECT_EQ(Get("EventDispatcher", "_listeners"), Json::array());
}

TEST_F(MatchAutomation, FieldsAreWritableAndComputedOrFixedValuesAreRefused) {
  // Writable: a reference by path, a list, the level records.
  Ok({{"cmd", "set"},
      {"component", "GameManager"},
      {"field", "starImage"},
      {"value", {{"path", "GameManager"}}}});
  // The path in the request must have been resolved to the live object itself, which comparing
  // pointers shows.
  EXPECT_EQ(m.gm().starImage.get(), m.Find("GameManager"));
  // The list is written as a whole, so one entry is changed by reading all records, editing one
  // and sending everything back.
  Json records = Get("GameManager", "dataLevel");
  records[3]["itemNo"] = 5;
  Ok({{"cmd", "set"}, {"component", "GameManager"}, {"field", "dataLevel"}, {"value", records}});
  EXPECT_EQ(m.gm().dataLevel[3].itemNo, 5);
  // What was written must read back identically, including the object references inside the
  // records.
  EXPECT_EQ(Get("GameManager", "dataLevel"), records);
  // With one field missing the whole list is refused, and the error names the index of the faulty
  // record.
  records[3].erase("itemNo");
  Refused(
      Json{{"cmd", "set"}, {"component", "GameManager"}, {"field", "dataLevel"}, {"value", records}}.dump(),
      "record 3");
  EXPECT_EQ(m.gm().dataLevel[3].itemNo, 5) << "a refused write leaves the records as they were";

  struct ReadOnlyCase {
    const char* component;
    const char* field;
    Json value;
  };
  // Rows mix static references, fixed constants and values the game works out, and all must be
  // refused alike whatever value is offered.
  const std::vector<ReadOnlyCase> readOnly = {
      {"MenuManager", "continuing", true},
      {"GameManager", "levelCount", 3},
      {"GameManager", "starCount", 9},
      {"GameManager", "instance", nullptr},
      {"MenuManager", "enteryTime", 2.0},
      {"GamePlayController", "period", 1.0},
      {"GameManager", "starIcon", "Star"},
      {"SoundManager", "audioClip", Json::array()},
      {"EventDispatcher", "s_instance", nullptr},
      {"OutlineSelection", "raycastHit", nullptr},
  };
  for (const auto& c : readOnly) {
    // Read before the attempt, so the check after it compares with the real state and not with a
    // number written into the test.
    const Json before = Get(c.component, c.field);
    // The expected text holds the class, the field and the reason, so a refusal on other grounds,
    // such as a wrong kind of value, does not satisfy the row.
    Refused(Json{{"cmd", "set"}, {"component", c.component}, {"field", c.field}, {"value", c.value}}.dump(),
            std::string(c.component) + "." + c.field + " is read-only");
    EXPECT_EQ(Get(c.component, c.field), before) << c.component << "." << c.field;
  }
  // Read in C++ and not through the protocol, so a write that slipped through cannot be hidden by
  // what the server answers.
  EXPECT_FALSE(m.flow().continuing());
  EXPECT_EQ(GameManager::instance, &m.gm());
  EXPECT_FLOAT_EQ(MenuManager::enteryTime, 1.0f);
}

// Most of these requests are well formed and fail on a single value, so the error text is what
// shows that the right rule caught them.
TEST_F(MatchAutomation, OutOfRangeEnumsAndIntegersAndDuplicateKeysAreRefused) {
  // Starts with a comma and leaves the object open. It is spliced in after a value, and the
  // closing brace is added after it.
  const std::string text = R"(,"path":"Canvas/HUD/Top/Level")";
  struct Case {
    std::string line;
    std::string says;
  };
  // 4294967299 is 2^32 + 3 and would become 3 if cut to 32 bits, the level already set, so the
  // error text is what catches it. -2147483649 is one below the smallest 32-bit integer, and
  // 9223372036854775808 is 2^63, one above the largest signed 64-bit one. 1e39 fits a double but
  // not a float, whose largest value is about 3.4e38.
  const std::vector<Case> cases = {
      {R"({"cmd":"set","component":"GameManager","field":"levelNo","value":4294967299})",
       "integer out of range"},
      {R"({"cmd":"set","component":"GameManager","field":"levelNo","value":-2147483649})",
       "integer out of range"},
      {R"({"cmd":"set","component":"GameManager","field":"pencilAmount","value":9223372036854775808})",
       "integer out of range"},
      {R"({"cmd":"set","component":"Timer","field":"timeRemaining","value":1e39})", "out of range"},
      {R"({"cmd":"set","component":"EventDispatcher","field":"s_instance","value":null})", "read-only"},
      {R"({"cmd":"call","component":"EventDispatcher","method":"PostEvent","args":[2,null]})",
       "no such member of the enumeration"},
      {R"({"cmd":"call","component":"EventDispatcher","method":"PostEvent","args":[0,null]})",
       "no such member of the enumeration"},
      {R"({"cmd":"set","component":"GameManager","field":"levelNo","value":1,"value":2})", "given twice"},
      {R"({"cmd":"get","component":"GameManager","field":"levelNo","path":"GameManager","path":"Timer"})",
       "'path' is given twice"},
  };
  // The dispatcher has to exist before the PostEvent rows run, or they could be refused for want
  // of a live object and never reach the check of the event number.
  Ok({{"cmd", "get"}, {"component", "EventDispatcher"}, {"field", "Instance"}});
  for (const Case& c : cases) Refused(c.line, c.says);
  EXPECT_EQ(GameManager::levelNo, 3) << "no refused write wrapped the level number";
  EXPECT_EQ(m.gm().pencilAmount, 7);

  // An enum field of the engine: a Text's alignment, by member number, refused past the last.
  const Json alignment = Get("Text", "alignment", "Canvas/HUD/Top/Level");
  // 9 is one past the last member and -1 one before the first. Together with the accepted 8 below,
  // they pin the upper end of the range and the lower bound.
  Refused(R"({"cmd":"set","component":"Text","field":"alignment","value":9)" + text + "}", "no such member");
  Refused(R"({"cmd":"set","component":"Text","field":"alignment","value":-1)" + text + "}", "no such member");
  // Both refused writes must leave the alignment as it was read before them.
  EXPECT_EQ(Get("Text", "alignment", "Canvas/HUD/Top/Level"), alignment);
  // Parsed from text so that the same path tail can be reused. The last valid member shows that
  // the limit does not cut off one too many.
  Ok(Json::parse(R"({"cmd":"set","component":"Text","field":"alignment","value":8)" + text + "}"));
  EXPECT_EQ(Get("Text", "alignment", "Canvas/HUD/Top/Level"), 8);
  // A member in range reaches the dispatcher's listeners (none here, so nothing happens).
  Ok({{"cmd", "call"}, {"component", "EventDispatcher"}, {"method", "PostEvent"}, {"args", {1, 5}}});
}

TEST_F(MatchAutomation, StartRunsARealStepByNameAndRefusesBadNamesAndArguments) {
  // The win routine by name: 1 s of real time later the match is paused as won.
  const Json a = Ok({{"cmd", "start"}, {"component", "MenuManager"}, {"step", "WinDelay"}});
  EXPECT_GT(a["routine"].get<int>(), 0);
  // Starting the step does not finish it: the pause flag is still off until the routine's wait has
  // run out.
  EXPECT_FALSE(MenuManager::gameIsPause);
  // Just over the one second the routine waits, which leaves a small margin for frame steps.
  m.Seconds(1.05f);
  EXPECT_TRUE(MenuManager::gameIsPause) << "the started step ran as the class runs it";

  struct Case {
    Json request;
    std::string says;
  };
  // The rows cover a name wrong only in letter case, a missing argument, one of the wrong type, an
  // id with no object and a field the command does not know. The last row pairs the made-up name x
  // with a negative delay and expects the delay to be named, so the delay has to be checked ahead
  // of the name.
  const std::vector<Case> cases = {
      {{{"cmd", "start"}, {"component", "MenuManager"}, {"step", "Windelay"}},
       "MenuManager has no step 'Windelay' (steps: "},
      {{{"cmd", "start"}, {"component", "GameManager"}, {"step", "MergeItem"}}, "takes 1 argument(s), got 0"},
      {{{"cmd", "start"}, {"component", "GameManager"}, {"step", "MergeItem"}, {"args", {"zero"}}},
       "expected an integer"},
      {{{"cmd", "start"},
        {"component", "GameManager"},
        {"step", "DelayCollider"},
        {"args", {{{"id", 987654}}}}},
       "no live object"},
      {{{"cmd", "start"},
        {"component", "GameManager"},
        {"step", "MergeItem"},
        {"args", {0}},
        {"method", "x"}},
       "unknown field 'method'"},
      {{{"cmd", "invoke"}, {"component", "MenuManager"}, {"name", "EnableBtns"}},
       "MenuManager has no invokable 'EnableBtns'"},
      {{{"cmd", "invoke"}, {"component", "MenuManager"}, {"name", "x"}, {"delay", -1}},
       "\"delay\" must be a number"},
  };
  for (const Case& c : cases) Refused(c.request.dump(), c.says);
}

TEST_F(MatchAutomation, MergeItemDelayStartedByNameCompletesAMergeOfTheCollectedThree) {
  // Three copies of C in the bar as the merge would have them, then the merge's last step by name.
  const int c = matchtest::Letter('C');
  // Three copies of one kind complete a set, and the frame after the taps is where the match
  // starts merging them.
  m.TapAll({c, c, c});
  m.Frames(1);
  ASSERT_EQ(Get("GameManager", "isMerging"), true);
  m.gm().StopAllCoroutines();  // the tick's own merge steps; the test starts the last one itself
  // Read before the step is started, so the result is checked as a change and does not rest on the
  // word's length.
  const Json before = Get("GameManager", "numberOfLetterLeft");
  Ok({{"cmd", "start"}, {"component", "GameManager"}, {"step", "MergeItemDelay"}});
  m.Seconds(0.15f);
  // One finished letter lowers the count by one, not by its three copies: from 3 to 2 for CAT. The
  // emptied list and the cleared flag below show that the match is ready for another merge.
  EXPECT_EQ(Get("GameManager", "numberOfLetterLeft"), before.get<int>() - 1);
  EXPECT_EQ(Get("GameManager", "collectedList"), Json::array());
  EXPECT_EQ(Get("GameManager", "isMerging"), false);
}

TEST_F(MatchAutomation, EnabledIsAFieldOfEveryComponent) {
  const Json copy = Get("GameManager", "itemsInCurrentLevel")[0];
  // Serves as a template: the write below is a copy with the command changed and a value added, so
  // reading and writing address the same collider by id.
  const Json byId{{"cmd", "get"}, {"component", "BoxCollider"}, {"field", "enabled"}, {"id", copy["id"]}};
  EXPECT_EQ(Ok(byId)["value"], true) << "the copy's collider is on half a second in";
  Json set = byId;
  set["cmd"] = "set";
  set["value"] = false;
  Ok(set);
  EXPECT_EQ(Ok(byId)["value"], false);
  // Asks the game's own helper about the same copy, so the switch is seen to reach the real
  // collider and not just the server's answer.
  EXPECT_FALSE(CopyColliderEnabled(*m.world().FindById(copy["id"].get<std::uint64_t>())));
  // A word in place of a boolean is refused and not converted.
  set["value"] = "off";
  Refused(set.dump(), "BoxCollider.enabled: expected a boolean");

  // A renderer: a letter slot that the word does not use is not drawn; written on, it is.
  const Json mapping = Get("GameManager", "levelMapping");
  // Finds the first slot answered as null and stays at -1 when there is none, which the assert
  // after the loop catches before the index is used.
  int unused = -1;
  for (std::size_t i = 0; i < mapping.size() && unused < 0; ++i)
    if (mapping[i].is_null()) unused = static_cast<int>(i);
  ASSERT_GE(unused, 0) << "a three-letter word leaves slots unused";
  // Relies on levelMapping and the children of levelLayout having the same order, so an index from
  // one finds the slot in the other.
  wh::GameObject& slot = m.gm().levelLayout->transform().GetChild(unused)->gameObject();
  Json renderer{{"cmd", "get"}, {"component", "MeshRenderer"}, {"field", "enabled"}, {"id", slot.id()}};
  EXPECT_EQ(Ok(renderer)["value"], false);
  renderer["cmd"] = "set";
  renderer["value"] = true;
  Ok(renderer);
  // The component itself must now be enabled, not only the value that the protocol reads back.
  EXPECT_TRUE(slot.GetComponent<wh::MeshRenderer>()->enabled());
  // A class's own field of that name would win; none of these has one, so the list says so.
  Refused(R"({"cmd":"get","component":"Timer","field":"enabledd"})", "and enabled, as every component");
}
