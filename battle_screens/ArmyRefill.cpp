/*
 * Refilling runs in three steps: Entries takes a snapshot of units and prices, Walk plans
 * purchases on that snapshot without touching the player's data, and Buy carries out one purchase.
 * BuyAll joins the last two and takes the snapshot from its caller, so the prices paid are those
 * of the snapshot.
 */
#include "battle_screens/ArmyRefill.h"

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/BarracksData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksUnit.h"
#include "village/InGameBeggar.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace Kestovar {

namespace {
constexpr int kCurrency = static_cast<int>(Config::RewardType::Currency);
constexpr int kMoney = static_cast<int>(Config::CurrencyID::Money);
}  // namespace

std::vector<ArmyRefill::Entry> ArmyRefill::Entries(int count) {
  // The list keeps its full length even when barracks are closed, so a position still maps to its
  // barracks; a negative count gives an empty list.
  std::vector<Entry> entries(count > 0 ? static_cast<size_t>(count) : 0);
  ::StageData* stage = PlayerContext::Stage();
  if (!stage) return entries;
  for (int i = 0; i < count; ++i) {
    auto barracks = stage->GetBarracks(i + 1);
    if (!barracks || !barracks->IsOpend) continue;
    Entry& entry = entries[static_cast<size_t>(i)];
    entry.unit = ProjectUtility::GetUnitDataByIndex(i + 1);
    if (entry.unit) entry.price = ProjectUtility::GetUnitPrice(entry.unit.get(), entry.unit->barracks_idx());
  }
  return entries;
}

ArmyRefill::Plan ArmyRefill::Walk(int need, const std::vector<Entry>& entries,
                                  const engine::BigInteger& money) {
  Plan plan;
  const int n = static_cast<int>(entries.size());
  int p = 0;
  while (need > 0) {
    // The next entry with a unit from p on, wrapping; none at all ends the walk.
    int found = -1;
    for (int k = 0; k < n; ++k) {
      // After a pick from the last entry p equals n, and the modulo brings the search back to 0.
      // With no entries the loop body does not run, so n is never a zero divisor.
      const int at = (p + k) % n;
      if (entries[static_cast<size_t>(at)].unit) {
        found = at;
        break;
      }
    }
    if (found == -1) break;
    const engine::BigInteger& price = entries[static_cast<size_t>(found)].price;
    // The walk ends here even if a later entry would be cheaper. With units at 0 and 2 priced 10
    // and 30, need 5 and money 60, the picks are 0, 2, 0 for 50, as the next 30 would make 80. A
    // sum equal to the money still fits.
    if (plan.total + price > money) break;
    plan.total = plan.total + price;
    plan.picks.push_back(found);
    --need;
    p = found + 1;
  }
  return plan;
}

engine::BigInteger ArmyRefill::Money() {
  IUserDataMode* mode = PlayerContext::Mode();
  return mode ? mode->Money().Value() : engine::BigInteger(0);
}

// The price is not compared with the money here; BuyAll does that before each call.
bool ArmyRefill::Buy(const Entry& entry, bool walker) {
  UserDataSystem* user = PlayerContext::UserData();
  ::StageData* stage = PlayerContext::Stage();
  if (!entry.unit || !user || !stage) return false;
  const int idx = entry.unit->idx();
  const int barracks = entry.unit->barracks_idx();
  // The payment comes first; the army records the unit whether or not a village is loaded.
  user->SetReward(kCurrency, kMoney, -entry.price);
  const bool ground = stage->AddUnit(idx, barracks, true);
  GameRoot* root = GameRoot::Instance();
  InGameTycoon* village = walker && root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
  if (village)
    village->CreateProduct(
        idx, barracks,
        [ground](InGameBeggar* beggar) {
          if (beggar) beggar->IsGroundUnit(ground);
        },
        false);
  return true;
}

int ArmyRefill::BuyAll(const std::vector<Entry>& entries, bool walker) {
  ::StageData* stage = PlayerContext::Stage();
  if (!stage) return 0;
  const Plan plan = Walk(stage->GetUnitEnoughCount(), entries, Money());
  int bought = 0;
  for (int pick : plan.picks) {
    const Entry& entry = entries[static_cast<size_t>(pick)];
    // The money is read again for each pick, since the plan was made against the amount held at
    // the start.
    if (entry.price > Money()) break;
    if (Buy(entry, walker)) ++bought;
  }
  return bought;
}

}  // namespace Kestovar
