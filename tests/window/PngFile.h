/*
 * Decodes a PNG into tightly packed RGBA bytes, top row first. One pass over the chunks checks
 * their CRCs, takes the size from IHDR and joins the IDAT data. The joined stream is then
 * inflated, and the row filters are undone from the top down, because a row may be coded against
 * the one above it. A caller should use the image after a true result, since a failed read can
 * leave its size already set.
 */
#pragma once
// Reads back the PNG files the window writes (8-bit RGBA, any of the five row filters).
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace windowtest {

struct PngImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* At(int x, int y) const {
    return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  }
};

inline std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         b[at + 3];
}

// False when the file is not a well-formed RGBA PNG (bad signature, chunk CRC or data).
inline bool ReadPng(const std::string& path, PngImage& out) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 8 || !std::equal(sig, sig + 8, b.begin())) return false;
  std::vector<std::uint8_t> packed;
  bool ended = false;
  // A chunk takes 12 bytes besides its data: length, type and CRC, 4 each.
  for (std::size_t at = 8; at + 12 <= b.size() && !ended;) {
    std::uint32_t len = ReadU32(b, at);
    if (at + 12 + len > b.size()) return false;
    std::string type(b.begin() + static_cast<long>(at) + 4, b.begin() + static_cast<long>(at) + 8);
    // The CRC covers the type and the data but not the length, hence len + 4.
    uLong crc = crc32(0L, b.data() + at + 4, len + 4);
    if (crc != ReadU32(b, at + 8 + len)) return false;
    const std::uint8_t* data = b.data() + at + 8;
    if (type == "IHDR") {
      out.width = static_cast<int>(ReadU32(b, at + 8));
      out.height = static_cast<int>(ReadU32(b, at + 12));
      if (data[8] != 8 || data[9] != 6 || data[12] != 0) return false;
    } else if (type == "IDAT") {
      // IDAT chunks are pieces of one zlib stream, so they are joined before inflating.
      packed.insert(packed.end(), data, data + len);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + len;
  }
  if (!ended || out.width <= 0 || out.height <= 0) return false;
  const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
  // Each row carries one filter byte in front: 16 x 16 pixels give (64 + 1) * 16 = 1040 bytes.
  std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(out.height));
  uLongf rawSize = raw.size();
  if (uncompress(raw.data(), &rawSize, packed.data(), packed.size()) != Z_OK || rawSize != raw.size())
    return false;
  out.rgba.assign(stride * static_cast<std::size_t>(out.height), 0);
  for (int y = 0; y < out.height; ++y) {
    std::uint8_t filter = raw[static_cast<std::size_t>(y) * (stride + 1)];
    const std::uint8_t* src = raw.data() + static_cast<std::size_t>(y) * (stride + 1) + 1;
    std::uint8_t* row = out.rgba.data() + static_cast<std::size_t>(y) * stride;
    const std::uint8_t* up = y > 0 ? row - stride : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      // Neighbours are decoded bytes of the same channel, 4 back; outside the picture they count
      // as 0.
      int a = i >= 4 ? row[i - 4] : 0, u = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
      int v = src[i];
      switch (filter) {
        case 0: break;
        case 1: v += a; break;
        case 2: v += u; break;
        case 3: v += (a + u) / 2; break;
        case 4: {
          // With a = 10, u = 20, c = 12, p is 18 and the distances are 8, 2 and 6, so u is taken.
          int p = a + u - c, pa = std::abs(p - a), pb = std::abs(p - u), pc = std::abs(p - c);
          v += (pa <= pb && pa <= pc) ? a : (pb <= pc ? u : c);
          break;
        }
        default: return false;
      }
      // The sum wraps modulo 256: 300 becomes 44.
      row[i] = static_cast<std::uint8_t>(v);
    }
  }
  return true;
}

}  // namespace windowtest
