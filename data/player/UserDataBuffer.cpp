/*
 * Turns raw bytes into a shared, read-only save buffer. The size limits and the FlatBuffers
 * verifier come first, and the root table is looked up only in bytes that passed, so a caller gets
 * a usable buffer or null.
 */
#include "data/player/UserDataBuffer.h"

#include "data/player/UserData_generated.h"

using Kestovar::UserDataBuffer;

bool UserDataBuffer::Verify(std::span<const uint8_t> bytes, std::string* why) {
  auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  // The root offset alone takes four bytes; the smallest real table needs more.
  if (bytes.size() < 8) return fail("too short for a save buffer");
  if (bytes.size() > MaxBytes) return fail("larger than any save buffer");
  flatbuffers::Verifier verifier(bytes.data(), bytes.size(), MaxDepth, MaxTables);
  if (!Kestovar::Data::VerifyUserDataBuffer(verifier)) return fail("not a whole save buffer");
  return true;
}

std::shared_ptr<const UserDataBuffer> UserDataBuffer::FromBytes(std::vector<uint8_t> bytes,
                                                                std::string* why) {
  if (!Verify(bytes, why)) return nullptr;
  std::shared_ptr<UserDataBuffer> buffer(new UserDataBuffer());
  buffer->bytes_ = std::move(bytes);
  // The root points into the vector's storage, so it is taken after the move, from the bytes this
  // object owns.
  buffer->root_ = Kestovar::Data::GetUserData(buffer->bytes_.data());
  return buffer;
}
