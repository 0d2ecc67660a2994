// Wall time of the frames a driver asks for: wraps the automation protocol and times each
// "step" request. A level's frame time is the median over its steps of the milliseconds per
// frame, so one stall of the machine (another process, the disk) does not move the figure.
#pragma once
#include <cstdint>
#include <vector>

#include "game/bot/LevelBot.h"

class FrameClock {
 public:
  // `protocol` answers the requests; the returned protocol is the same with the steps timed.
  LevelBot::Protocol Wrap(LevelBot::Protocol protocol);
  // Starts a new span (a level).
  void Reset();
  std::int64_t frames() const { return frames_; }
  double seconds() const { return seconds_; }
  // Median of the span's per-frame milliseconds, one value per step request; 0 with no steps.
  double MedianFrameMs() const;

 private:
  std::vector<double> perFrameMs_;
  std::int64_t frames_ = 0;
  double seconds_ = 0.0;
  std::int64_t lastFrame_ = -1;  // the frame counter after the last step; -1 before the first
};
