#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Kestovar::Data {
struct UserData;
}

namespace Kestovar {

// One whole save buffer that has passed the FlatBuffers verifier, with its root table. The generated
// accessors do no bounds checks, so nothing reads a save buffer that has not come through here.
class UserDataBuffer {
 public:
  // Larger files are refused before they are verified; a real save is a few kilobytes.
  static constexpr std::size_t MaxBytes = 64u * 1024u * 1024u;
  // Nesting of tables in the format is 4 deep; anything far deeper is damage.
  static constexpr unsigned MaxDepth = 32;
  static constexpr unsigned MaxTables = 1'000'000;

  // The verified buffer, or none with the reason in `why`.
  static std::shared_ptr<const UserDataBuffer> FromBytes(std::vector<uint8_t> bytes,
                                                         std::string* why = nullptr);
  // Whether the bytes are a whole save buffer.
  static bool Verify(std::span<const uint8_t> bytes, std::string* why = nullptr);

  const Kestovar::Data::UserData& Root() const { return *root_; }
  std::span<const uint8_t> Bytes() const { return bytes_; }

 private:
  UserDataBuffer() = default;
  std::vector<uint8_t> bytes_;
  const Kestovar::Data::UserData* root_ = nullptr;
};

}  // namespace Kestovar
