/*
 * Brings numbers read from a save into the range their user can handle and logs a warning when one
 * had to change. Bound and BoundTicks return the value to use, while Report just logs, leaving the
 * caller to drop or replace the value.
 */
#include "data/player/SavedNumbers.h"

#include <string>

#include "engine/platform/Debug.h"
#include "engine/system/DateTime.h"

namespace Kestovar {

namespace {

std::string Name(std::string_view record, std::string_view field) {
  return std::string(record) + ": " + std::string(field);
}

}  // namespace

int SavedNumbers::Bound(std::string_view record, std::string_view field, int value, int low,
                        std::optional<int> high) {
  // std::clamp needs its low end no higher than its top, so a table maximum below low is raised to
  // it: low 1 and high 0 give the range 1..1.
  const int top = high ? std::max(*high, low) : kMaxInt;
  const int bounded = std::clamp(value, low, top);
  if (bounded != value) {
    engine::Debug::LogWarning(Name(record, field) + " " + std::to_string(value) +
                              " read from the save lies outside " + std::to_string(low) + ".." +
                              std::to_string(top) + "; taken as " + std::to_string(bounded));
  }
  return bounded;
}

bool SavedNumbers::IsMoment(int64_t ticks) {
  return ticks >= 0 && ticks <= engine::DateTime::MaxTicks;
}

int64_t SavedNumbers::BoundTicks(std::string_view record, std::string_view field, int64_t ticks,
                                 std::optional<int64_t> none) {
  // Tested before the clamp, which would turn a \"not set\" -1 into 0, a real moment.
  if (none && ticks == *none) return ticks;
  const int64_t bounded = std::clamp<int64_t>(ticks, 0, engine::DateTime::MaxTicks);
  if (bounded != ticks) {
    engine::Debug::LogWarning(Name(record, field) + " " + std::to_string(ticks) +
                              " read from the save is no moment a date can hold; taken as " +
                              std::to_string(bounded));
  }
  return bounded;
}

void SavedNumbers::Report(std::string_view record, std::string_view field, int64_t value,
                          std::string_view taken) {
  // The number becomes text here so that both overloads log through one place.
  Report(record, field, std::to_string(value), taken);
}

void SavedNumbers::Report(std::string_view record, std::string_view field, std::string_view value,
                          std::string_view taken) {
  engine::Debug::LogWarning(Name(record, field) + " " + std::string(value) +
                            " read from the save lies outside the content; " + std::string(taken));
}

}  // namespace Kestovar
