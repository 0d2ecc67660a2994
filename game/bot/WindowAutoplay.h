// `wordheap --autoplay LEVELS --shots DIR`: the level bot plays the levels one after another in
// a real window (a virtual display will do), as scripts/play does on a machine without a
// screen. DIR receives a picture of the menu, one of each level in play and one at its end,
// report.txt (levels played, won, taps, frame times) and the run's saved progress and log.
#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <vector>

struct GameContent;

// Returns 0 when the window opened and every picture and the report were written (a lost level
// is in the report, not a failure), 1 otherwise.
int RunWindowAutoplay(const std::vector<std::int64_t>& levels, std::uint64_t seed,
                      const std::shared_ptr<const GameContent>& content, const std::filesystem::path& dir,
                      std::ostream& out);
