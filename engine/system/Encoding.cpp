/*
 * Turns bytes into text forms (Base64, lower-case hex, URL escapes) and back for Base64, and wraps
 * OpenSSL for SHA-256 and random bytes. The functions do not call each other and share just
 * constant tables. Failures show in different ways: Base64Decode gives nullopt, SecureRandomBytes
 * false, and Sha256 a digest of zeros; the last two also log a warning.
 */
#include "engine/system/Encoding.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/platform/Debug.h"

namespace engine {

namespace {
// Sextet is the inverse of this order, so the two must change together.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kHex[] = "0123456789abcdef";
constexpr char kHexUpper[] = "0123456789ABCDEF";

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

std::string Base64Encode(std::span<const uint8_t> in) {
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= in.size(); i += 3) {
    const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = in.size() - i;
  // One or two bytes are left over. The single byte 0x4D gives sextets 19 and 16 and then padding:
  // "TQ==".
  if (rest) {
    uint32_t v = uint32_t{in[i]} << 16;
    if (rest == 2) v |= uint32_t{in[i + 1]} << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view s) {
  // Empty text passes the length test and decodes to no bytes.
  if (s.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(s.size() / 4 * 3);
  for (std::size_t i = 0; i < s.size(); i += 4) {
    const bool last = i + 4 == s.size();
    int pad = 0;
    // Padding counts only in the final group, so '=' elsewhere reaches Sextet and fails the whole
    // decode. Two marks mean one output byte, one mark means two.
    if (last && s[i + 3] == '=') pad = s[i + 2] == '=' ? 2 : 1;
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = s[i + static_cast<std::size_t>(k)];
      int x;
      if (k >= 4 - pad) {
        x = 0;  // the padding itself, already checked to sit at the very end
      } else {
        x = Sextet(c);
        if (x < 0) return std::nullopt;  // includes "=" anywhere else
      }
      v = (v << 6) | static_cast<uint32_t>(x);
    }
    out.push_back(static_cast<uint8_t>(v >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(v >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(v));
  }
  return out;
}

std::array<uint8_t, 32> Sha256(std::span<const uint8_t> in) {
  std::array<uint8_t, 32> digest{};
  unsigned int len = 0;
  if (EVP_Digest(in.data(), in.size(), digest.data(), &len, EVP_sha256(), nullptr) != 1 || len != 32) {
    Debug::LogWarning("Sha256: the digest failed");
    digest.fill(0);
  }
  return digest;
}

std::string ToHexLower(std::span<const uint8_t> in) {
  std::string out;
  out.reserve(in.size() * 2);
  for (uint8_t b : in) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

bool SecureRandomBytes(std::span<uint8_t> out) {
  // Nothing to fill counts as success, without calling the generator.
  if (out.empty()) return true;
  if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
    Debug::LogWarning("SecureRandomBytes: the system generator is not available");
    return false;
  }
  return true;
}

std::string EscapeURL(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    // A plain char may be signed; without this, bytes from 0x80 up could be negative and index
    // outside kHexUpper. The byte 0xC3 becomes "%C3".
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHexUpper[c >> 4];
      out += kHexUpper[c & 15];
    }
  }
  return out;
}

}  // namespace engine
