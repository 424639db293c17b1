/*
 * Implements exact integers by building a Boost cpp_int inside the object's raw byte storage and
 * forwarding the arithmetic to it. The constructors create that cpp_int, V reaches it through the
 * bytes, and the destructor ends it, so every other member relies on it being alive. Doubles,
 * decimal text and two's complement bytes are converted on the way in and out. Bad input yields 0,
 * false or an unchanged value rather than an exception raised here.
 */
#include "engine/system/BigInteger.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <iterator>
#include <limits>
#include <new>

#include "engine/platform/Debug.h"

namespace engine {

namespace mp = boost::multiprecision;
using Int = mp::cpp_int;

// The header picks the storage size without seeing cpp_int, so a mismatch has to stop the build;
// otherwise placement new would write past storage_ or at a misaligned address.
static_assert(sizeof(Int) <= BigInteger::kStorageSize, "BigInteger storage too small for cpp_int");
static_assert(alignof(Int) <= BigInteger::kStorageAlign, "BigInteger storage under-aligned for cpp_int");

namespace {
// The Int was created by placement new in a byte array, so the cast pointer needs launder before
// it may be used. Valid only between construction and destruction of the owner.
Int& V(std::byte* p) {
  return *std::launder(reinterpret_cast<Int*>(p));
}
const Int& V(const std::byte* p) {
  return *std::launder(reinterpret_cast<const Int*>(p));
}

// A fixed ASCII set, independent of the locale; std::isspace would also be undefined for negative
// char values.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

#define VAL V(storage_)

BigInteger::BigInteger() {
  new (storage_) Int();
}
BigInteger::BigInteger(const BigInteger& o) {
  new (storage_) Int(V(o.storage_));
}
BigInteger::BigInteger(BigInteger&& o) noexcept {
  // The source keeps a constructed Int after the move, because its own destructor will still run
  // on it.
  new (storage_) Int(std::move(V(o.storage_)));
}
BigInteger& BigInteger::operator=(const BigInteger& o) {
  // Assigns to the living Int; a second placement new here would drop its heap memory without
  // freeing it.
  VAL = V(o.storage_);
  return *this;
}
BigInteger& BigInteger::operator=(BigInteger&& o) noexcept {
  VAL = std::move(V(o.storage_));
  return *this;
}
BigInteger::~BigInteger() {
  // A byte array destroys nothing by itself, so memory that a large value holds is released only
  // by this explicit call.
  VAL.~Int();
}

void BigInteger::AssignSigned(int64_t v) {
  VAL = v;
}
void BigInteger::AssignUnsigned(uint64_t v) {
  VAL = v;
}

BigInteger BigInteger::FromDouble(double d) {
  BigInteger r;
  if (!std::isfinite(d)) {
    Debug::LogWarning("BigInteger::FromDouble: not a finite number, using 0");
    return r;
  }
  d = std::trunc(d);
  if (std::fabs(d) < 9007199254740992.0) {  // 2^53: exact as a 64-bit integer
    r.AssignSigned(static_cast<int64_t>(d));
    return r;
  }
  int exp = 0;
  double frac = std::frexp(std::fabs(d), &exp);  // |d| = frac * 2^exp, frac in [0.5, 1)
  // Scaling by 2^53 turns the fraction into a whole number without loss, as a double has 53
  // significant bits. Here |d| is at least 2^53, so exp is at least 54 and the shift is positive:
  // 2^53 is 0.5 * 2^54, giving mantissa 2^52 shifted by 1.
  auto mantissa = static_cast<int64_t>(std::ldexp(frac, 53));
  Int& v = V(r.storage_);
  v = mantissa;
  v <<= (exp - 53);
  if (d < 0) v = -v;
  return r;
}

BigInteger BigInteger::FromRoundedHalfEven(double d) {
  if (!std::isfinite(d)) return FromDouble(d);
  // Ties go to even under the default rounding mode, which nearbyint follows: 2.5 gives 2 and 3.5
  // gives 4.
  return FromDouble(std::nearbyint(d));
}

// Accepts outer whitespace, one optional sign, then digits only; an empty text, a lone sign or a
// space after the sign fails. out is written only in the last step, so a failure leaves it as it
// was.
bool BigInteger::TryParse(std::string_view s, BigInteger& out) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  bool negative = false;
  if (b < e && (s[b] == '+' || s[b] == '-')) negative = s[b++] == '-';
  // Leading zeros count towards the limit, the sign and outer whitespace do not.
  if (b == e || e - b > MaxParseDigits) return false;
  for (std::size_t i = b; i < e; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  // Eighteen digits at a time fit a 64-bit chunk; cpp_int's own string reader would take a leading
  // zero for an octal prefix.
  Int v;
  static const uint64_t kPow10[] = {1ull,
                                    10ull,
                                    100ull,
                                    1000ull,
                                    10000ull,
                                    100000ull,
                                    1000000ull,
                                    10000000ull,
                                    100000000ull,
                                    1000000000ull,
                                    10000000000ull,
                                    100000000000ull,
                                    1000000000000ull,
                                    10000000000000ull,
                                    100000000000000ull,
                                    1000000000000000ull,
                                    10000000000000000ull,
                                    100000000000000000ull,
                                    1000000000000000000ull};
  std::size_t i = b;
  // The short chunk comes first so that every later one has 18 digits: 20 digits are read as 2,
  // then 18. A remainder of 0 must become 18, or the loop below would never advance.
  std::size_t first = (e - b) % 18;
  if (first == 0) first = 18;
  while (i < e) {
    std::size_t n = (i == b) ? first : 18;
    uint64_t chunk = 0;
    for (std::size_t k = 0; k < n; ++k) chunk = chunk * 10 + static_cast<uint64_t>(s[i + k] - '0');
    v *= kPow10[n];
    v += chunk;
    i += n;
  }
  if (negative) v = -v;
  V(out.storage_) = std::move(v);
  return true;
}

BigInteger BigInteger::Parse(std::string_view s) {
  BigInteger r;
  if (!TryParse(s, r)) {
    // Quotes at most 64 characters, so an overlong text does not fill the log.
    Debug::LogWarning("BigInteger::Parse: not an integer: \"" + std::string(s.substr(0, 64)) + "\", using 0");
    return BigInteger();
  }
  return r;
}

std::string BigInteger::ToString() const {
  return VAL.str();
}

std::vector<uint8_t> BigInteger::ToByteArray() const {
  const Int& v = VAL;
  std::vector<uint8_t> bytes;
  if (v.is_zero()) return {0x00};
  if (v.sign() > 0) {
    mp::export_bits(v, std::back_inserter(bytes), 8, false);
    // 128 exports as 80, which would read back as -128, so it becomes 80 00.
    if (bytes.back() & 0x80) bytes.push_back(0x00);  // keep the sign bit clear
    return bytes;
  }
  // Two's complement of -m is the complement of m - 1; export_bits only knows magnitudes.
  Int m = -v;
  --m;
  if (m.is_zero())
    bytes.push_back(0x00);
  else
    mp::export_bits(m, std::back_inserter(bytes), 8, false);
  // Traced: -1 has m = 0 and gives FF; -128 has m = 127 (7F) and gives 80; -129 has m = 128 (80)
  // and gives 7F, which needs the extra FF below.
  for (auto& b : bytes) b = static_cast<uint8_t>(~b);
  if (!(bytes.back() & 0x80)) bytes.push_back(0xFF);  // keep the sign bit set
  return bytes;
}

BigInteger BigInteger::FromByteArray(std::span<const uint8_t> bytes) {
  BigInteger r;
  if (bytes.empty()) return r;
  Int& v = V(r.storage_);
  mp::import_bits(v, bytes.begin(), bytes.end(), 8, false);
  // The bytes were read as unsigned, so a set top bit means the value is 2^(8n) too large: FF
  // reads as 255 and becomes 255 - 256 = -1.
  if (bytes.back() & 0x80) v -= Int(1) << (8 * bytes.size());
  return r;
}

int32_t BigInteger::ToInt32Saturating() const {
  // The 64-bit clamp keeps the sign, so 2^70 first becomes the int64 maximum and then the int32
  // maximum.
  int64_t w = ToInt64Saturating();
  if (w > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (w < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(w);
}

int64_t BigInteger::ToInt64Saturating() const {
  if (CompareSigned(std::numeric_limits<int64_t>::max()) > 0) return std::numeric_limits<int64_t>::max();
  if (CompareSigned(std::numeric_limits<int64_t>::min()) < 0) return std::numeric_limits<int64_t>::min();
  return VAL.convert_to<int64_t>();
}

bool BigInteger::TryToInt32(int32_t& out) const {
  // The range is checked before converting, and out stays untouched on failure.
  if (CompareSigned(std::numeric_limits<int32_t>::max()) > 0 ||
      CompareSigned(std::numeric_limits<int32_t>::min()) < 0)
    return false;
  out = static_cast<int32_t>(VAL.convert_to<int64_t>());
  return true;
}

bool BigInteger::TryToInt64(int64_t& out) const {
  if (CompareSigned(std::numeric_limits<int64_t>::max()) > 0 ||
      CompareSigned(std::numeric_limits<int64_t>::min()) < 0)
    return false;
  out = VAL.convert_to<int64_t>();
  return true;
}

double BigInteger::ToDouble() const {
  return VAL.convert_to<double>();
}
int BigInteger::Sign() const {
  return VAL.sign();
}
bool BigInteger::IsZero() const {
  return VAL.is_zero();
}

BigInteger BigInteger::Abs() const {
  BigInteger r(*this);
  if (r.Sign() < 0) V(r.storage_) = -V(r.storage_);
  return r;
}

BigInteger BigInteger::Pow(const BigInteger& base, int exponent) {
  BigInteger r;
  if (exponent < 0) {
    Debug::LogWarning("BigInteger::Pow: negative exponent, using 0");
    return r;
  }
  // The result is exact and has no size cap: its digits grow in proportion to the exponent.
  V(r.storage_) = mp::pow(V(base.storage_), static_cast<unsigned>(exponent));
  return r;
}

BigInteger BigInteger::operator-() const {
  BigInteger r(*this);
  V(r.storage_) = -V(r.storage_);
  return r;
}

BigInteger& BigInteger::operator+=(const BigInteger& o) {
  VAL += V(o.storage_);
  return *this;
}
BigInteger& BigInteger::operator-=(const BigInteger& o) {
  VAL -= V(o.storage_);
  return *this;
}
BigInteger& BigInteger::operator*=(const BigInteger& o) {
  VAL *= V(o.storage_);
  return *this;
}
BigInteger& BigInteger::operator/=(const BigInteger& o) {
  // cpp_int throws on division by zero, so the divisor is tested first. Otherwise the quotient
  // truncates: -7 / 2 is -3.
  if (o.IsZero())
    VAL = 0;
  else
    VAL /= V(o.storage_);
  return *this;
}
BigInteger& BigInteger::operator%=(const BigInteger& o) {
  // -7 % 2 is -1. Leaving the dividend for a zero divisor matches the quotient of 0 above, so a ==
  // (a / b) * b + a % b still holds.
  if (!o.IsZero()) VAL %= V(o.storage_);
  return *this;
}

int BigInteger::Compare(const BigInteger& o) const {
  // Only the sign of the result has meaning; the header's operators compare it with 0.
  return VAL.compare(V(o.storage_));
}
int BigInteger::CompareSigned(int64_t b) const {
  return VAL.compare(Int(b));
}
// Kept apart from the signed form because a uint64_t of 2^63 or more would turn negative if cast
// to int64_t.
int BigInteger::CompareUnsigned(uint64_t b) const {
  return VAL.compare(Int(b));
}

#undef VAL

}  // namespace engine
