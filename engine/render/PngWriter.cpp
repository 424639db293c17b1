/*
 * Turns RGBA pixels into a complete PNG in memory, then puts it on disk. Encode filters the rows,
 * compresses them with zlib and wraps the result in IHDR, IDAT and IEND chunks. Write calls Encode
 * first, takes an empty result as failure, and touches the disk only after that.
 */
#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/platform/Debug.h"

namespace engine {

namespace {

// PNG integers are big-endian, so the high byte goes first: 1080 (0x438) becomes 00 00 04 38.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data,
              std::size_t size) {
  PutU32(out, static_cast<std::uint32_t>(size));
  // Taken after the length is written, because the checksum covers the type and the data but not
  // the length field.
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size > 0) out.insert(out.end(), data, data + size);
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + start, static_cast<uInt>(out.size() - start));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> PngWriter::Encode(int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return {};
  // Every row starts with its filter byte; "Sub" suits flat UI colours well.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> raw;
  raw.reserve((stride + 1) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * stride;
    raw.push_back(1);
    // Each byte is stored as its difference, modulo 256, from the same channel one pixel to the
    // left: 10 after 12 becomes 254. The first pixel has no left neighbour and is stored
    // unchanged.
    for (std::size_t i = 0; i < stride; ++i)
      raw.push_back(static_cast<std::uint8_t>(row[i] - (i >= 4 ? row[i - 4] : 0)));
  }
  // This is the worst-case size; compress2 replaces it with the real length, which the resize
  // below then applies.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
  packed.resize(packedSize);

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutU32(header, static_cast<std::uint32_t>(width));
  PutU32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, standard filters, no interlace
  PutChunk(out, "IHDR", header.data(), header.size());
  PutChunk(out, "IDAT", packed.data(), packed.size());
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> png = Encode(width, height, rgba);
  if (png.empty()) {
    Debug::LogWarning("PNG not written to " + path + ": " + std::to_string(width) + "x" +
                      std::to_string(height) + " does not match " + std::to_string(rgba.size()) +
                      " bytes of pixels");
    return false;
  }
  // Written beside the target and renamed over it, so a failed write never leaves half a file.
  std::string temp = path + ".part";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) {
    Debug::LogWarning("PNG not written: cannot open " + temp);
    return false;
  }
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // The file is closed even after a short write, and the result counts because buffered bytes may
  // fail to reach the disk only now.
  ok = (std::fclose(f) == 0) && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    Debug::LogWarning("PNG not written: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace engine
