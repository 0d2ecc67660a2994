// The game in a real window (under Xvfb when run by scripts/test): what a person sees, checked in
// the pixels of its screenshots. The match draws a full picture; in the platform demo a shape
// under the resting pointer wears the magenta outline and the cream panel has slid in. The
// screenshots stay in the test artefacts folder for a look.
#include "e2e/WindowFixture.h"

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
