#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class BigInteger;
class DateTime;

// One argument of Format: a small tagged value. Strings, big integers and dates are held by reference,
// so an argument lives no longer than the call it is made for.
class FormatArg {
 public:
  enum class Type { Int32, Int64, UInt64, Float, Double, Bool, Char, String, BigInteger, DateTime };

  FormatArg() : type_(Type::String), i_(0) {}
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v) : i_(0) {
    if constexpr (std::is_signed_v<T>) {
      type_ = sizeof(T) <= 4 ? Type::Int32 : Type::Int64;
      i_ = static_cast<int64_t>(v);
    } else if constexpr (sizeof(T) <= 4) {
      type_ = Type::Int64;
      i_ = static_cast<int64_t>(v);
    } else {
      type_ = Type::UInt64;
      u_ = static_cast<uint64_t>(v);
    }
  }
  FormatArg(bool v) : type_(Type::Bool), b_(v) {}
  FormatArg(char v) : type_(Type::Char), c_(v) {}
  FormatArg(float v) : type_(Type::Float), f_(v) {}
  FormatArg(double v) : type_(Type::Double), d_(v) {}
  FormatArg(const char* v) : type_(Type::String), i_(0), s_(v ? v : "") {}
  FormatArg(std::string_view v) : type_(Type::String), i_(0), s_(v) {}
  FormatArg(const std::string& v) : type_(Type::String), i_(0), s_(v) {}
  FormatArg(const BigInteger& v) : type_(Type::BigInteger), big_(&v) {}
  FormatArg(const DateTime& v) : type_(Type::DateTime), date_(&v) {}

  Type type() const { return type_; }
  int64_t asInt() const { return i_; }
  uint64_t asUInt() const { return u_; }
  float asFloat() const { return f_; }
  double asDouble() const { return d_; }
  bool asBool() const { return b_; }
  char asChar() const { return c_; }
  std::string_view asString() const { return s_; }
  const BigInteger& asBigInteger() const { return *big_; }
  const DateTime& asDateTime() const { return *date_; }

 private:
  Type type_;
  union {
    int64_t i_;
    uint64_t u_;
    float f_;
    double d_;
    bool b_;
    char c_;
    const BigInteger* big_;
    const DateTime* date_;
  };
  std::string_view s_;
};

// Composite formatting: "{index[,alignment][:spec]}", "{{" and "}}" for braces, invariant culture.
// A malformed format (missing argument, unclosed brace, unsupported spec) logs a warning and comes back
// unchanged, so one bad text never breaks a screen.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
  const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
  return FormatList(format, list);
}

// One value, as "{0:spec}" would write it; an unsupported spec logs a warning and gives the plain text.
std::string FormatValue(const FormatArg& value, std::string_view spec);

}  // namespace engine
