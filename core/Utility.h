#pragma once
#include <array>
#include <string>

#include "engine/system/DateTime.h"
#include "engine/system/Vector2.h"
#include "engine/system/Vector3.h"

namespace engine {
class BigInteger;
class GameObject;
class Transform;
namespace ui {
class Button;
class Canvas;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

// Number and duration texts, show/hide helpers, screen-space conversions and Unix time.
class Utility {
 public:
  // Suffixes of thousands, millions, thousand millions and million millions; nothing bigger.
  static constexpr std::array<char, 4> NumberChar{'k', 'm', 'b', 't'};

  // Gold, runes, prices: 3 to 5 integer digits with one separator and one cut decimal ("1,234.5k").
  static std::string CalculateMoneyToString(const engine::BigInteger& _Long);
  // Combat power and stats: 1 to 3 integer digits and a decimal from millions on ("1.2m").
  static std::string CalculateStatToString(const engine::BigInteger& _Long);
  // Stage-map combat power: never a decimal; a single leading digit takes three more ("1234k").
  static std::string CalculateStageStatToString(const engine::BigInteger& _Long);

  // At most two units: "1d 1h", "1h 1m", "1m 5s", "60s".
  static std::string GetTimeStringFormattingShort(int seconds);
  // Every unit from minutes on, zeros shown: "0m 5s", "1d 0h 0m 0s".
  static std::string GetTimeStringFormattingLong(int seconds);
  // The seconds component alone.
  static std::string GetTimeStringFormattingBoost(int seconds);
  // The hours component alone.
  static std::string GetTimeHour(int seconds);

  // Touches the object only when its own active flag differs.
  static void SetActiveCheck(engine::GameObject* target, bool value);
  static void SetInterActiveCheck(engine::ui::Button* target, bool value);

  // The point of the canvas plane under worldPos as the main camera sees it.
  static engine::Vector3 worldToUISpace(engine::ui::Canvas* parentCanvas, engine::Vector3 worldPos);
  // The same point as a local point of parentT's rectangle.
  static engine::Vector2 worldToLocalUISpace(engine::Transform* parentT, engine::Vector3 worldPos);
  static bool IsPointerOverUIObject(engine::Vector2 touchPos);

  // Quadratic Bezier point; t is clamped to 0..1.
  static engine::Vector2 Bezier2D(float t, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c);

  static engine::DateTime ConvertFromUnixTimestamp(double timestamp, bool _local = false);
  // Whole seconds since 1970-01-01 UTC, rounded down.
  static double ConvertToUnixTimestamp(engine::DateTime date);
};

}  // namespace Kestovar
