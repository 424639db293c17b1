#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes 8-bit RGBA pixels (rows top to bottom) as a PNG file: screenshots of the window.
class PngWriter {
 public:
  // The encoded file; empty when the size does not match the pixels.
  static std::vector<std::uint8_t> Encode(int width, int height, const std::vector<std::uint8_t>& rgba);
  // False, with a warning in the log, when the pixels do not fit the size or the file cannot be written.
  static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace engine
