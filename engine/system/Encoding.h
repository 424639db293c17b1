#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard alphabet, "=" padding, no line breaks. Decoding is strict: a wrong length, a character outside
// the alphabet or misplaced padding gives nullopt.
std::string Base64Encode(std::span<const uint8_t> bytes);
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

std::array<uint8_t, 32> Sha256(std::span<const uint8_t> bytes);
std::string ToHexLower(std::span<const uint8_t> bytes);
// Fills the bytes from the system's cryptographic generator; false (and a warning) when it cannot.
bool SecureRandomBytes(std::span<uint8_t> out);
// Percent-encodes every UTF-8 byte except letters, digits and "-_.~" as "%XX"; a space becomes "+".
std::string EscapeURL(std::string_view text);

// Views of text as bytes, for the functions above.
inline std::span<const uint8_t> AsBytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace engine
