/*
 * Fills composite format strings such as "{0,5:N0}" and formats single values. FormatList runs
 * Composite, which copies literal text, parses each placeholder and hands its argument to
 * TryFormatValue. Numbers become a Decimal there, by way of DecimalOf, and then go to General
 * without a spec, Standard for "N" and "P", or Custom for a digit pattern, so rounding to the
 * requested decimals works on decimal digits. The inner functions report failure by returning
 * false; the two public functions log a warning and choose a fallback, the raw format or the plain
 * text.
 */
#include "engine/system/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/platform/Debug.h"
#include "engine/system/BigInteger.h"
#include "engine/system/DateTime.h"
#include "engine/system/Strings.h"

namespace engine {

namespace {

// A number as its decimal digits: value = 0.d1d2d3... x 10^exp. No leading or trailing zeros in
// digits; empty digits is zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exp = 0;

  bool IsZero() const { return digits.empty(); }
  // Dropped leading zeros lower exp, trailing ones do not: "0012" with exp 4 becomes "12" with exp
  // 2, while "1200" with exp 4 becomes "12" and keeps exp 4.
  void Normalize() {
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    digits.erase(0, lead);
    exp -= static_cast<int>(lead);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) exp = 0;
  }
  // Digit at a power of ten (0 units, 1 tens, -1 tenths ...).
  char At(int power) const {
    // digits[0] stands at power exp - 1. For 1234.5 ("12345", exp 4), At(0) reads index 3, '4',
    // and At(-1) index 4, '5'. Powers outside the stored digits read as '0'.
    const int index = exp - 1 - power;
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)]
                                                                 : '0';
  }
  int IntegerDigits() const { return IsZero() ? 0 : std::max(exp, 0); }
  int FractionDigits() const { return IsZero() ? 0 : std::max(0, static_cast<int>(digits.size()) - exp); }
  void Scale(int powerOfTen) {
    if (!IsZero()) exp += powerOfTen;
  }
  // Keeps `decimals` digits after the point, rounding half away from zero.
  void Round(int decimals) {
    // keep is how many stored digits survive. 2.675 ("2675", exp 1) at two decimals keeps 3; the
    // next digit is 5, so "267" becomes "268".
    const int keep = exp + decimals;
    if (keep >= static_cast<int>(digits.size())) return;
    // The first digit lies at least two places past the last kept one, so it cannot round up: 0.04
    // at no decimals is 0.
    if (keep < 0) {
      digits.clear();
      exp = 0;
      return;
    }
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
        digits[static_cast<std::size_t>(i--)] = '0';
      // The carry ran through the kept digits: 9.995 at two decimals turns "999" into "000", then
      // "1000" with exp 2, which is 10. With keep 0 this also lets 0.6 become 1.
      if (i < 0) {
        digits.insert(digits.begin(), '1');
        ++exp;
      } else {
        ++digits[static_cast<std::size_t>(i)];
      }
    }
    Normalize();
  }
};

Decimal FromIntegerText(std::string_view text) {
  Decimal d;
  if (!text.empty() && text.front() == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  d.digits.assign(text);
  d.exp = static_cast<int>(d.digits.size());
  d.Normalize();
  return d;
}

// The value's digits at the type's precision (7 for float, 15 for double), which absorbs binary noise.
Decimal FromReal(double v, int significant) {
  Decimal d;
  d.negative = std::signbit(v);
  if (v == 0) {
    d.negative = false;
    return d;
  }
  char buf[64];
  // Prints one digit, a point and significant - 1 more; 1234.5 as a float gives 1.234500e+03. A
  // Decimal's point stands before the first digit, not after it, hence the + 1 on the exponent
  // below.
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
  const char* e = buf;
  while (*e && *e != 'e') {
    if (*e >= '0' && *e <= '9') d.digits += *e;
    ++e;
  }
  d.exp = (*e ? std::atoi(e + 1) : 0) + 1;
  d.Normalize();
  return d;
}

void AppendInteger(std::string& out, const Decimal& d, int minDigits, bool group) {
  const int n = std::max(d.IntegerDigits(), minDigits);
  for (int w = n - 1; w >= 0; --w) {
    out += d.At(w);
    if (group && w > 0 && w % 3 == 0) out += ',';
  }
}

void AppendFraction(std::string& out, const Decimal& d, int count) {
  for (int j = 1; j <= count; ++j) out += d.At(-j);
}

std::string General(Decimal d, int precision) {
  std::string out;
  if (d.IsZero()) return "0";
  if (d.negative) out += '-';
  const int x = d.exp - 1;  // exponent in scientific form
  // With precision 7, 1234567 (x = 6) is written out and 10000000 (x = 7) becomes "1E+07". On the
  // small side 0.00001 (x = -5) stays plain and 0.000001 becomes "1E-06".
  if (x >= precision || x < -5) {
    out += d.digits[0];
    if (d.digits.size() > 1) {
      out += '.';
      out.append(d.digits, 1);
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "E%c%02d", x < 0 ? '-' : '+', std::abs(x));
    out += buf;
    return out;
  }
  AppendInteger(out, d, 1, false);
  const int fraction = d.FractionDigits();
  if (fraction > 0) {
    out += '.';
    AppendFraction(out, d, fraction);
  }
  return out;
}

// "N" and "P": groups of three and a fixed count of decimals.
std::string Standard(Decimal d, bool percent, int decimals) {
  // Scaling comes before rounding so the decimals count in the percentage: 0.12345 at one decimal
  // gives "12.3%".
  if (percent) d.Scale(2);
  d.Round(decimals);
  std::string out;
  // Tested after rounding, so -0.001 at two decimals prints "0.00" without a minus.
  if (d.negative && !d.IsZero()) out += '-';
  AppendInteger(out, d, 1, true);
  if (decimals > 0) {
    out += '.';
    AppendFraction(out, d, decimals);
  }
  if (percent) out += '%';
  return out;
}

// Splits a custom pattern into its ";" sections, leaving quoted text and escapes alone.
bool SplitSections(std::string_view p, std::vector<std::string_view>& sections) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const char c = p[i];
    if (c == '\'' || c == '"') {
      const std::size_t close = p.find(c, i + 1);
      if (close == std::string_view::npos) return false;
      i = close;
    } else if (c == '\\') {
      if (++i >= p.size()) return false;
    } else if (c == ';') {
      sections.push_back(p.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(p.substr(start));
  return true;
}

struct Section {
  int intCount = 0, fracCount = 0, minInt = 0, minFrac = 0, percent = 0, scaleCommas = 0;
  bool group = false;
};

bool Analyze(std::string_view s, Section& a) {
  bool point = false;
  int firstZero = -1, commas = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    switch (c) {
      case '\'':
      case '"':
        i = s.find(c, i + 1);
        break;  // closed, SplitSections checked it
      case '\\':
        ++i;
        break;
      case '0':
      case '#':
        if (point) {
          ++a.fracCount;
          if (c == '0') a.minFrac = a.fracCount;
        } else {
          // A comma between digit placeholders turns on grouping. Commas after the last one
          // instead divide by a thousand each, so 1234567 with "0,," shows "1".
          if (commas > 0 && a.intCount > 0) a.group = true;
          commas = 0;
          if (c == '0' && firstZero < 0) firstZero = a.intCount;
          ++a.intCount;
        }
        break;
      case '.':
        if (!point && a.intCount > 0) a.scaleCommas = commas;
        point = true;
        break;
      case ',':
        if (!point) ++commas;
        break;
      case '%':
        ++a.percent;
        break;
      case '\xE2':  // the per-mille sign is not supported
        if (i + 2 < s.size() && s[i + 1] == '\x80' && s[i + 2] == '\xB0') return false;
        break;
      default:
        break;
    }
  }
  if (!point && a.intCount > 0) a.scaleCommas = commas;
  // Placeholders from the first '0' on are filled even with zeros: "#,##0" has intCount 4 and
  // firstZero 3, so at least 1 digit shows.
  a.minInt = firstZero < 0 ? 0 : a.intCount - firstZero;
  return true;
}

std::string Render(std::string_view s, const Section& a, const Decimal& d, bool sign) {
  std::string out;
  if (sign) out += '-';
  const int totalInt = std::max(d.IntegerDigits(), a.minInt);
  // Optional '#' places show only as far as the digits reach: with "0.0##", 1.5 shows "1.5" and 2
  // shows "2.0". Custom has already rounded d to fracCount.
  const int fracShown = std::min(a.fracCount, std::max(d.FractionDigits(), a.minFrac));
  auto emitWeight = [&](int w) {
    out += d.At(w);
    if (a.group && w > 0 && w % 3 == 0) out += ',';
  };
  bool point = false;
  int intSeen = 0, fracSeen = 0;
  bool leadingDone = false;
  auto emitLeading = [&] {  // digits wider than the placeholders go where the first one stands
    if (leadingDone) return;
    leadingDone = true;
    // With "00-00" and 12345 the extra '1' goes before the first placeholder, giving "123-45".
    for (int w = totalInt - 1; w >= a.intCount; --w) emitWeight(w);
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    switch (c) {
      case '\'':
      case '"': {
        const std::size_t close = s.find(c, i + 1);
        out.append(s.substr(i + 1, close - i - 1));
        i = close;
        break;
      }
      case '\\':
        out += s[++i];
        break;
      case '0':
      case '#':
        if (!point) {
          emitLeading();
          const int w = a.intCount - 1 - intSeen++;
          // Places above the number's own digits and the required ones stay blank, so 5 with
          // "#,##0" is "5" and no comma is written.
          if (w < totalInt) emitWeight(w);
        } else {
          ++fracSeen;
          if (fracSeen <= fracShown) out += d.At(-fracSeen);
        }
        break;
      case '.':
        if (!point) {
          emitLeading();
          if (fracShown > 0) out += '.';
        }
        point = true;
        break;
      case ',':
        break;
      // A '%' is copied here as text; its factor of 100 is already in d.
      default:
        out += c;
        break;
    }
  }
  emitLeading();
  return out;
}

bool Custom(const Decimal& value, std::string_view pattern, std::string& out) {
  std::vector<std::string_view> sections;
  if (!SplitSections(pattern, sections)) return false;
  std::vector<Section> info(sections.size());
  for (std::size_t k = 0; k < sections.size(); ++k)
    if (!Analyze(sections[k], info[k])) return false;

  // Sections mean positive, negative and zero in that order; an empty second or third one falls
  // back to the first.
  auto has = [&](std::size_t k) { return k < sections.size() && !sections[k].empty() && k < 3; };
  std::size_t pick = 0;
  if (value.IsZero() && has(2))
    pick = 2;
  else if (value.negative && !value.IsZero() && has(1))
    pick = 1;

  auto prepare = [&](std::size_t k) {
    Decimal d = value;
    // Each '%' adds two powers of ten and each scaling comma takes three off, before rounding.
    d.Scale(2 * info[k].percent - 3 * info[k].scaleCommas);
    d.Round(info[k].fracCount);
    return d;
  };
  Decimal d = prepare(pick);
  // A value that rounds to zero takes the zero section too: 0.4 with "0;-0;none" gives "none".
  if (d.IsZero() && !value.IsZero() && has(2)) {
    pick = 2;
    d = prepare(2);
  }
  // The negative section supplies its own marks, so -5 with "0;(0)" gives "(5)", and with "0"
  // alone "-5".
  const bool sign = pick == 0 && d.negative && !d.IsZero();
  out = Render(sections[pick], info[pick], d, sign);
  return true;
}

std::optional<Decimal> DecimalOf(const FormatArg& a) {
  switch (a.type()) {
    case FormatArg::Type::Int32:
    case FormatArg::Type::Int64:
      return FromIntegerText(std::to_string(a.asInt()));
    case FormatArg::Type::UInt64:
      return FromIntegerText(std::to_string(a.asUInt()));
    case FormatArg::Type::BigInteger:
      return FromIntegerText(a.asBigInteger().ToString());
    case FormatArg::Type::Float:
      return FromReal(a.asFloat(), 7);
    case FormatArg::Type::Double:
      return FromReal(a.asDouble(), 15);
    default:
      return std::nullopt;
  }
}

bool TryFormatValue(const FormatArg& a, std::string_view spec, std::string& out) {
  switch (a.type()) {
    case FormatArg::Type::String:
      out.assign(a.asString());
      return true;
    case FormatArg::Type::Bool:
      out = a.asBool() ? "True" : "False";
      return true;
    case FormatArg::Type::Char:
      out.assign(1, a.asChar());
      return true;
    case FormatArg::Type::DateTime:
      if (spec.size() == 1) return false;  // the one-letter standard date forms are not supported
      return a.asDateTime().TryFormat(spec, out);
    default:
      break;
  }
  if (a.type() == FormatArg::Type::Float || a.type() == FormatArg::Type::Double) {
    const double v = a.type() == FormatArg::Type::Float ? a.asFloat() : a.asDouble();
    if (std::isnan(v)) {
      out = "NaN";
      return true;
    }
    if (std::isinf(v)) {
      out = v > 0 ? "Infinity" : "-Infinity";
      return true;
    }
  }
  const Decimal d = *DecimalOf(a);
  if (spec.empty()) {
    if (a.type() == FormatArg::Type::Float) return out = General(d, 7), true;
    if (a.type() == FormatArg::Type::Double) return out = General(d, 15), true;
    out = General(d, 1 << 20);  // integers: every digit, never scientific
    return true;
  }
  const char letter = spec[0];
  const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
  // A letter followed by nothing but digits is a standard form. Only N and P, in either case and
  // with up to two digits, are accepted, "N" alone meaning two decimals; others such as "D2" fail
  // instead of being read as a custom pattern.
  bool standard = isLetter;
  for (std::size_t i = 1; standard && i < spec.size(); ++i) standard = spec[i] >= '0' && spec[i] <= '9';
  if (standard) {
    const char upper = static_cast<char>(letter & ~0x20);
    if ((upper != 'N' && upper != 'P') || spec.size() > 3) return false;
    const int decimals = spec.size() == 1 ? 2 : std::atoi(std::string(spec.substr(1)).c_str());
    out = Standard(d, upper == 'P', decimals);
    return true;
  }
  return Custom(d, spec, out);
}

bool Composite(std::string_view f, std::span<const FormatArg> args, std::string& out, const char*& why) {
  const std::size_t n = f.size();
  for (std::size_t i = 0; i < n;) {
    const char c = f[i];
    if (c == '}') {
      if (i + 1 < n && f[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      why = "a lone '}'";
      return false;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && f[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    ++i;
    auto digits = [&](int& value) {
      const std::size_t start = i;
      value = 0;
      while (i < n && f[i] >= '0' && f[i] <= '9') {
        // The value stops growing once it reaches a million, so a long run of digits cannot
        // overflow; the digits are still consumed and the result is refused.
        if (value < 1'000'000) value = value * 10 + (f[i] - '0');
        ++i;
      }
      return i > start && value < 1'000'000;
    };
    auto spaces = [&] {
      while (i < n && f[i] == ' ') ++i;
    };
    int index = 0;
    if (!digits(index)) {
      why = "an index that is not a number";
      return false;
    }
    spaces();
    int width = 0;
    bool left = false;
    if (i < n && f[i] == ',') {
      ++i;
      spaces();
      if (i < n && f[i] == '-') {
        left = true;
        ++i;
      }
      if (!digits(width)) {
        why = "a bad alignment";
        return false;
      }
      spaces();
    }
    std::string_view spec;
    if (i < n && f[i] == ':') {
      const std::size_t start = ++i;
      while (i < n && f[i] != '}' && f[i] != '{') ++i;
      spec = f.substr(start, i - start);
    }
    if (i >= n || f[i] != '}') {
      why = "an unclosed '{'";
      return false;
    }
    ++i;
    if (static_cast<std::size_t>(index) >= args.size()) {
      why = "a placeholder without an argument";
      return false;
    }
    std::string text;
    if (!TryFormatValue(args[static_cast<std::size_t>(index)], spec, text)) {
      why = "an unsupported spec";
      return false;
    }
    // Negative when the text is wider than the field, and the text is then written whole. A minus
    // in the alignment, as in "{0,-5}", puts the spaces after the text.
    const int pad = width - Utf16Length(text);
    if (pad > 0 && !left) out.append(static_cast<std::size_t>(pad), ' ');
    out += text;
    if (pad > 0 && left) out.append(static_cast<std::size_t>(pad), ' ');
  }
  return true;
}

}  // namespace

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  const char* why = "";
  if (Composite(format, args, out, why)) return out;
  Debug::LogWarning("Format: " + std::string(why) + " in \"" + std::string(format) +
                    "\"; text left as it is");
  return std::string(format);
}

std::string FormatValue(const FormatArg& value, std::string_view spec) {
  std::string out;
  if (TryFormatValue(value, spec, out)) return out;
  Debug::LogWarning("Format: unsupported spec \"" + std::string(spec) + "\"; plain text used");
  // An empty spec selects the plain form of the value.
  TryFormatValue(value, {}, out);
  return out;
}

}  // namespace engine
