#pragma once
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An exact signed integer of any size. The value is a Boost cpp_int living in the buffer below, so that
// this header does not pull Boost into everything that handles money and prices.
class BigInteger {
 public:
  BigInteger();
  template <std::integral T>
  requires(!std::same_as<T, bool>) BigInteger(T v) : BigInteger() {
    if constexpr (std::is_signed_v<T>)
      AssignSigned(static_cast<int64_t>(v));
    else
      AssignUnsigned(static_cast<uint64_t>(v));
  }
  BigInteger(const BigInteger&);
  BigInteger(BigInteger&&) noexcept;
  BigInteger& operator=(const BigInteger&);
  BigInteger& operator=(BigInteger&&) noexcept;
  ~BigInteger();

  static BigInteger FromDouble(double);  // truncates toward zero; NaN and infinities give 0 (warning)
  static BigInteger FromRoundedHalfEven(double);  // nearest whole number, ties to even
  // Reading a decimal text takes time that grows with the square of its length, so a text of more
  // digits than any number the game holds (a damaged or hostile file) is refused, not read.
  static constexpr std::size_t MaxParseDigits = 10000;
  static bool TryParse(std::string_view, BigInteger&);
  static BigInteger Parse(std::string_view);  // 0 on failure, with a warning

  std::string ToString() const;              // decimal, "-" when negative
  std::vector<uint8_t> ToByteArray() const;  // shortest little-endian two's complement
  static BigInteger FromByteArray(std::span<const uint8_t>);

  int32_t ToInt32Saturating() const;
  int64_t ToInt64Saturating() const;
  bool TryToInt32(int32_t&) const;
  bool TryToInt64(int64_t&) const;
  double ToDouble() const;
  int Sign() const;
  bool IsZero() const;
  BigInteger Abs() const;
  static BigInteger Pow(const BigInteger&, int exponent);  // a negative exponent gives 0 (warning)

  BigInteger operator-() const;
  BigInteger& operator+=(const BigInteger&);
  BigInteger& operator-=(const BigInteger&);
  BigInteger& operator*=(const BigInteger&);
  BigInteger& operator/=(const BigInteger&);  // truncates; by zero gives 0
  BigInteger& operator%=(const BigInteger&);  // sign of the dividend; by zero leaves the dividend
  BigInteger& operator++() { return *this += BigInteger(1); }
  BigInteger& operator--() { return *this -= BigInteger(1); }

  friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
  friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
  friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
  friend BigInteger operator/(BigInteger a, const BigInteger& b) { return a /= b; }
  friend BigInteger operator%(BigInteger a, const BigInteger& b) { return a %= b; }

  friend bool operator==(const BigInteger& a, const BigInteger& b) { return a.Compare(b) == 0; }
  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    return a.Compare(b) <=> 0;
  }
  template <std::integral T>
  requires(!std::same_as<T, bool>) friend bool operator==(const BigInteger& a, T b) {
    return a.CompareInt(b) == 0;
  }
  template <std::integral T>
  requires(!std::same_as<T, bool>) friend std::strong_ordering operator<=>(const BigInteger& a, T b) {
    return a.CompareInt(b) <=> 0;
  }

  static constexpr std::size_t kStorageSize = 32;
  static constexpr std::size_t kStorageAlign = 16;

 private:
  void AssignSigned(int64_t);
  void AssignUnsigned(uint64_t);
  int Compare(const BigInteger&) const;
  int CompareSigned(int64_t) const;
  int CompareUnsigned(uint64_t) const;
  template <class T>
  int CompareInt(T b) const {
    if constexpr (std::is_signed_v<T>)
      return CompareSigned(static_cast<int64_t>(b));
    else
      return CompareUnsigned(static_cast<uint64_t>(b));
  }

  alignas(kStorageAlign) std::byte storage_[kStorageSize];
};

}  // namespace engine
