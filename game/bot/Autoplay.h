// `wordheap --autoplay LEVELS --seeds SEEDS`: the level bot plays each level once per seed on a
// headless host of its own (fresh saved progress, the given seed), prints one table row per
// playthrough and a summary, and fails when an authored level was lost.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct GameContent;

// "0-10,75,250" -> 0..10, 75, 250 (in that order). Nullopt, with *error set, for anything else
// (empty parts, a range that runs backwards, numbers outside [lo, hi]).
std::optional<std::vector<std::int64_t>> ParseNumberList(const std::string& text, std::int64_t lo,
                                                         std::int64_t hi, std::string* error);

// The level's word as the table shows it ("(generated)" past the authored records).
std::string LevelWord(const GameContent& content, std::int64_t level);

// Plays every level for every seed; the table goes to `out`. Returns 0 when every authored
// level was won, else 1.
int RunAutoplay(const std::vector<std::int64_t>& levels, const std::vector<std::int64_t>& seeds,
                const std::shared_ptr<const GameContent>& content, std::ostream& out);
