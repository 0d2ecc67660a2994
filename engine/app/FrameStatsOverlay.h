// The frame statistics in the window's top-left corner (--stats, or F3 to switch them on and
// off): the median and 95th percentile of the swap-to-swap times, the median CPU time, and the
// draw calls, triangles and shadow redraws, over the last 60 frames. The text is painted again four
// times a second, not every frame, so showing it costs next to nothing.
#pragma once
#include <memory>

#include "engine/app/FrameStats.h"
#include "engine/render/Renderer.h"

namespace wh {

class TextRaster;

class FrameStatsOverlay {
 public:
  explicit FrameStatsOverlay(Renderer& renderer);
  ~FrameStatsOverlay();

  // Draws over everything in the current viewport; call after the UI, before EndFrame.
  void Draw(const FrameStats& stats, const glm::ivec4& viewport);

 private:
  Renderer& renderer_;
  std::unique_ptr<TextRaster> raster_;
  TextureHandle texture_{};
  glm::ivec2 size_{0};
  double paintedAt_ = -1.0;  // steady-clock seconds of the frame the text was painted after
};

}  // namespace wh
