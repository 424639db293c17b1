/*
 * Holds a grid of colours in memory, row after row, plus one process-wide pointer to the active
 * texture. That pointer does not own its texture, so the destructor clears it if it points at the
 * dying one.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/platform/Debug.h"

namespace engine {

namespace {
RenderTexture* gActive = nullptr;
}

RenderTexture::RenderTexture(int width, int height, int depth)
    : width_(std::max(0, width)), height_(std::max(0, height)), depth_(depth) {
  if (width <= 0 || height <= 0)
    Debug::LogWarning("RenderTexture: size must be positive; the texture is empty");
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color::clear);
}

RenderTexture::~RenderTexture() {
  if (gActive == this) gActive = nullptr;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth) {
  return std::make_shared<RenderTexture>(width, height, depth);
}

void RenderTexture::ReleaseTemporary(std::shared_ptr<RenderTexture> texture) {
  // The by-value parameter holds one reference itself, so a count of 1 means the caller moved in
  // the last one.
  if (texture && gActive == texture.get() && texture.use_count() == 1) gActive = nullptr;
}

RenderTexture* RenderTexture::active() { return gActive; }
void RenderTexture::active(RenderTexture* texture) { gActive = texture; }

void RenderTexture::Fill(Color c) { std::fill(pixels_.begin(), pixels_.end(), c); }

Color RenderTexture::GetPixel(int x, int y) const {
  // Without this, clamp would get an upper bound of -1 below its lower bound of 0, which is
  // undefined.
  if (pixels_.empty()) return Color::clear;
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void RenderTexture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

}  // namespace engine
