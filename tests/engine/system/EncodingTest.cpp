/*
 * Pins Base64, SHA-256, lower-case hex and URL escaping to known texts, and checks the random byte
 * source by drawing from it repeatedly. Base64 is run in both directions, and then against
 * malformed input, which the decoder reports as an empty optional.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/system/Encoding.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(EncodingTest, Base64RoundTripsStandardVectors) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  // Lengths 0 to 6 cover each remainder modulo 3: one left-over byte ends in "==", two end in "=",
  // none needs no padding.
  const Case cases[] = {{"", ""},
                        {"f", "Zg=="},
                        {"fo", "Zm8="},
                        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="},
                        {"fooba", "Zm9vYmE="},
                        {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(engine::Base64Encode(engine::AsBytes(c.plain)), c.encoded);
    auto back = engine::Base64Decode(c.encoded);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(std::string(back->begin(), back->end()), c.plain);
  }
  // Includes the zero byte and the bytes above 0x7F, which code that treats the data as a C string
  // would lose.
  const Bytes all = [] {
    Bytes b;
    for (int i = 0; i < 256; ++i) b.push_back(static_cast<uint8_t>(i));
    return b;
  }();
  auto back = engine::Base64Decode(engine::Base64Encode(all));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, all);
  // The 16 bits split into the 6-bit groups 62, 63 and 60, so both symbols of the standard
  // alphabet appear.
  EXPECT_EQ(engine::Base64Encode(Bytes{0xFB, 0xFF}), "+/8=");
}

TEST(EncodingTest, Base64DecodingIsStrict) {
  // Covers missing, surplus and misplaced padding, data after the padding, whitespace, and the "-"
  // and "_" of the URL alphabet.
  for (const char* bad : {"Zg=", "Zg", "Z===", "=Zg=", "Zg==Zg==", "Zm9v\n", "Zm 9v", "Zm9-", "Zm_v",
                          "Z=g=", "Zm9vYg=A", "===="}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(engine::Base64Decode(bad).has_value());
  }
}

TEST(EncodingTest, Sha256AndHex) {
  EXPECT_EQ(engine::ToHexLower(engine::Sha256(engine::AsBytes(""))),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(engine::ToHexLower(engine::Sha256(engine::AsBytes("abc"))),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(engine::ToHexLower(Bytes{0x00, 0x0A, 0xFF}), "000aff");
}

TEST(EncodingTest, SecureRandomBytesFillsTheBuffer) {
  std::set<Bytes> seen;
  for (int i = 0; i < 4; ++i) {
    // Zeroed buffers that the call left untouched would be equal and collapse into a single set
    // entry.
    Bytes b(32, 0);
    ASSERT_TRUE(engine::SecureRandomBytes(b));
    seen.insert(b);
  }
  EXPECT_EQ(seen.size(), 4u);  // 256-bit draws do not repeat
  EXPECT_TRUE(engine::SecureRandomBytes({}));
}

TEST(EncodingTest, EscapeURL) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A space turns into "+", so a real plus has to become %2B to stay distinct. Text beyond ASCII
  // is escaped byte by byte.
  const Case cases[] = {
      {"abcXYZ019-_.~", "abcXYZ019-_.~"}, {"a b", "a+b"},     {"a+b&c=d/e?f", "a%2Bb%26c%3Dd%2Fe%3Ff"},
      {"\xEC\x95\x88", "%EC%95%88"},      {"100%", "100%25"}, {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(engine::EscapeURL(c.in), c.out);
  }
}

}  // namespace
