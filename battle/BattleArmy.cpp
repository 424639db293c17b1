/*
 * Keeps each side's blocks of figures and the stat record of the block in play. SetBattle opens a
 * block with a new record and gives it to the floating bar; AddBattleTime then counts time towards
 * its attacks, and CheckDeath moves figures from the standing list to the fallen one as the
 * record's hit points drop. These steps share the record and the block position, so they do
 * nothing useful before SetBattle has run. The monster side finds its block by counting, the
 * player side by looking up the current unit.
 */
#include "battle/BattleArmy.h"

#include <algorithm>
#include <cmath>

#include "battle/UnitLayoutGroup.h"
#include "core/GameRoot.h"
#include "data/player/PlayerContext.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BattleMonster.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"

namespace {

// Offers the object back to the asset system first and destroys it only when that is refused. Null
// is accepted.
void ReleaseObject(engine::GameObject* object) {
  if (object && !engine::Assets::ReleaseInstance(object)) engine::Destroy(object);
}

}  // namespace

// ---- The record

void BattleArmyBase::BattleInfo::Set(int unitId, float hp, float attack, const Figures& obj, int) {
  // The figures are copied, so later removals from armyUnits do not reach this record.
  objList = obj;
  unitIdx = unitId;
  maxHp = hp;
  curHp = hp;
  atk = attack;
}

bool BattleArmyBase::BattleInfo::Damage(float attack) {
  // Held at 0, so a hit larger than what is left cannot give CheckDeath a negative share: 5 left
  // and a hit of 8 leaves 0 and returns true.
  curHp = std::max(0.0f, curHp - attack);
  return curHp <= 0;
}

// ---- One side

void BattleArmyBase::Start() {
  GameRoot* root = GameRoot::Instance();
  // Without a UI system no bar is loaded and battleUI stays empty; the code that uses the bar
  // checks for that.
  if (!root || !root->Find<Kestovar::UISystem>()) return;
  // The bar may finish loading after this army is gone, so the callback goes through a Ref and
  // checks it.
  engine::Ref<BattleArmyBase> self(this);
  root->UISystem().LoadFloatingUI<InGameBattleUI>(
      [self](InGameBattleUI& bar) {
        BattleArmyBase* army = self.get();
        if (!army) return;
        bar.Init(army->uiTrans.get());
        army->battleUI = &bar;
        bar.gameObject().SetActive(false);
      },
      false);
}

// Puts the side back to before its first block. It empties the deck and the figures, so the deck
// has to be set and the figures loaded after this call.
void BattleArmyBase::Init() {
  Clear();
  unitLoadCnt = 0;
  unitLoadAmount = 0;
  armyIdx = 0;
  attackTimer = 0;
  deckList.clear();
  ShowBar(false);
  for (const auto& l : unitLayout)
    if (UnitLayoutGroup* g = l.get()) g->gameObject().SetActive(false);
}

void BattleArmyBase::Clear() {
  // The routines that hide fallen figures hold references to what is released below, so they are
  // stopped first.
  StopAllCoroutines();
  // Fallen figures are only hidden, not given back, so both lists have to be released here.
  for (auto* lists : {&armyUnits, &deathArmyUnits}) {
    for (auto& figures : *lists) {
      for (const auto& f : figures)
        if (engine::Animator* a = f.get()) ReleaseObject(&a->gameObject());
      figures.clear();
    }
    lists->clear();
  }
  LastStatInfo.clear();
  statInfo.reset();
}

void BattleArmyBase::SetBattle() {
  // The finished record is kept and a new one made, not reset in place, because the bar and the
  // history share the old one by pointer.
  if (statInfo) LastStatInfo.push_back(statInfo);
  // One more list is enough here, since armyIdx moves up by one with each block.
  if (armyIdx >= static_cast<int>(deathArmyUnits.size())) deathArmyUnits.emplace_back();
  statInfo = std::make_shared<BattleInfo>();
}

// armyIdx counts the blocks begun, so with three blocks this turns true as soon as the third is in
// play: there is no further block to open.
bool BattleArmyBase::IsBattleOver() {
  return armyIdx >= static_cast<int>(armyUnits.size());
}

void BattleArmyBase::GrowDeathLists(int p) {
  // Grows with one spare list beyond the position asked for: position 3 with two lists present
  // gives five. It does not shrink.
  if (p >= static_cast<int>(deathArmyUnits.size())) deathArmyUnits.resize(static_cast<size_t>(p) + 2);
}

// Figures move from one list to the other as they fall, so the sum stays at the block's original
// size, which CheckDeath uses as its full count.
int BattleArmyBase::GetCurTotalUnitCnt() {
  const int p = CurrentBlock();
  if (p < 0) return 0;
  const size_t i = static_cast<size_t>(p);
  const size_t dead = i < deathArmyUnits.size() ? deathArmyUnits[i].size() : 0;
  const size_t standing = i < armyUnits.size() ? armyUnits[i].size() : 0;
  return static_cast<int>(dead + standing);
}

void BattleArmyBase::AddDeathArmy(engine::Animator* figure) {
  const int p = CurrentBlock();
  if (p < 0) return;
  if (p >= static_cast<int>(deathArmyUnits.size())) deathArmyUnits.resize(static_cast<size_t>(p) + 1);
  deathArmyUnits[static_cast<size_t>(p)].emplace_back(figure);
}

// Keeps the number standing in step with the share of hit points left. With 10 figures and 85 of
// 100 points the target is 8, so two fall; at 95 the target is 9 and nobody does.
void BattleArmyBase::CheckDeath() {
  const int p = CurrentBlock();
  if (p < 0 || p >= static_cast<int>(armyUnits.size()) || !statInfo) return;
  const int total = GetCurTotalUnitCnt();
  // A record without a maximum (the player block's) would divide 0 by 0: all stand while any hit
  // point is left, none once it is gone.
  int target;
  if (statInfo->maxHp <= 0)
    target = statInfo->curHp <= 0 ? 0 : total;
  else
    target = static_cast<int>(std::trunc(statInfo->curHp / statInfo->maxHp * static_cast<float>(total)));
  target = std::clamp(target, 0, total);
  Figures& standing = armyUnits[static_cast<size_t>(p)];
  const int n = static_cast<int>(standing.size());
  // A surplus of one is left standing; figures fall once there are at least two too many.
  if (n < target + 2) return;
  // Goes from the back so that erasing does not shift the positions still to visit. The Ref is
  // copied out first because the erase destroys the list's own.
  for (int i = n - 1; i >= target; --i) {
    engine::Ref<engine::Animator> figure = standing[static_cast<size_t>(i)];
    AddDeathArmy(figure.get());
    if (engine::Animator* a = figure.get()) a->SetTrigger("Death");
    StartCoroutine(ActiveOff(figure));
    standing.erase(standing.begin() + i);
  }
}

engine::Routine BattleArmyBase::ActiveOff(engine::Ref<engine::Animator> figure) {
  // Leaves two seconds for the death animation before hiding the figure, which may have been
  // released in the meantime.
  co_await engine::WaitForSeconds{2.0f};
  if (engine::Animator* a = figure.get()) a->gameObject().SetActive(false);
}

bool BattleArmyBase::AddBattleTime(float delta) {
  if (!statInfo) return false;
  attackTimer += delta;
  if (attackTimer < statInfo->atkDelay) return false;
  // Subtracts the delay instead of zeroing the timer, so the surplus counts towards the next
  // attack: a delay of 1 with 1.15 on the timer attacks and leaves 0.15. One call gives at most
  // one attack.
  attackTimer -= statInfo->atkDelay;
  PlayAnimation("Attack", statInfo->objList);
  return true;
}

void BattleArmyBase::PlayAnimation(const std::string& key, const Figures& figures) {
  for (const auto& f : figures)
    if (engine::Animator* a = f.get()) a->Play(key);
}

void BattleArmyBase::SetActive(bool value, const Figures& figures) {
  for (const auto& f : figures)
    if (engine::Animator* a = f.get()) a->gameObject().SetActive(value);
}

void BattleArmyBase::ShowLayouts(int shown) {
  for (size_t i = 0; i < unitLayout.size(); ++i)
    if (UnitLayoutGroup* g = unitLayout[i].get()) g->gameObject().SetActive(static_cast<int>(i) == shown);
}

void BattleArmyBase::ShowBar(bool show) {
  if (InGameBattleUI* bar = battleUI.get()) bar->gameObject().SetActive(show);
}

// ---- The monster side

void BattleArmyMonster::LoadChar(int idx) {
  auto monsters = Kestovar::PlayerContext::Table<Kestovar::BattleMonster>();
  // An index without a table row adds nothing. Otherwise an empty block and its deck entry are
  // added together, so that position i means the same monster in both lists, as SetBattle expects.
  if (!monsters || !monsters->GetData(idx)) return;
  armyUnits.emplace_back();
  deckList.push_back(idx);
}

void BattleArmyMonster::SetBattle() {
  BattleArmyBase::SetBattle();
  // Taken before armyIdx is raised at the end: during this method armyIdx is the block being
  // opened, afterwards the block in play is armyIdx - 1.
  const int block = armyIdx;
  for (size_t i = 0; i < deckList.size() && i < unitLayout.size(); ++i)
    if (UnitLayoutGroup* g = unitLayout[i].get()) g->gameObject().SetActive(static_cast<int>(i) == block);
  attackTimer = 0;
  for (size_t i = 0; i < deckList.size() && i < unitLayout.size(); ++i)
    if (UnitLayoutGroup* g = unitLayout[i].get()) g->UpdatePosition();
  const bool inDeck = block >= 0 && block < static_cast<int>(deckList.size());
  auto monsters = Kestovar::PlayerContext::Table<Kestovar::BattleMonster>();
  // Past the end of the deck there is no row, and the new record keeps its zeros.
  curMonsterTd = inDeck && monsters ? monsters->GetData(deckList[static_cast<size_t>(block)]) : nullptr;
  if (curMonsterTd) {
    const Figures figures =
        block < static_cast<int>(armyUnits.size()) ? armyUnits[static_cast<size_t>(block)] : Figures{};
    // The table holds thousandths: 25000 stands for 25 hit points.
    statInfo->Set(deckList[static_cast<size_t>(block)], static_cast<float>(curMonsterTd->hp()) * 0.001f,
                  static_cast<float>(curMonsterTd->atk()) * 0.001f, figures,
                  static_cast<int>(figures.size()));
  }
  ShowBar(true);
  if (InGameBattleUI* bar = battleUI.get()) bar->Set(statInfo, false);
  ++armyIdx;
}

// ---- The player side

int BattleArmyPlayer::CurrentBlock() const {
  // A unit without an entry gives -1, which callers treat as no block in play.
  auto it = unitRealIndexDict.find(CurrentUnitIdx);
  return it == unitRealIndexDict.end() ? -1 : it->second;
}

void BattleArmyPlayer::Clear() {
  BattleArmyBase::Clear();
  unitRealIndexDict.clear();
  // The heroes are kept apart from the blocks, so the base version has not released them.
  for (auto& [idx, hero] : dicHeros)
    if (engine::Animator* a = hero.get()) ReleaseObject(&a->gameObject());
  dicHeros.clear();
}

void BattleArmyPlayer::LayoutUpdate() {
  for (const auto& l : unitLayout)
    if (UnitLayoutGroup* g = l.get()) g->UpdatePosition();
}

// Does not go through the base version, because the block's position comes from CurrentUnitIdx and
// not from armyIdx, and the fallen lists have to be grown to fit it.
void BattleArmyPlayer::SetBattle() {
  if (statInfo) LastStatInfo.push_back(statInfo);
  const int p = CurrentBlock();
  if (p < 0) return;
  GrowDeathLists(p);
  LayoutUpdate();
  ShowLayouts(p);
  auto hero = dicHeros.find(CurrentUnitIdx);
  curHero = hero == dicHeros.end() ? engine::Ref<engine::Animator>() : hero->second;
  if (engine::Animator* a = curHero.get()) a->gameObject().SetActive(true);
  attackTimer = 0;
  statInfo = std::make_shared<BattleInfo>();
  ShowBar(true);
  if (InGameBattleUI* bar = battleUI.get()) bar->Set(statInfo, false);
  ++armyIdx;
}

// Positions come from a dictionary and can jump ahead, for example from 0 to 4, so this and the
// next two overrides grow the fallen lists before handing over to the base version.
int BattleArmyPlayer::GetCurTotalUnitCnt() {
  const int p = CurrentBlock();
  if (p >= 0) GrowDeathLists(p);
  return BattleArmyBase::GetCurTotalUnitCnt();
}

void BattleArmyPlayer::AddDeathArmy(engine::Animator* figure) {
  const int p = CurrentBlock();
  if (p >= 0) GrowDeathLists(p);
  BattleArmyBase::AddDeathArmy(figure);
}

void BattleArmyPlayer::CheckDeath() {
  const int p = CurrentBlock();
  if (p >= 0) GrowDeathLists(p);
  BattleArmyBase::CheckDeath();
}

bool BattleArmyPlayer::AddBattleTime(float delta) {
  const bool attacked = BattleArmyBase::AddBattleTime(delta);
  // The hero is not among the record's figures, so it is given the attack animation separately, on
  // the same beat.
  if (attacked) PlayAnimation("Attack", curHero.get());
  return attacked;
}

void BattleArmyPlayer::PlayAnimation(const std::string& key, engine::Animator* hero) {
  if (hero) hero->Play(key);
}

// ---- The bar

void InGameBattleUI::Set(std::shared_ptr<BattleArmyBase::BattleInfo> record, bool monster) {
  // Keeps a shared pointer to the army's own record, so UpdateHP later sees the damage done to it.
  stat = std::move(record);
  if (!stat) return;
  if (engine::ui::Slider* slider = hpSlider.get()) {
    slider->maxValue(stat->maxHp);
    slider->value(stat->curHp);
  }
  // A monster's attack is shown at 1.2 times the record's value, 50 as 60; the record itself is
  // not changed.
  const double atk = monster ? static_cast<double>(stat->atk) * 1.2 : static_cast<double>(stat->atk);
  if (engine::ui::Text* t = atkText.get()) t->text(engine::Format("{0}", engine::RoundHalfEvenToInt(atk)));
  if (engine::ui::Text* t = hpText.get())
    t->text(engine::Format("{0}", engine::RoundHalfEvenToInt(static_cast<double>(stat->curHp))));
}

// Follows damage only; the slider's maximum changes with the next Set.
void InGameBattleUI::UpdateHP() {
  if (!stat) return;
  if (engine::ui::Slider* slider = hpSlider.get()) slider->value(stat->curHp);
  if (engine::ui::Text* t = hpText.get()) t->text(engine::Format("{0}", stat->curHp));
}

void InGameBattleUI::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "InGameBattleUI",
      [](engine::GameObject& root) {
        auto& bar = root.AddComponent<InGameBattleUI>();
        engine::GameObject& look = Kestovar::FloatingTemplate::Root(root, 120, 44);
        bar.hpSlider =
            &Kestovar::SharedPopups::AddGauge(look, "HpSlider", {0, -8}, {110, 12}, {0.85f, 0.25f, 0.2f, 1});
        bar.hpText = &Kestovar::SharedPopups::AddText(look, "HpText", {-28, 10}, {56, 16}, 12);
        bar.atkText = &Kestovar::SharedPopups::AddText(look, "AtkText", {28, 10}, {56, 16}, 12);
      },
      true);
}
