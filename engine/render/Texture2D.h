#pragma once
#include <vector>

#include "engine/system/Color.h"
#include "engine/system/Rect.h"

namespace engine {

enum class TextureFormat { RGB24, RGBA32, ARGB32 };

// A texture in memory, read back from the active render texture by ReadPixels. Owned by whoever
// holds its shared pointer.
class Texture2D {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGB24, bool mipChain = false);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }

  // Copies `source` (pixels of RenderTexture::active(), origin lower left) to (destX, destY).
  // The parts outside either image are left out.
  void ReadPixels(Rect source, int destX, int destY);
  void Apply() {}
  // Coordinates are clamped into the texture; an empty texture reads clear.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);

 private:
  int width_, height_;
  TextureFormat format_;
  std::vector<Color> pixels_;
};

}  // namespace engine
