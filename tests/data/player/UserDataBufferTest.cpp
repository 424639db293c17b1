/*
 * Checks that UserDataBuffer::FromBytes accepts a complete FlatBuffers save and turns away bytes
 * that do not form one. SmallSave builds the valid buffer, which the tests then read whole, cut
 * short or give a bad root offset. A refusal comes back as an empty result, with the reason in the
 * optional second argument.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/player/UserDataBuffer.h"
#include "data/player/UserData_generated.h"

using Kestovar::UserDataBuffer;

namespace {

using namespace Kestovar::Data;

// A small save buffer: money, options and one hero.
std::vector<uint8_t> SmallSave() {
  // FlatBuffers does not allow nesting, so strings, vectors and child tables are finished before
  // UserDataBuilder opens the root. The returned vector copies the bytes, because the builder
  // frees its memory when the function ends.
  flatbuffers::FlatBufferBuilder fbb;
  auto money = fbb.CreateString("1234");
  auto language = fbb.CreateString("ko");
  auto option = CreateOptionData(fbb, language, true, true, false);
  std::vector<int> tiers{0, 1, 2};
  auto hero = CreateHeroData(fbb, 10101, 4, 2, false, 0, 3, fbb.CreateVector(tiers));
  auto heroes = fbb.CreateVector(std::vector<flatbuffers::Offset<HeroData>>{hero});
  UserDataBuilder root(fbb);
  root.add_money(money);
  root.add_optiondata(option);
  root.add_herodatas(heroes);
  FinishUserDataBuffer(fbb, root.Finish());
  return {fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize()};
}

TEST(UserDataBufferTest, AcceptsAWholeBufferAndReadsItsRoot) {
  auto buffer = UserDataBuffer::FromBytes(SmallSave());
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->Root().money()->str(), "1234");
  ASSERT_EQ(buffer->Root().herodatas()->size(), 1u);
  EXPECT_EQ(buffer->Root().herodatas()->Get(0)->level(), 4);
}

TEST(UserDataBufferTest, RefusesShortEmptyAndRandomBytes) {
  std::vector<std::vector<uint8_t>> cases{
      {}, {1, 2, 3}, {8, 0, 0, 0, 0, 0, 0}, std::vector<uint8_t>(64, 0xff)};
  // A deterministic scramble that looks like nothing.
  std::vector<uint8_t> noise(500);
  // The seed must not be zero: shifts and xors of zero give zero, and the noise would become 500
  // zero bytes.
  uint32_t x = 2463534242u;
  for (auto& b : noise) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    b = static_cast<uint8_t>(x);
  }
  cases.push_back(noise);
  for (const auto& bytes : cases) {
    std::string why;
    EXPECT_FALSE(UserDataBuffer::FromBytes(bytes, &why)) << bytes.size() << " bytes";
    EXPECT_FALSE(why.empty());
  }
}

TEST(UserDataBufferTest, RefusesEveryTruncationOfARealBuffer) {
  const auto whole = SmallSave();
  for (std::size_t n = 0; n < whole.size(); ++n) {
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    // A prefix may still be a valid buffer only if every offset happens to stay inside it; the
    // verifier must never let one through that reads outside.
    auto buffer = UserDataBuffer::FromBytes(cut);
    if (buffer) {
      EXPECT_TRUE(buffer->Root().money());
    }
  }
  // Three bytes cannot even hold the four-byte root offset.
  EXPECT_FALSE(UserDataBuffer::FromBytes({whole.begin(), whole.begin() + 3}));
  EXPECT_FALSE(UserDataBuffer::FromBytes(
      {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)}));
}

TEST(UserDataBufferTest, RefusesAnOffsetThatLeavesTheBuffer) {
  auto bytes = SmallSave();
  // Point the root outside the buffer.
  const uint32_t far = static_cast<uint32_t>(bytes.size() + 100);
  // A FlatBuffer starts with the four-byte offset of its root table, so this one now points 100
  // bytes past the end.
  std::memcpy(bytes.data(), &far, 4);
  EXPECT_FALSE(UserDataBuffer::FromBytes(bytes));
}

}  // namespace
