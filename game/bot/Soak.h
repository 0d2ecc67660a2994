// `wordheap --soak N`: the level bot plays N levels in a row in one headless game, as a long
// session would: it buys in the shop, uses each power-up in turn, goes back to the menu every
// few levels to spin the prize wheel and claim the day's reward, and moves the clock on a day
// each time (the automation `clock`), so the calendar has something to give. After each level
// it reads the process's resident memory, the level's frame time and the new log lines.
//
// It prints one row per level and the figures, and fails (exit 1) on any of: a log line that
// reports an error, a request of its own refused, resident memory more than 5 % above its
// level-10 value at the end, or the last level's frame time more than 10 % above the first level
// of the same size (the frame time: milliseconds per frame over a few runs of frames after the
// level's first tap, the median). A crash ends the process, which the caller sees.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>

struct GameContent;

// `judgeFrameTime` false: the frame time is printed as a figure and does not fail the soak (a
// busy machine, such as a test run with many jobs, moves it more than the limit allows).
int RunSoak(int levels, std::uint64_t seed, bool judgeFrameTime,
            const std::shared_ptr<const GameContent>& content, std::ostream& out);
