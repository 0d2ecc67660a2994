// The protocol in a real window keeps the rules it keeps headless: the same cap on a line, and
// screenshots that land in the data folder, say when they fail and never overwrite what is not
// a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/GameProcess.h"
#include "e2e/WindowTest.h"
#include "support/TempDir.h"

namespace {

using e2e::Game;
using e2e::Json;
namespace fs = std::filesystem;

struct WindowProtocol : e2e::WindowTest {};

}  // namespace

TEST_F(WindowProtocol, ALineOverTheCapIsAnsweredAndSkippedAsHeadless) {
  // The same line to both modes: the answers must match word for word.
  const std::string tooLong = R"({"cmd":"find","path":")" + std::string((1u << 20) + 10, 'x') + R"("})";
  std::string answers[2];
  for (int windowed = 0; windowed < 2; ++windowed) {
    std::vector<std::string> args{"--automation", "--data-dir", data.string()};
    if (!windowed) args.push_back("--headless");
    Game game(args, errFile);
    ASSERT_TRUE(game.started());
    const Json a = game.Ask(tooLong);
    EXPECT_EQ(a.value("ok", true), false) << a.dump().substr(0, 200);
    answers[windowed] = a.value("error", "");
    // The stream is still in step: the next request gets its own answer.
    EXPECT_EQ(game.Ok(R"({"cmd":"scene"})").value("ok", false), true);
    game.Ok(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Wait(), 0);
  }
  EXPECT_NE(answers[0].find("line too long: more than 1048576 bytes"), std::string::npos) << answers[0];
  EXPECT_EQ(answers[1], answers[0]);
}

TEST_F(WindowProtocol, ScreenshotsLandInTheDataFolderAndFailuresAreErrors) {
  Game game({"--automation", "--data-dir", data.string()}, errFile);
  ASSERT_TRUE(game.started());
  game.Ok(R"({"cmd":"step","frames":2})");

  // Relative: in the data folder, not where the game was started.
  game.Ok(R"({"cmd":"screenshot","path":"relative-shot.png"})");
  EXPECT_TRUE(fs::is_regular_file(data / "relative-shot.png"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "relative-shot.png"));

  // Absolute: where it says.
  const fs::path absolute = dir.path() / "absolute.png";
  game.Ok(R"({"cmd":"screenshot","path":)" + Json(absolute.string()).dump() + "}");
  EXPECT_GT(fs::file_size(absolute), 1000u);

  // A file of another kind is left alone; a device that cannot take it is an error, not "ok".
  { std::ofstream(data / "notes.txt") << "keep me"; }
  struct Case {
    std::string path;
    std::string says;
  };
  const Case cases[] = {
      {"notes.txt", "is not a PNG"},
      {"/dev/full", "not a PNG"},
      {"no-such-folder/x.png", "cannot create a file in"},
  };
  for (const Case& c : cases) {
    const Json a = game.Ask(R"({"cmd":"screenshot","path":)" + Json(c.path).dump() + "}");
    EXPECT_EQ(a.value("ok", true), false) << c.path;
    EXPECT_NE(a.value("error", "").find(c.says), std::string::npos) << c.path << ": " << a.dump();
  }
  EXPECT_EQ(e2e::ReadFile(data / "notes.txt"), "keep me");
  game.Ok(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Wait(), 0);
}
