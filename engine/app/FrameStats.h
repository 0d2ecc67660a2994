// The window's recent frames, kept so a player (the corner overlay) and a driver (the
// framestats automation command) can see where the time goes. A frame's CPU time runs from the
// start of its event pump to the moment its swap is asked for; swap-to-swap is what the player
// feels, including the driver's rasterising and any wait for the display.
#pragma once
#include <cstdint>
#include <vector>

namespace wh {

struct FrameRecord {
  double endSeconds = 0.0;  // steady clock, when the frame's swap returned
  float cpuMs = 0.0f;
  float swapMs = 0.0f;  // since the previous swap returned; 0 for the first frame
  int drawCalls = 0;
  std::int64_t triangles = 0;
  bool shadowRedrawn = false;
};

class FrameStats {
 public:
  static constexpr int kKept = 1024;

  void Add(const FrameRecord& frame);
  // The last `count` frames (fewer when fewer were drawn), oldest first.
  std::vector<FrameRecord> Last(int count) const;
  std::int64_t frames() const { return total_; }
  // Steady-clock seconds at the end of the first frame's swap; 0 until one was drawn.
  double firstFrameSeconds() const { return first_; }

  // The value below which `fraction` of the values lie (nearest rank); 0 for none.
  static float Percentile(std::vector<float> values, double fraction);

 private:
  std::vector<FrameRecord> ring_;
  std::int64_t total_ = 0;
  double first_ = 0.0;
};

}  // namespace wh
