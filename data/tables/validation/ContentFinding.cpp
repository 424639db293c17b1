/*
 * Joins a finding into one log line, leaving out the marks around an empty key or column.
 */
#include "data/tables/validation/ContentFinding.h"

namespace Kestovar {

std::string ContentFinding::Text() const {
  std::string text = "content: " + table;
  if (!key.empty()) text += "[" + key + "]";
  if (!column.empty()) text += "." + column;
  return text + ": " + message;
}

}  // namespace Kestovar
