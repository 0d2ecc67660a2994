// The real binary driven through its standard input and output, as a test bot or a benchmark
// drives it: headless, stepping, listing, reading and writing fields, tapping; hostile lines are
// answered with errors while the process stays up; the end of input quits with exit code 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/GameProcess.h"
#include "e2e/MatchPlayer.h"
#include "support/TempDir.h"

namespace {

using e2e::Game;
using e2e::Json;
using e2e::ReadFile;

// Holds only paths and arguments; each test starts its own process, so one test can run the game
// twice on the same data folder or with faulty arguments.
struct AutomationProtocol : ::testing::Test {
  TempDir dir;
  std::filesystem::path errFile = dir.path() / "stderr.txt";
  std::vector<std::string> Args() const {
    return {"--automation", "--headless", "--data-dir", (dir.path() / "data").string(), "--seed", "7"};
  }
};

}  // namespace

TEST_F(AutomationProtocol, StepsListsReadsWritesAndQuits) {
  Game game(Args(), errFile);
  ASSERT_TRUE(game.started()) << "cannot start " << WH_BINARY;

  Json a = game.Ok(R"({"cmd":"scene"})");
  EXPECT_EQ(a["index"], 0);
  EXPECT_EQ(a["name"], "MainMenu");

  a = game.Ok(R"({"cmd":"step","frames":10})");
  EXPECT_EQ(a["frame"], 10);
  // Half a second is 30 frames at 60 a second, so the counter goes from 10 to 40 and both clocks
  // read 40/60, about 0.667 s.
  a = game.Ok(R"({"cmd":"step","seconds":0.5})");
  EXPECT_EQ(a["frame"], 40);
  EXPECT_NEAR(a["time"].get<double>(), 40.0 / 60.0, 1e-4);
  EXPECT_NEAR(a["realtime"].get<double>(), 40.0 / 60.0, 1e-4);

  const Json objects = game.Ok(R"({"cmd":"list","name":"Canvas"})")["objects"];
  ASSERT_EQ(objects.size(), 1u);
  const Json boot = objects[0];
  EXPECT_EQ(boot["path"], "Canvas");
  EXPECT_EQ(boot["active"], true);
  EXPECT_EQ(boot["position"], Json::array({0, 0, 0}));
  EXPECT_EQ(game.Ok(R"({"cmd":"find","path":"Canvas"})")["object"]["id"], boot["id"]);

  // This tail closes the request: the strings it is added to are left open on purpose, without
  // their final brace.
  const std::string byId = R"(,"id":)" + boot["id"].dump() + "}";
  game.Ok(R"({"cmd":"set","component":"Transform","field":"position","value":[1.5,-2,3])" + byId);
  EXPECT_EQ(game.Ok(R"({"cmd":"get","component":"Transform","field":"position")" + byId)["value"],
            Json::array({1.5, -2, 3}));
  game.Ok(R"({"cmd":"set","component":"Transform","field":"scale","value":0.5,"path":"Canvas"})");
  EXPECT_EQ(game.Ok(R"({"cmd":"find","path":"Canvas"})")["object"]["scale"], 0.5);
  // Scale and position go back to their defaults before the Play button, a child of Canvas, is
  // probed at its place on the screen.
  game.Ok(R"({"cmd":"set","component":"Transform","field":"scale","value":1,"path":"Canvas"})");
  game.Ok(R"({"cmd":"set","component":"Transform","field":"position","value":[0,0,0],"path":"Canvas"})");

  // A probe at the Play button's centre lands on it; a click on a plain object is refused. The
  // menu's entrance brings Play in later; it is shown here at once, so no frame passes.
  game.Ok(R"({"cmd":"set","component":"Transform","field":"scale","value":1,"path":"Canvas/Play"})");
  const Json play = game.Ok(R"({"cmd":"find","path":"Canvas/Play"})")["object"];
  // Fatal, since the next request indexes into the array.
  ASSERT_TRUE(play["screen"].is_array());
  a = game.Ok(R"({"cmd":"probe","x":)" + play["screen"][0].dump() + R"(,"y":)" + play["screen"][1].dump() + "}");
  EXPECT_EQ(a["hit"]["path"], "Canvas/Play");
  a = game.Ask(R"({"cmd":"click","path":"Main Camera"})");
  EXPECT_EQ(a["ok"], false);
  EXPECT_TRUE(game.Ok(R"({"cmd":"sounds","since":0})")["played"].is_array());
  // A headless game has no picture to save, so the request must be refused with a reason. `value`
  // with an empty default turns a missing error into a failed search instead of an exception.
  a = game.Ask(R"({"cmd":"screenshot","path":"x.png"})");
  EXPECT_NE(a.value("error", "").find("headless"), std::string::npos) << a.dump();

  // Also read by the second process at the end of the test, to show that it was saved to disk.
  game.Ok(R"({"cmd":"prefs","op":"set","key":"e2e.coins","value":125})");
  EXPECT_EQ(game.Ok(R"({"cmd":"prefs","op":"get","key":"e2e.coins","type":"int"})")["value"], 125);

  // Changes the scene on purpose, so that a scale of 1 after the load proves the objects were
  // built anew.
  game.Ok(R"({"cmd":"set","component":"Transform","field":"scale","value":0.5,"path":"Canvas"})");
  a = game.Ok(R"({"cmd":"load","scene":"MainMenu"})");
  // The count was 40 and the load adds 2, which also shows that none of the requests in between
  // ran a frame.
  EXPECT_EQ(a["frame"], 42) << "the load's own frame and the new scene's first frame";
  EXPECT_EQ(game.Ok(R"({"cmd":"find","path":"Canvas"})")["object"]["scale"], 1) << "a fresh scene";
  a = game.Ask(R"({"cmd":"load","scene":3})");
  EXPECT_NE(a.value("error", "").find("no scene with index 3"), std::string::npos) << a.dump();

  a = game.Ok(R"({"cmd":"log","since":0})");
  // With `since` at 0 the next mark equals the number of lines returned; a caller passes it back
  // to get only newer lines.
  EXPECT_EQ(a["next"], a["lines"].size());

  EXPECT_EQ(game.Ok(R"({"cmd":"quit"})"), (Json{{"ok", true}}));
  EXPECT_EQ(game.RestOfOutput(), "") << "nothing but answers on standard output";
  EXPECT_EQ(game.Wait(), 0);

  // The saved value survived the process: a second run reads it back.
  Game again(Args(), errFile);
  EXPECT_EQ(again.Ok(R"({"cmd":"prefs","op":"get","key":"e2e.coins","type":"int"})")["value"], 125);
  // The first run ended by the quit command; this one gets no command and must end when its input
  // closes.
  again.CloseInput();
  EXPECT_EQ(again.Wait(), 0) << "the end of input quits";
}

TEST_F(AutomationProtocol, HostileLinesAreAnsweredWithErrorsWhileTheGameStaysUp) {
  Game game(Args(), errFile);
  ASSERT_TRUE(game.started());
  struct Case {
    std::string line;
    std::string says;
  };
  // Each line is paired with a fragment of the error it must bring. NaN and Infinity are not JSON
  // at all, while 1e999 is well formed but too large for a double, so it gets a different message.
  // The long path and the deep brackets test the limits on line length and nesting.
  const std::vector<Case> cases = {
      {"{\"cmd\":\"step\",", "not valid JSON"},
      {"\x01\x02\xff\xfe garbage", "not valid JSON"},
      {"{\"cmd\":\"step\",\"frames\":NaN}", "not valid JSON"},
      {"{\"cmd\":\"step\",\"seconds\":Infinity}", "not valid JSON"},
      {"{\"cmd\":\"step\",\"seconds\":1e999}", "a number is out of range"},
      {"{\"cmd\":\"step\",\"frames\":\"lots\"}", "whole number"},
      {"{\"cmd\":\"step\",\"frames\":99999999999}", "from 0 to 1000000"},
      {"{\"cmd\":\"find\",\"path\":\"" + std::string(2 * 1024 * 1024, 'p') + "\"}", "line too long"},
      {"{\"cmd\":\"set\",\"component\":\"Transform\",\"field\":\"position\",\"value\":" + std::string(100000, '[') +
           "}",
       "nested deeper than 64"},
      {"{\"cmd\":\"find\",\"path\":\"No/Such/Object\"}", "no object at path"},
      {"{\"cmd\":\"get\",\"component\":\"Transform\",\"field\":\"position\",\"id\":123456789}", "no live object"},
      {"{\"cmd\":\"get\",\"component\":\"NoSuchThing\",\"field\":\"x\"}", "unknown component"},
      {"{\"cmd\":\"set\",\"component\":\"Transform\",\"field\":\"position\",\"value\":[1,\"a\",2],\"path\":\"Canvas\"}",
       "a finite number"},
      {"{\"cmd\":\"set\",\"component\":\"Transform\",\"field\":\"position\",\"value\":[1,1e999,2],\"path\":\"Canvas\"}",
       "a number is out of range"},
      {"{\"cmd\":\"teleport\"}", "unknown command"},
      {"[]", "a request is a JSON object"},
      {"", "empty line"},
  };
  for (const Case& c : cases) {
    const Json a = game.Ask(c.line);
    // The default is true, so an answer without "ok" counts as a failure. Messages show at most
    // 100 characters, as one of the lines is over 2 MiB long.
    EXPECT_EQ(a.value("ok", true), false) << c.line.substr(0, 100);
    EXPECT_NE(a.value("error", "").find(c.says), std::string::npos) << c.line.substr(0, 100) << "\n -> " << a.dump();
    // A good request after each bad one shows that the process still lives and that answers still
    // match their requests. It is fatal because the remaining cases need a live game.
    ASSERT_EQ(game.Ok(R"({"cmd":"scene"})")["name"], "MainMenu") << "the game stopped after: " << c.line.substr(0, 100);
  }
  // Two refused writes had a valid first number, 1, before the bad one. A position still at 0, 0,
  // 0 shows that a vector is written whole or not at all.
  EXPECT_EQ(game.Ok(R"({"cmd":"get","component":"Transform","field":"position","path":"Canvas"})")["value"],
            Json::array({0, 0, 0}))
      << "refused writes changed nothing";
  // The counter starts at 0, so a total of 1 means that this step alone ran.
  EXPECT_EQ(game.Ok(R"({"cmd":"step","frames":1})")["frame"], 1) << "refused steps ran no frames";
  game.CloseInput();
  EXPECT_EQ(game.RestOfOutput(), "");
  EXPECT_EQ(game.Wait(), 0);
}

TEST_F(AutomationProtocol, CommandLineMistakesAreRefusedBeforeAnythingRuns) {
  const std::string data = (dir.path() / "data").string();
  struct Case {
    std::vector<std::string> args;
    std::string says;  // in stderr
  };
  const std::vector<Case> cases = {
      {{"--headless"}, "--automation"},
      {{"--automation", "--headless", "--dt", "0", "--data-dir", data}, "--dt"},
      {{"--automation", "--headless", "--dt", "abc", "--data-dir", data}, "--dt"},
      {{"--automation", "--headless", "--seed", "-3", "--data-dir", data}, "--seed"},
      {{"--automation", "--headless", "--scene", "42", "--data-dir", data}, "scene 42"},
      {{"--automation", "--headless", "--bogus"}, "--bogus"},
  };
  for (const Case& c : cases) {
    Game game(c.args, errFile);
    ASSERT_TRUE(game.started());
    // If the game wrongly accepted the arguments, the end of input would make it quit with 0, and
    // the check on the code would fail instead of the test waiting for it.
    game.CloseInput();
    const int code = game.Wait();
    EXPECT_NE(code, 0) << c.args.back();
    EXPECT_NE(code, -1) << "exited cleanly, not by a signal or a hang: " << c.args.back();
    EXPECT_EQ(game.RestOfOutput(), "") << c.args.back();
    // Read after the process has ended, so its messages are complete.
    const std::string err = ReadFile(errFile);
    EXPECT_NE(err.find(c.says), std::string::npos) << c.args.back() << "\n stderr: " << err;
  }
}

TEST_F(AutomationProtocol, ACopyWhoseColliderIsWrittenOffTakesNoTapsAndStepsStartByName) {
  Game game(Args(), errFile);
  ASSERT_TRUE(game.started()) << "cannot start " << WH_BINARY;
  e2e::MatchPlayer p(game);
  p.EnterMatch(1);
  const std::vector<Json> top = p.OnTop();
  ASSERT_FALSE(top.empty());
  // Stays null when no piece fits, which the assertion after the loop catches. The last match
  // wins.
  Json piece;
  for (const Json& c : top)
    if (!c.contains("tapAt") && c["tag"] == "Letters") piece = c;
  ASSERT_TRUE(piece.is_object()) << "a letter (they carry box colliders) whose centre is free";
  // The base for three requests: the read as it stands, then copies of it turned into writes of
  // false and true for the same piece.
  const Json collider{
      {"cmd", "get"}, {"component", "BoxCollider"}, {"field", "enabled"}, {"id", piece["id"]}};
  EXPECT_EQ(p.Do(collider)["value"], true);

  Json off = collider;
  off["cmd"] = "set";
  off["value"] = false;
  p.Do(off);
  EXPECT_EQ(p.Do(collider)["value"], false);
  const Json missed = p.Do({{"cmd", "tap"}, {"id", piece["id"]}})["hit"];
  // Compares ids, since the ray may land on some other object behind the piece.
  EXPECT_NE(missed.value("id", Json()), piece["id"]) << "the ray passes through a copy without its collider";
  // A frame must pass before the bar is read, or a tap that was wrongly accepted might not show
  // yet.
  p.Step(1);
  EXPECT_EQ(p.TileBarIds().count(piece["id"].get<std::uint64_t>()), 0u) << "the tap did not reach that copy";

  Json on = off;
  on["value"] = true;
  p.Do(on);
  // Lets a frame run with the collider back before the piece is tapped again.
  p.Step(1);
  EXPECT_TRUE(p.Tap(piece)) << "with its collider back the same copy is taken";
  EXPECT_EQ(p.TileBarIds().count(piece["id"].get<std::uint64_t>()), 1u);

  // The loss routine of the match controller, started by name: the lose pop-up follows 2 s later.
  const Json a = game.Ok(R"({"cmd":"start","component":"GameManager","step":"GameOverDelay"})");
  EXPECT_GT(a["routine"].get<int>(), 0);
  // The default here is true, and false in the later check, so a missing field fails both.
  EXPECT_FALSE(p.Field("MenuManager", "losePopup").value("activeInHierarchy", true));
  // Just past the two seconds of the delay.
  p.StepSeconds(2.1);
  EXPECT_TRUE(p.Field("MenuManager", "losePopup").value("activeInHierarchy", false));
  // The step takes no arguments, so a surplus one is refused with both counts named.
  const Json bad = game.Ask(R"({"cmd":"start","component":"GameManager","step":"GameOverDelay","args":[1]})");
  EXPECT_NE(bad.value("error", "").find("takes 0 argument(s), got 1"), std::string::npos) << bad.dump();
}
