/*
 * Holds pixels in memory row by row, which ReadPixels fills from the active render texture through
 * SetPixel. Reads clamp to the nearest edge, while writes outside are dropped.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Debug.h"
#include "engine/render/RenderTexture.h"

namespace engine {

Texture2D::Texture2D(int width, int height, TextureFormat format, bool)
    : width_(std::max(0, width)), height_(std::max(0, height)), format_(format) {
  if (width <= 0 || height <= 0) Debug::LogWarning("Texture2D: size must be positive; the texture is empty");
  // Sized from the clamped members, not the raw arguments: a negative size cast to size_t would
  // ask for a huge array.
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color::black);
}

Color Texture2D::GetPixel(int x, int y) const {
  if (pixels_.empty()) return Color::clear;
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
  RenderTexture* src = RenderTexture::active();
  if (src == nullptr) {
    Debug::LogWarning("Texture2D::ReadPixels: no active render texture");
    return;
  }
  // Floor, unlike a plain cast, sends a start of -0.5 to -1, a column the bounds test skips.
  const int sx = static_cast<int>(std::floor(source.xMin()));
  const int sy = static_cast<int>(std::floor(source.yMin()));
  const int w = static_cast<int>(std::floor(std::abs(source.width)));
  const int h = static_cast<int>(std::floor(std::abs(source.height)));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int fx = sx + x, fy = sy + y;
      // Skipped pixels leave the others in place: with sx = -2, source column 0 still lands at
      // destX + 2.
      if (fx < 0 || fy < 0 || fx >= src->width() || fy >= src->height()) continue;
      SetPixel(destX + x, destY + y, src->GetPixel(fx, fy));
    }
  }
}

}  // namespace engine
