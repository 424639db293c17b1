/*
 * Reads a buff's sprite name from its table row and switches to the event variant only when the
 * caller's lookup confirms that sprite exists.
 */
#include "data/tables/BuffExtention.h"

#include "data/tables/Buff.h"

namespace Kestovar {

std::string BuffExtention::GetBuffIcon(const Buff& tableData, int32_t buffIdx, bool mainGameType,
                                       const std::function<bool(const std::string&)>& hasDynamicSprite) {
  auto row = tableData.GetData(buffIdx);
  if (!row) return {};
  // An empty std::function throws when called, so a missing lookup falls through to the plain
  // icon.
  if (!mainGameType && hasDynamicSprite) {
    std::string eventIcon = row->buff_icon() + "2";
    if (hasDynamicSprite(eventIcon)) return eventIcon;
  }
  return row->buff_icon();
}

}  // namespace Kestovar
