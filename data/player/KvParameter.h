#pragma once
#include <cstdint>
#include <string>
#include <utility>

// One named value of an analytics event: an integer, a real or a text; the kinds not given
// are -1, -1 and the empty text.
class KvParameter {
 public:
  // How a sender passes the value on: a real above -1, else an integer of 0 or more, else the text.
  // So an integer or a real of -1 or below goes out as the empty text.
  enum class Kind { Real, Integer, Text };

  KvParameter(std::string key, int64_t value) : _key(std::move(key)), _value(value) {}
  KvParameter(std::string key, int value) : KvParameter(std::move(key), static_cast<int64_t>(value)) {}
  KvParameter(std::string key, std::string strvalue) : _key(std::move(key)), _strvalue(std::move(strvalue)) {}
  KvParameter(std::string key, double dvalue) : _key(std::move(key)), _dvalue(dvalue) {}

  Kind SentKind() const {
    if (_dvalue > -1) return Kind::Real;
    if (_value >= 0) return Kind::Integer;
    return Kind::Text;
  }

  std::string _key;
  int64_t _value = -1;
  double _dvalue = -1;
  std::string _strvalue;
};
