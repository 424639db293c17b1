/*
 * Splits one column text into a projectile name and a hit name. The placeholder form takes
 * precedence and fills both; plain names are sorted by the words they contain.
 */
#include "data/tables/ProjectileSplit.h"

namespace Kestovar {

namespace {
// Needs a non-empty from, since the search advances by its length. Inserted text is not searched
// again.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  size_t start = 0;
  for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
    out.append(text.substr(start, at - start));
    out.append(to);
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}
}  // namespace

ProjectileSplit ProjectileSplit::Of(std::string_view text) {
  ProjectileSplit split;
  if (text.find("{0}") != std::string_view::npos) {
    split.projectile = ReplaceAll(text, "{0}", "Arrow");
    split.hit = ReplaceAll(text, "{0}", "Hit");
    return split;
  }
  // The two tests are independent: "Fx_ArrowHit" fills both names, and a text with neither word
  // leaves both empty.
  if (text.find("Hit") != std::string_view::npos) split.hit = std::string(text);
  if (text.find("Arrow") != std::string_view::npos) split.projectile = std::string(text);
  return split;
}

}  // namespace Kestovar
