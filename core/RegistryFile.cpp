/*
 * Reads registry files, parses their colours and reports bad entries in one log format. Failures
 * are logged or returned, not thrown by this code, so a caller can continue with other entries.
 */
#include "core/RegistryFile.h"

#include <fstream>
#include <sstream>

#include "core/KvLog.h"

using Kestovar::RegistryFile;

std::optional<std::string> RegistryFile::ReadText(const std::string& path) {
  // Binary mode keeps the bytes as stored, without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    KvLog::LogError("content: cannot read the registry file " + path);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Catches a read that fails after the file opened; an empty file is no error and gives an empty
  // string.
  if (in.bad()) {
    KvLog::LogError("content: cannot read the registry file " + path);
    return std::nullopt;
  }
  return std::move(text).str();
}

// Accepts #RRGGBB or #RRGGBBAA in either letter case: #ff8000 gives bytes 255, 128, 0 and alpha
// 255. On failure color keeps its old value.
bool RegistryFile::ParseColor(std::string_view text, engine::Color& color) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  unsigned bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 1; i < text.size(); i += 2) {
    unsigned v = 0;
    for (std::size_t k = i; k < i + 2; ++k) {
      const char c = text[k];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= unsigned(c - '0');
      else if (c >= 'a' && c <= 'f')
        v |= unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        v |= unsigned(c - 'A' + 10);
      else
        return false;
    }
    // Positions 1, 3, 5 and 7 map to channels 0 to 3.
    bytes[(i - 1) / 2] = v;
  }
  color = engine::Color(bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f);
  return true;
}

void RegistryFile::Problem(std::string_view registry, std::string_view key, std::string_view field,
                           std::string_view what) {
  KvLog::LogError("content: " + std::string(registry) + "[" + std::string(key) + "]." + std::string(field) +
                  ": " + std::string(what));
}

void RegistryFile::Repeated(std::string_view registry, std::string_view key) {
  KvLog::LogWarning("content: " + std::string(registry) + "[" + std::string(key) +
                    "]: listed more than once; the first entry is kept");
}
