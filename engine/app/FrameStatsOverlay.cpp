/*
 * Turns recent frame records into one small text texture and draws it as a single quad. Draw has
 * two halves: the first gathers the records, rasters the text and uploads it, but only when the
 * newest frame ended long enough after the one last painted; the second draws whatever texture
 * there is, on every call. The texture is made from the first non-empty image, updated in place
 * afterwards and destroyed with this object, so the renderer must outlive it.
 */
#include "engine/app/FrameStatsOverlay.h"

#include <cstdio>
#include <vector>

#include "engine/render/TextRaster.h"

namespace wh {

FrameStatsOverlay::FrameStatsOverlay(Renderer& renderer) : renderer_(renderer) {}

FrameStatsOverlay::~FrameStatsOverlay() {
  if (texture_) renderer_.Destroy(texture_);
}

void FrameStatsOverlay::Draw(const FrameStats& stats, const glm::ivec4& viewport) {
  constexpr double kRepaintSeconds = 0.25;
  const std::vector<FrameRecord> newest = stats.Last(1);
  // Time is read from the records, not from a clock, so without new frames nothing is painted
  // again.
  if (!newest.empty() && newest.back().endSeconds - paintedAt_ >= kRepaintSeconds) {
    paintedAt_ = newest.back().endSeconds;
    const std::vector<FrameRecord> last = stats.Last(60);
    std::vector<float> swap, cpu;
    int redraws = 0;
    for (const FrameRecord& f : last) {
      // The first frame's 0 is no real interval and would pull the median down.
      if (f.swapMs > 0.0f) swap.push_back(f.swapMs);
      cpu.push_back(f.cpuMs);
      redraws += f.shadowRedrawn ? 1 : 0;
    }
    const FrameRecord& now = last.back();
    char text[256];
    std::snprintf(text, sizeof text,
                  "frame %.1f ms  p95 %.1f\ncpu %.1f ms\n%d draws  %lld tris\nshadow %d/%zu",
                  FrameStats::Percentile(swap, 0.5), FrameStats::Percentile(swap, 0.95),
                  FrameStats::Percentile(cpu, 0.5), now.drawCalls, static_cast<long long>(now.triangles),
                  redraws, last.size());
    if (!raster_) raster_ = std::make_unique<TextRaster>();
    TextStyle style;
    style.fontSize = 14;
    style.colour = {1.0f, 1.0f, 0.85f, 1.0f};
    style.outlineWidth = 1.5f;
    const Image img = raster_->RasterText(style, text);
    if (!img.Empty()) {
      if (texture_)
        renderer_.UpdateTexture(texture_, img);
      else
        texture_ = renderer_.CreateTexture(img);
      size_ = {img.width, img.height};
    }
  }
  if (!texture_) return;
  // The canvas is the viewport in pixels, so the text is drawn one texel to a pixel.
  const float w = static_cast<float>(viewport.z), h = static_cast<float>(viewport.w);
  renderer_.BeginUI(w, h);
  // The origin is the canvas centre with y upwards: on a 540 x 960 viewport, text 80 high starts
  // at x = -264, y = 394, leaving 6 pixels at the left and top.
  const Rect r{-0.5f * w + 6.0f, 0.5f * h - 6.0f - static_cast<float>(size_.y), static_cast<float>(size_.x),
               static_cast<float>(size_.y)};
  renderer_.DrawQuad(r, texture_, kFullUv, glm::vec4(1.0f));
  renderer_.EndUI();
}

}  // namespace wh
