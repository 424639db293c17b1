#pragma once
#include <memory>
#include <vector>

#include "engine/system/BigInteger.h"

namespace Kestovar {

class BarracksUnitData;

// The army's refill: the units missing from the village army are bought one per open barracks in
// turn, from barracks 1, each at its barracks' top unit price, until the army is full or the money
// no longer covers the next one. The battle information popups and the result popup share it.
class ArmyRefill {
 public:
  ArmyRefill() = delete;

  // What one barracks would sell: its top researched unit and that unit's price. Empty (no unit) for a
  // closed barracks or one with nothing researched.
  struct Entry {
    std::shared_ptr<BarracksUnitData> unit;
    engine::BigInteger price{0};
  };
  // The purchases of one refill, in buying order (positions in the entries), and their sum.
  struct Plan {
    std::vector<int> picks;
    engine::BigInteger total{0};
  };

  // Entry i stands for barracks i + 1, for the first count barracks.
  static std::vector<Entry> Entries(int count);
  // need places filled from the entries in turn, starting with the first; the walk stops at the first
  // unit whose price no longer fits into money, and when no entry has a unit at all.
  static Plan Walk(int need, const std::vector<Entry>& entries, const engine::BigInteger& money);
  // Pays for one unit of the entry and adds it to the army; with walker, the running village sends
  // the unit's walker from its barracks. False when the entry has no unit or there is no player.
  static bool Buy(const Entry& entry, bool walker);
  // Buys what the walk plans for the army's free places and the player's money now. Returns the
  // number of units bought.
  static int BuyAll(const std::vector<Entry>& entries, bool walker);
  // The player's money, 0 without a player.
  static engine::BigInteger Money();
};

}  // namespace Kestovar
