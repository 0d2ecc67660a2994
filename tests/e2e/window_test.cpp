// The game in a real window (under Xvfb when run by scripts/test): what a person sees, checked in
// the pixels of its screenshots. The match draws a full picture; in the platform demo a shape
// under the resting pointer wears the magenta outline and the cream panel has slid in. The
// screenshots stay in the test artefacts folder for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <glm/glm.hpp>

#include "e2e/GameProcess.h"
#include "e2e/MatchPlayer.h"
#include "support/TempDir.h"

namespace {

using e2e::Game;
using e2e::Json;
using e2e::MatchPlayer;

struct Rgb {
  int r, g, b;
};
constexpr Rgb kOutline{255, 51, 204};  // the demo's hover outline, (1, 0.2, 0.8)
constexpr Rgb kCream{255, 247, 235};   // the demo panel, (1, 0.97, 0.92)
constexpr Rgb kBoard{236, 158, 77};    // the lit top of the word board
constexpr Rgb kGround{130, 189, 114};  // the lawn around the tray
constexpr Rgb kGlyphWhite{255, 255, 255};
constexpr Rgb kContinueGreen{70, 168, 86}, kHomeBlue{116, 178, 246};
// The HUD's top bar ends this far down the 540 x 960 window.
constexpr int kHudBottom = 105;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  bool ok() const { return width > 0 && height > 0; }
  Rgb at(int x, int y) const {
    const size_t i = 3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  // Pixels in the box (clipped to the picture) within `tolerance` of the colour on every channel.
  int Count(Rgb c, int tolerance, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
        const Rgb p = at(x, y);
        if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
            std::abs(p.b - c.b) <= tolerance)
          ++n;
      }
    return n;
  }
  int Count(Rgb c, int tolerance) const { return Count(c, tolerance, 0, 0, width, height); }
};

Picture Load(const std::filesystem::path& file) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
  if (!data) {
    ADD_FAILURE() << "cannot decode " << file << ": " << stbi_failure_reason();
    return {};
  }
  p.rgb.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
  stbi_image_free(data);
  return p;
}

struct Window : ::testing::Test {
  TempDir dir;
  std::filesystem::path errFile = dir.path() / "stderr.txt";
  std::filesystem::path artifacts = std::filesystem::path(WH_TEST_ARTIFACTS) / "window";

  void SetUp() override {
    if (!std::getenv("DISPLAY"))
      GTEST_SKIP() << "no DISPLAY: the window tests need an X server (scripts/test starts Xvfb)";
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::create_directories(artifacts);
  }
  std::vector<std::string> Args(std::vector<std::string> extra) const {
    std::vector<std::string> a{"--automation", "--data-dir", (dir.path() / "data").string(), "--seed", "3"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  // Lets the countdown run out; the lose pop-up comes two seconds later.
  static void RunOutOfTime(MatchPlayer& p) {
    p.Do({{"cmd", "set"}, {"component", "Timer"}, {"field", "timeRemaining"}, {"value", 0.05}});
  }
  static glm::ivec2 ScreenOf(MatchPlayer& p, const std::string& path) {
    const Json o = p.Object(path);
    if (!o["screen"].is_array()) return {-1, -1};
    return {static_cast<int>(o["screen"][0].get<double>()), static_cast<int>(o["screen"][1].get<double>())};
  }
  Picture Shot(MatchPlayer& p, const std::string& name) {
    const std::filesystem::path file = artifacts / name;
    std::filesystem::remove(file);
    p.Do({{"cmd", "screenshot"}, {"path", file.string()}});
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    return Load(file);
  }
};

}  // namespace

TEST_F(Window, TheMatchDrawsAFullPicture) {
  Game game(Args({}), errFile);
  ASSERT_TRUE(game.started()) << "cannot start " << WH_BINARY;
  MatchPlayer p(game);
  p.EnterMatch(3, 1.0);
  const Picture shot = Shot(p, "match_level3.png");
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(shot.width, 540);
  EXPECT_EQ(shot.height, 960);
  EXPECT_GT(std::filesystem::file_size(artifacts / "match_level3.png"), 20000u)
      << "a real picture compresses less";

  // Sky, tray, pieces, bar and HUD: many colours, none of them most of the window.
  std::map<int, int> colours;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const Rgb c = shot.at(x, y);
      ++colours[(c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4)];
    }
  int largest = 0;
  for (const auto& [key, n] : colours) largest = std::max(largest, n);
  EXPECT_GE(colours.size(), 100u);
  EXPECT_LT(largest, shot.width * shot.height / 2);

  // Each piece on top of the heap is drawn where the game says it is: not in the sky's colour.
  const Rgb sky = shot.at(shot.width / 2, shot.height - 5);
  int drawn = 0, looked = 0;
  for (const Json& c : p.OnTop()) {
    const int x = static_cast<int>(c["screen"][0].get<double>()),
              y = static_cast<int>(c["screen"][1].get<double>());
    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
    ++looked;
    const Rgb at = shot.at(x, y);
    if (std::abs(at.r - sky.r) + std::abs(at.g - sky.g) + std::abs(at.b - sky.b) > 30) ++drawn;
  }
  EXPECT_GE(looked, 3);
  EXPECT_EQ(drawn, looked);
  p.Do({{"cmd", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

TEST_F(Window, TheDemoOutlinesTheShapeUnderThePointerAndSlidesThePanelIn) {
  Game game(Args({"--demo"}), errFile);
  ASSERT_TRUE(game.started());
  MatchPlayer p(game);
  ASSERT_EQ(p.Do({{"cmd", "scene"}})["name"], "Demo");
  p.StepSeconds(1.5);

  // The panel has come from the right and rests in the middle; it is drawn in its cream.
  const Json panel = p.Object("Canvas/Panel");
  EXPECT_NEAR(panel["localPosition"][0].get<double>(), 0.0, 1.0);
  const int px = static_cast<int>(panel["screen"][0].get<double>()),
            py = static_cast<int>(panel["screen"][1].get<double>());

  // With the pointer resting on the panel nothing is outlined.
  p.Do({{"cmd", "move"}, {"x", px}, {"y", py}});
  p.Step(3);
  const Picture calm = Shot(p, "demo_pointer_on_panel.png");
  ASSERT_TRUE(calm.ok());
  EXPECT_LT(calm.Count(kOutline, 40), 10) << "an outline with nothing under the pointer";
  // The panel is 900 x 300 canvas units, half that in window pixels.
  const int panelPixels = calm.Count(kCream, 6, px - 225, py - 75, px + 225, py + 75);
  EXPECT_GT(panelPixels, 225 * 150 * 8 / 10) << "the panel's cream where it slid in";
  const int elsewhere = calm.Count(kCream, 6) - panelPixels;
  EXPECT_LT(elsewhere, calm.width * calm.height / 100)
      << "and hardly anywhere else (a glint on a shape at most)";

  // A shape on top of the heap, away from the panel; the pointer comes to rest on it.
  const Json shapes = p.Do({{"cmd", "list"}, {"tag", "Shape"}})["objects"];
  std::vector<std::pair<double, Json>> byDistance;
  for (const Json& s : shapes) {
    if (!s["screen"].is_array()) continue;
    const double x = s["screen"][0].get<double>(), y = s["screen"][1].get<double>();
    if (y > 300 && y < 700 && x > 60 && x < 480)
      byDistance.emplace_back(std::abs(x - 270) + std::abs(y - 500), s);
  }
  std::sort(byDistance.begin(), byDistance.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  Json target;
  for (const auto& [d, s] : byDistance) {
    const Json hit = p.Do({{"cmd", "probe"}, {"id", s["id"]}})["hit"];
    if (hit.is_object() && hit["id"] == s["id"]) {
      target = s;
      break;
    }
  }
  ASSERT_TRUE(target.is_object()) << "no shape lies on top";
  const int sx = static_cast<int>(target["screen"][0].get<double>()),
            sy = static_cast<int>(target["screen"][1].get<double>());
  p.Do({{"cmd", "move"}, {"x", sx}, {"y", sy}});
  p.Step(3);
  const Picture hover = Shot(p, "demo_pointer_on_shape.png");
  ASSERT_TRUE(hover.ok());
  const int near = hover.Count(kOutline, 40, sx - 70, sy - 70, sx + 70, sy + 70);
  EXPECT_GT(near, 300) << "the outline around " << target["name"] << " at " << sx << "," << sy;
  EXPECT_GT(near, hover.Count(kOutline, 40) * 9 / 10) << "only around the hovered shape";
  EXPECT_EQ(p.Field("DemoController", "sent"), 0) << "resting is not tapping";
  p.Do({{"cmd", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}

// The match at levels of every word length, the lose pop-up and the not-enough-coins card over
// it, kept as artefacts. The word board lies whole below the HUD's top bar: the lawn shows
// between the two and the board's orange fills the band under it.
TEST_F(Window, TheWordBoardShowsWholeBelowTheHudOnEveryWordLength) {
  for (int level : {0, 1, 20, 59}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Game game(Args({}), errFile);
    ASSERT_TRUE(game.started());
    MatchPlayer p(game);
    p.EnterMatch(level, 2.0);
    if (level == 1) {
      // A letter or two on the board: the bar's kind first, letters before items.
      const int letters = p.Field("GameManager", "numberOfLetterLeft").get<int>();
      for (int taps = 0; taps < 24 && p.Field("GameManager", "numberOfLetterLeft").get<int>() == letters; ++taps) {
        const std::map<int, int> inBar = p.KindsInBar();
        p.TapBest([&](const Json& c) {
          const int k = c["kind"].get<int>();
          return 100 * (inBar.count(k) ? inBar.at(k) : 0) + (k <= 36 ? 10 : 0);
        });
        p.SettleMerges();
      }
      EXPECT_LT(p.Field("GameManager", "numberOfLetterLeft").get<int>(), letters) << "no letter was placed";
      p.StepSeconds(0.5);
    }
    const Picture shot = Shot(p, "match_level" + std::to_string(level) + ".png");
    ASSERT_TRUE(shot.ok());
    const int strip = shot.Count(kGround, 20, 90, kHudBottom + 2, 450, kHudBottom + 12);
    EXPECT_GT(strip, 360 * 10 * 9 / 10) << "the lawn, not the board, right under the HUD's bar";
    const int board = shot.Count(kBoard, 30, 80, kHudBottom + 15, 460, kHudBottom + 90);
    EXPECT_GT(board, 4000) << "the board's orange under the HUD";
    p.Do({{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
  }
}

TEST_F(Window, TheLosePopupSaysWhyAndTheCoinCardHidesItWhole) {
  Game game(Args({}), errFile);
  ASSERT_TRUE(game.started());
  MatchPlayer p(game);
  p.EnterMatch(1, 2.0);
  const Picture match = Shot(p, "match_before_loss.png");
  RunOutOfTime(p);
  p.StepSeconds(0.8);
  // Before the pop-up: the heap dims under a banner that names the cause.
  const Picture cue = Shot(p, "loss_banner.png");
  ASSERT_TRUE(cue.ok());
  EXPECT_EQ(p.TextAt("Canvas/LossCue/Banner/Text"), "TIME'S UP!");
  const glm::ivec2 banner = ScreenOf(p, "Canvas/LossCue/Banner");
  EXPECT_GT(cue.Count(kGlyphWhite, 8, banner.x - 180, banner.y - 40, banner.x + 180, banner.y + 40), 1500)
      << "the banner's words";
  const glm::ivec2 lawn{20, 400};
  const Rgb litLawn = match.at(lawn.x, lawn.y), dimLawn = cue.at(lawn.x, lawn.y);
  EXPECT_LT(dimLawn.g, litLawn.g * 8 / 10) << "the view dims";
  p.StepSeconds(2.7);
  const Picture lose = Shot(p, "lose_popup.png");
  ASSERT_TRUE(lose.ok() && match.ok());
  EXPECT_EQ(p.TextAt("Canvas/LosePopup/Card/Ribbon/Title"), "OUT OF TIME");
  const Rgb corner = lose.at(5, 5), lit = match.at(5, 5);
  EXPECT_LT(corner.r + corner.g + corner.b, (lit.r + lit.g + lit.b) * 6 / 10) << "the whole screen dims";
  // The continue button carries a gold coin beside its price.
  const glm::ivec2 coin = ScreenOf(p, "Canvas/LosePopup/Card/UseCoins/Coin");
  const Rgb gold = lose.at(coin.x, coin.y);
  EXPECT_TRUE(gold.r > 200 && gold.g > 170 && gold.b < 200) << gold.r << "," << gold.g << "," << gold.b;
  EXPECT_GT(lose.Count(kContinueGreen, 25), 2000);
  EXPECT_GT(lose.Count(kHomeBlue, 25), 1000);

  p.Do({{"cmd", "set"}, {"component", "MenuManager"}, {"field", "goldCoin"}, {"value", 0}});
  p.Do({{"cmd", "click"}, {"path", "Canvas/LosePopup/Card/UseCoins"}});
  p.StepSeconds(1.5);
  const Picture broke = Shot(p, "not_enough_coins.png");
  ASSERT_TRUE(broke.ok());
  // Over the lose card's whole rectangle (880 x 960 canvas units, half that in pixels) lies
  // the coin card's cream: no dimmed piece of the card beneath peeks out.
  const glm::ivec2 under = ScreenOf(p, "Canvas/LosePopup/Card");
  int points = 0, covered = 0;
  for (int y = under.y - 235; y <= under.y + 235; y += 10)
    for (int x = under.x - 215; x <= under.x + 215; x += 10, ++points)
      if (broke.at(x, y).r > 200) ++covered;
  EXPECT_GT(covered, points * 9 / 10) << "the lose card shows beneath the coin card";
  const glm::ivec2 home = ScreenOf(p, "Canvas/LosePopup/Card/Home");
  EXPECT_GT(broke.at(home.x, home.y).r, 200) << "the lose pop-up's HOME button shows beneath";
  const Rgb c2 = broke.at(5, 5);
  EXPECT_LT(c2.r + c2.g + c2.b, corner.r + corner.g + corner.b) << "the second pop-up dims further";
  // The title keeps to its ribbon: white glyphs in the ribbon's band, none above or below it.
  const glm::ivec2 ribbon = ScreenOf(p, "Canvas/NotEnoughCoins/Card/Ribbon");
  EXPECT_GT(broke.Count(kGlyphWhite, 8, ribbon.x - 165, ribbon.y - 25, ribbon.x + 165, ribbon.y + 25), 300);
  EXPECT_EQ(broke.Count(kGlyphWhite, 8, 0, ribbon.y - 90, 540, ribbon.y - 34) +
                broke.Count(kGlyphWhite, 8, 0, ribbon.y + 34, 540, ribbon.y + 90),
            0)
      << "the title does not spill off its ribbon";
  EXPECT_EQ(broke.Count(kGlyphWhite, 8, 0, ribbon.y - 25, ribbon.x - 170, ribbon.y + 25) +
                broke.Count(kGlyphWhite, 8, ribbon.x + 170, ribbon.y - 25, 540, ribbon.y + 25),
            0);
  p.Do({{"cmd", "quit"}});
  EXPECT_EQ(game.Wait(), 0);
}
