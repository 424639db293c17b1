/*
 * Turns big numbers and second counts into short texts, switches UI objects on and off, maps world
 * points onto a canvas and converts Unix time. Nothing here keeps state between calls. The three
 * number formatters work on the decimal text of a BigInteger: its length picks the suffix and the
 * surplus digits are cut, so values are truncated and not rounded. The money and stat formatters
 * pass their first cut digit to WithDigit, which decides whether a decimal shows. The canvas
 * conversions go through the main camera's screen point.
 */
#include "core/Utility.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Kestovar {

namespace {

// One separator before the last three digits. A leading minus sign is not a digit, so "-123"
// stays as it is rather than becoming "-,123".
std::string WithSeparator(const std::string& part) {
  const size_t digits = !part.empty() && part[0] == '-' ? part.size() - 1 : part.size();
  if (digits < 4) return part;
  return part.substr(0, part.size() - 3) + "," + part.substr(part.size() - 3);
}

std::string WithDigit(const std::string& integerPart, char digit, char suffix) {
  // A zero decimal is dropped with its point, so the stat text of 1000000 is "1m" and not "1.0m".
  if (digit == '0') return engine::Format("{0}{1}", integerPart, suffix);
  return engine::Format("{0}.{1}{2}", integerPart, digit, suffix);
}

}  // namespace

std::string Utility::CalculateMoneyToString(const engine::BigInteger& _Long) {
  const std::string s = _Long.ToString();
  const int n = static_cast<int>(s.size());
  if (n < 6) return s;
  // Each suffix covers three text lengths: "1234567" has n = 7, so k = 0 and four digits stay,
  // giving "1,234.5k". From 18 characters on, k is 4 or more, so the 't' defaults below stand and
  // the integer part grows instead.
  const int k = (n - 6) / 3;
  char suffix = 't';
  int integerLength = n - 12;
  if (k < 4) {
    suffix = NumberChar[k];
    integerLength = n - 3 * k - 3;
  }
  return WithDigit(WithSeparator(s.substr(0, integerLength)), s[integerLength], suffix);
}

std::string Utility::CalculateStatToString(const engine::BigInteger& _Long) {
  const std::string s = _Long.ToString();
  const int n = static_cast<int>(s.size());
  // For a positive number of two or more digits, m is the power of ten of the leading digit:
  // "1234567" gives m = 6, q = 2 and one integer digit, hence "1.2m".
  const int m = n == 1 ? 1 : n - 1;
  if (m < 4) return s;
  const int q = m / 3;
  if (q > 4) return WithDigit(s.substr(0, m - 11), s[m - 11], 't');
  const int integerLength = m % 3 + 1;
  const char suffix = NumberChar[q - 1];
  // Thousands show no decimal: "12345" becomes "12k".
  if (m < 6) return engine::Format("{0}{1}", s.substr(0, integerLength), suffix);
  return WithDigit(s.substr(0, integerLength), s[integerLength], suffix);
}

std::string Utility::CalculateStageStatToString(const engine::BigInteger& _Long) {
  const std::string s = _Long.ToString();
  const int n = static_cast<int>(s.size());
  const int m = n == 1 ? 1 : n - 1;
  if (m < 4) return s;
  const int q = m / 3;
  if (q > 4) return engine::Format("{0}{1}", s.substr(0, m - 11), 't');
  int integerLength = m % 3 + 1;
  char suffix = NumberChar[q - 1];
  // A lone leading digit takes the next three and steps down one suffix: "1234567" would start as
  // 1 with 'm' and becomes "1234k". With m at 6 or more, q is at least 2, so q - 2 stays a valid
  // index.
  if (m >= 6 && integerLength == 1) {
    integerLength += 3;
    suffix = NumberChar[q - 2];
  }
  return engine::Format("{0}{1}", s.substr(0, integerLength), suffix);
}

std::string Utility::GetTimeStringFormattingShort(int seconds) {
  const int d = seconds / 86400;
  const int h = seconds / 3600 % 24;
  const int m = seconds / 60 % 60;
  const int s = seconds % 60;
  std::string text;
  // A zero second unit is left out and smaller ones are dropped: 86700 gives "1d", although five
  // minutes remain.
  if (seconds >= 86400) {
    text = engine::Format("{0}d", d);
    if (h > 0) text += engine::Format(" {0}h", h);
  } else if (seconds >= 3600) {
    text = engine::Format("{0}h", h);
    if (m > 0) text += engine::Format(" {0}m", m);
  } else if (seconds > 60) {
    text = engine::Format("{0}m", m);
    if (s > 0) text += engine::Format(" {0}s", s);
  } else {
    text = engine::Format("{0}s", seconds);
  }
  return text;
}

std::string Utility::GetTimeStringFormattingLong(int seconds) {
  const int d = seconds / 86400;
  const int h = seconds / 3600 % 24;
  const int m = seconds / 60 % 60;
  const int s = seconds % 60;
  if (seconds < 3600) return engine::Format("{0}m {1}s", m, s);
  if (seconds < 86400) return engine::Format("{0}h {1}m {2}s", h, m, s);
  return engine::Format("{0}d {1}h {2}m {3}s", d, h, m, s);
}

std::string Utility::GetTimeStringFormattingBoost(int seconds) {
  // Whole minutes are dropped: 125 gives "5s".
  return engine::Format("{0}s", seconds % 60);
}

// Whole days are dropped: 90000 seconds are 25 hours and give "1h".
std::string Utility::GetTimeHour(int seconds) { return engine::Format("{0}h", seconds / 3600 % 24); }

void Utility::SetActiveCheck(engine::GameObject* target, bool value) {
  if (target && target->activeSelf() != value) target->SetActive(value);
}

void Utility::SetInterActiveCheck(engine::ui::Button* target, bool value) {
  if (target && target->interactable() != value) target->interactable(value);
}

engine::Vector3 Utility::worldToUISpace(engine::ui::Canvas* parentCanvas, engine::Vector3 worldPos) {
  if (!parentCanvas) return worldPos;
  auto* rect = dynamic_cast<engine::ui::RectTransform*>(&parentCanvas->transform());
  // Without a canvas or a RectTransform on it, the world position comes back unchanged.
  if (!rect) return worldPos;
  const engine::Vector2 screen =
      engine::ui::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), worldPos);
  engine::Vector2 local{};
  engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, nullptr, local);
  // The local point is relative to the canvas rectangle, so it has to be transformed back to give
  // a world position.
  return rect->TransformPoint(engine::Vector3{local.x, local.y, 0});
}

engine::Vector2 Utility::worldToLocalUISpace(engine::Transform* parentT, engine::Vector3 worldPos) {
  auto* rect = dynamic_cast<engine::ui::RectTransform*>(parentT);
  // A null parent or one without a rectangle gives the zero vector, not the input as in
  // worldToUISpace.
  if (!rect) return {};
  const engine::Vector2 screen =
      engine::ui::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), worldPos);
  engine::Vector2 local{};
  engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, nullptr, local);
  return local;
}

bool Utility::IsPointerOverUIObject(engine::Vector2 touchPos) {
  std::vector<engine::RaycastResult> results;
  // A current EventSystem must exist before this is called.
  engine::EventSystem::current()->RaycastAt(touchPos, results);
  return !results.empty();
}

engine::Vector2 Utility::Bezier2D(float t, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  // Interpolates along a-b and b-c, then between the two results: at t = 0.5, (0,0), (2,4), (4,0)
  // give p (1,2), q (3,2) and the point (2,2).
  const engine::Vector2 p = a + (b - a) * t;
  const engine::Vector2 q = b + (c - b) * t;
  return p + (q - p) * t;
}

engine::DateTime Utility::ConvertFromUnixTimestamp(double timestamp, bool _local) {
  const engine::DateTime utc = engine::DateTime::UnixEpoch.AddSeconds(timestamp);
  return _local ? utc.ToLocalTime() : utc;
}

double Utility::ConvertToUnixTimestamp(engine::DateTime date) {
  // Converting to UTC first lets local dates be measured from the UTC epoch. For times before
  // 1970, floor moves away from zero: -0.5 becomes -1.
  return std::floor((date.ToUniversalTime() - engine::DateTime::UnixEpoch).TotalSeconds());
}

}  // namespace Kestovar
