/*
 * Serves stage screens in two ways. BattleRewards turns a stage row's reward columns into a list
 * of triples, which Show then spreads over a screen's slots. StageEntryPower supplies the power
 * figures and their text, fills the monster rows while adding up their power, opens the popup for
 * a hero slot and judges whether the player's power falls short of the monsters'.
 */
#include "battle_screens/BattleRewards.h"

#include <algorithm>
#include <string>

#include "battle_screens/ItemBattleCharacterHero.h"
#include "battle_screens/ItemBattleCharacterMonster.h"
#include "core/Config.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "data/tables/generated/BattleStageData.h"
#include "data/tables/generated/SubjugationStageData.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "heroes_shop/PopupHeroChoice.h"
#include "heroes_shop/PopupHeroList.h"
#include "ui/UISystem.h"
#include "ui/popups/ItemReward.h"

namespace Kestovar {
namespace {

std::vector<RewardTriple> Read(const std::vector<int32_t>& types, const std::vector<int32_t>& idxs,
                               const std::vector<int32_t>& values, const char* table) {
  // The shortest column sets the count: three types, three indexes and two values give two
  // rewards, and the warning names the table to correct.
  const size_t n = std::min({types.size(), idxs.size(), values.size()});
  if (types.size() != n || idxs.size() != n || values.size() != n)
    KvLog::LogWarning(
        engine::Format("{0}: clear rewards of {1} types, {2} indexes and {3} values; {4} are read", table,
                       types.size(), idxs.size(), values.size(), n));
  std::vector<RewardTriple> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out.push_back({types[i], idxs[i], engine::BigInteger(values[i])});
  return out;
}

}  // namespace

std::vector<RewardTriple> BattleRewards::Of(const BattleStageData* row, bool firstTry) {
  if (!row) return {};
  std::vector<RewardTriple> out =
      Read(row->clear_reward_type(), row->clear_reward_idx(), row->clear_reward_value(), "BattleStage");
  if (firstTry)
    for (auto& r : out)
      if (r.type == 1 && r.idx == 1) r.value = ::ProjectUtility::GetStageMoneyReward();
  return out;
}

std::vector<RewardTriple> BattleRewards::Of(const SubjugationStageData* row) {
  if (!row) return {};
  return Read(row->clear_reward_type(), row->clear_reward_idx(), row->clear_reward_value(),
              "SubjugationStage");
}

void BattleRewards::Show(const std::vector<RewardTriple>& rewards,
                         const std::vector<engine::Ref<ItemReward>>& slots) {
  for (size_t i = 0; i < slots.size(); ++i) {
    ItemReward* slot = slots[i].get();
    // A missing slot still uses up its position, so the reward at that index is not moved to the
    // next slot.
    if (!slot) continue;
    slot->gameObject().SetActive(i < rewards.size());
    if (i < rewards.size()) slot->Set(rewards[i].type, rewards[i].idx, rewards[i].value, false, false);
  }
}

std::string StageEntryPower::Text(int playerSp, int heroSp) {
  std::string text = std::to_string(playerSp);
  // The hero share is shown beside the player's power, not added to it: 1200 and 300 give "1200"
  // followed by the gain text for "(+300)".
  if (heroSp > 0) text += GainText(engine::Format("(+{0})", heroSp));
  return text;
}

int StageEntryPower::HeroShare(const engine::rx::ReactiveCollection<int>& slots) {
  int sum = 0;
  for (int hero : slots)
    if (hero != -1) sum += ::ProjectUtility::GetHeroSp(hero, true);
  return sum;
}

int StageEntryPower::ShowMonsters(const std::vector<int32_t>& monsters, const std::vector<int32_t>& counts,
                                  engine::GameObject* first, engine::Transform* parent,
                                  std::vector<engine::Ref<ItemBattleCharacterMonster>>& rows, size_t most) {
  const size_t n = std::min({monsters.size(), counts.size(), most});
  // Only the shortfall is cloned, and rows are kept for later calls: going from two rows to five
  // monsters adds three, and a following stage with three monsters hides the last two.
  while (first && rows.size() < n) {
    engine::Ref<engine::GameObject> clone = engine::Instantiate(*first, parent);
    auto* row = clone ? clone->GetComponent<ItemBattleCharacterMonster>() : nullptr;
    // Leaving the loop is needed here, because rows would not grow and the condition would stay
    // true.
    if (!row) break;
    rows.emplace_back(row);
  }
  int sum = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    ItemBattleCharacterMonster* row = rows[i].get();
    if (!row) continue;
    row->gameObject().SetActive(i < n);
    if (i >= n) continue;
    row->InitMonster(monsters[i], counts[i]);
    // The power is read after InitMonster has given the row its monster and count, and hidden rows
    // add nothing to the sum.
    sum += row->Sp();
  }
  return sum;
}

// An empty slot (-1) opens the hero list and a filled one the choice popup; changed is handed only
// to the latter.
void StageEntryPower::OpenHeroSlot(UISystem& ui, const engine::Ref<ItemBattleCharacterHero>& row, int slot,
                                   int hero, std::function<void()> changed) {
  // The callbacks hold their own copy of the Ref and test it, as the row may be gone by the time
  // they run.
  auto unmark = [row] {
    if (row) row->ShowSelectObj(false);
  };
  if (hero == -1) {
    ui.OpenUI<PopupHeroList>(
        [row, slot](PopupHeroList& list) {
          if (row) row->ShowSelectObj(true);
          list.Init(slot, false, false);
          list.SetAdsFlyOff();
        },
        unmark);
    return;
  }
  ui.OpenUI<PopupHeroChoice>(
      [row, slot, hero, changed = std::move(changed)](PopupHeroChoice& choice) {
        if (row) row->ShowSelectObj(true);
        choice.Init(slot, hero);
        choice.OnHeroChangeEvent = changed;
      },
      unmark);
}

bool StageEntryPower::FallsShort(int playerSp, int monsterSp, float warningValue) {
  // With monster power 1000 and a warning value of 0.1 the margin is 100, so 899 falls short and
  // 900 does not. Halves round to the even number: 2.5 gives a margin of 2.
  const int margin = engine::RoundHalfEvenToInt(warningValue * static_cast<float>(monsterSp));
  return playerSp < monsterSp - margin;
}

}  // namespace Kestovar
