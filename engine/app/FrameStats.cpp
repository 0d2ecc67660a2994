/*
 * A ring of the newest kKept frames in which the running total, taken modulo kKept, is also the
 * write position, so Last can step back from it without a separate head index.
 */
#include "engine/app/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace wh {

void FrameStats::Add(const FrameRecord& frame) {
  if (total_ == 0) first_ = frame.endSeconds;
  if (ring_.size() < static_cast<std::size_t>(kKept))
    ring_.push_back(frame);
  else
    ring_[static_cast<std::size_t>(total_ % kKept)] = frame;
  ++total_;
}

std::vector<FrameRecord> FrameStats::Last(int count) const {
  const std::int64_t n = std::min<std::int64_t>({std::max(count, 0), total_, kKept});
  std::vector<FrameRecord> out;
  out.reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = total_ - n; i < total_; ++i)
    out.push_back(ring_[static_cast<std::size_t>(i % kKept)]);
  return out;
}

float FrameStats::Percentile(std::vector<float> values, double fraction) {
  if (values.empty()) return 0.0f;
  std::sort(values.begin(), values.end());
  // Ranks count from 1: 0.5 of 5 values is 2.5, rounded up to rank 3, index 2. A fraction of 0
  // gives rank 0, raised to 1 so the unsigned subtraction cannot wrap.
  const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size()));
  const std::size_t i = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
  return values[std::min(i, values.size() - 1)];
}

}  // namespace wh
