#pragma once
#include <memory>
#include <vector>

#include "engine/system/Color.h"

namespace engine {

// A render target. Headless, a camera's Render fills it with the camera's background colour.
class RenderTexture {
 public:
  RenderTexture(int width, int height, int depth = 24);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 24);
  static void ReleaseTemporary(std::shared_ptr<RenderTexture> texture);
  // What ReadPixels reads from; cleared when that texture goes away.
  static RenderTexture* active();
  static void active(RenderTexture* texture);

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }
  void Fill(Color c);
  Color GetPixel(int x, int y) const;  // clamped into the texture
  void SetPixel(int x, int y, Color c);

 private:
  int width_, height_, depth_;
  std::vector<Color> pixels_;
};

}  // namespace engine
