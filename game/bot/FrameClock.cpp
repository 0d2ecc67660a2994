#include "game/bot/FrameClock.h"

#include <algorithm>
#include <chrono>

LevelBot::Protocol FrameClock::Wrap(LevelBot::Protocol protocol) {
  return [this, protocol = std::move(protocol)](const LevelBot::Json& request) {
    const bool step = request.value("cmd", std::string()) == "step";
    const auto t0 = std::chrono::steady_clock::now();
    LevelBot::Json answer = protocol(request);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // A step of some seconds runs as many frames as the fixed delta fits, and a scene load runs
    // one of its own: the answers' frame counter says how many ran.
    const std::int64_t before = lastFrame_;
    if (answer.is_object() && answer.contains("frame") && answer["frame"].is_number_integer())
      lastFrame_ = answer["frame"].get<std::int64_t>();
    if (!step) return answer;
    const std::int64_t now = lastFrame_;
    const std::int64_t n = before >= 0 ? now - before : 0;
    if (n > 0) {
      frames_ += n;
      seconds_ += s;
      perFrameMs_.push_back(1000.0 * s / static_cast<double>(n));
    }
    return answer;
  };
}

void FrameClock::Reset() {
  perFrameMs_.clear();
  frames_ = 0;
  seconds_ = 0.0;
}

double FrameClock::MedianFrameMs() const {
  if (perFrameMs_.empty()) return 0.0;
  std::vector<double> v = perFrameMs_;
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}
