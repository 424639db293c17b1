/*
 * Declares a battle fought block by block: a shared base, the monster and player sides built on
 * it, and the floating bar. Figures sit in lists indexed by block, and the block in play has one
 * stat record, which the army replaces for each new block and shares with the bar. The expected
 * order is Init, then the deck and its figures, then SetBattle once per block. Clear gives the
 * figures back.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
namespace anim {
class Animator;
}
using anim::Animator;
class AssetCatalog;
class Transform;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class BattleMonsterData;
class BarracksBasicData;
}  // namespace Kestovar

class UnitLayoutGroup;
class InGameBattleUI;

// One side of a battle fought in blocks: each block is a group of figures laid out by its own
// layout group, one block in play at a time, its figures falling as its hit points do.
class BattleArmyBase : public engine::Component {
 public:
  using Figures = std::vector<engine::Ref<engine::Animator>>;

  // The stat record of the block in play.
  class BattleInfo {
   public:
    int unitIdx = 0;
    float maxHp = 0;
    float curHp = 0;
    // Seconds between attacks, compared with the army's attackTimer.
    float atkDelay = 0;
    float atk = 0;
    Figures objList;

    void Set(int unitId, float hp, float atk, const Figures& obj, int unitcnt);
    // True when the block is spent.
    bool Damage(float atk);
    // The argument plays no part: the block hits with its flat attack.
    float GetDamage(int) const { return atk; }
    bool IsDoubleDamage(int) const { return false; }
  };

  // One layout group per block position; while a block is in play, only its own is active.
  std::vector<engine::Ref<UnitLayoutGroup>> unitLayout;
  engine::Ref<engine::Transform> uiTrans;
  // The standing figures of each block. CheckDeath moves them to the same position in
  // deathArmyUnits.
  std::vector<Figures> armyUnits;
  std::vector<Figures> deathArmyUnits;
  // The number of blocks begun, so in the base class the block in play is one less.
  int armyIdx = 0;
  std::vector<int> deckList;
  std::shared_ptr<BattleInfo> statInfo;
  // The records of earlier blocks, oldest first, kept until Clear.
  std::vector<std::shared_ptr<BattleInfo>> LastStatInfo;
  engine::Ref<InGameBattleUI> battleUI;
  int unitLoadCnt = 0, unitLoadAmount = 0;
  float attackTimer = 0;

  virtual void Init();
  void SetDeckList(const std::vector<int>& list) { deckList = list; }
  virtual void Clear();
  virtual void LoadChar(int) {}
  // Both counters start at 0, so this is true until unitLoadAmount is raised.
  bool LoadingDone() const { return unitLoadCnt >= unitLoadAmount; }
  virtual void SetBattle();
  virtual bool IsBattleOver();
  // Gives 0 before the first block, the same value as a record that has not been filled.
  int GetCurBattleUnitIdx() const { return statInfo ? statInfo->unitIdx : 0; }
  virtual int GetCurTotalUnitCnt();
  virtual int GetCurDeathUnitCnt() { return 1; }
  virtual void AddDeathArmy(engine::Animator* figure);
  virtual void CheckDeath();
  virtual bool AddBattleTime(float delta);
  void PlayAnimation(const std::string& key, const Figures& figures);
  BattleInfo* GetStat() const { return statInfo.get(); }
  virtual bool Damage(BattleInfo*) { return false; }
  void SetActive(bool value, const Figures& figures);

 protected:
  void Start() override;
  // The block position in play; -1 when none.
  virtual int CurrentBlock() const { return armyIdx - 1; }
  void GrowDeathLists(int p);
  // A position outside the list hides every layout.
  void ShowLayouts(int shown);
  void ShowBar(bool show);
  engine::Routine ActiveOff(engine::Ref<engine::Animator> figure);
};

class BattleArmyMonster : public BattleArmyBase {
 public:
  // The table row of the block in play; null when the position is past the deck or the row is
  // missing.
  std::shared_ptr<Kestovar::BattleMonsterData> curMonsterTd;

  void LoadChar(int idx) override;
  void SetBattle() override;
};

class BattleArmyPlayer : public BattleArmyBase {
 public:
  engine::Ref<engine::Transform> heroPos;
  std::map<int, engine::Ref<engine::Animator>> dicHeros;
  // From unit index to block position, the position used in armyUnits, deathArmyUnits and
  // unitLayout.
  std::map<int, int> unitRealIndexDict;
  engine::Ref<engine::Animator> curHero;
  std::shared_ptr<Kestovar::BarracksBasicData> curBarracksTd;
  int CurrentUnitIdx = -1;

  void Clear() override;
  void LoadChar(int) override {}
  void LayoutUpdate();
  void SetBattle() override;
  // Judged by the deck alone and not by armyIdx: two or more entries mean the battle goes on.
  bool IsBattleOver() override { return deckList.size() < 2; }
  int GetCurTotalUnitCnt() override;
  void AddDeathArmy(engine::Animator* figure) override;
  void CheckDeath() override;
  bool AddBattleTime(float delta) override;
  void PlayAnimation(const std::string& key, engine::Animator* hero);
  bool Damage(BattleInfo*) override { return false; }

 protected:
  int CurrentBlock() const override;
};

// The floating bar of the block in play: hit points and attack.
class InGameBattleUI : public InGameFloatingUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameBattleUI;

  engine::Ref<engine::ui::Slider> hpSlider;
  engine::Ref<engine::ui::Text> hpText;
  engine::Ref<engine::ui::Text> atkText;
  // Shared with the army and empty until Set; UpdateHP does nothing while it is empty.
  std::shared_ptr<BattleArmyBase::BattleInfo> stat;

  void Set(std::shared_ptr<BattleArmyBase::BattleInfo> stat, bool monster);
  void UpdateHP();

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
