#include "battle/InGameTutorialBattle.h"

#include "battle/MonsterUnit.h"
#include "battle/PlayerUnit.h"
#include "data/player/PlayerContext.h"
#include "data/player/UnitData.h"
#include "data/tables/BattleMonster.h"
#include "engine/core/Transform.h"
#include "engine/system/Random.h"

void InGameTutorialBattle::UserUnitCnt(bool first) {
  const int n = first ? firstUnitCnt : secondUnitCnt;
  for (const auto& entry : {userTankUnitInfo, userMeleeUnitInfo, userRangedUnitInfo}) entry->Cnt = n;
}

void InGameTutorialBattle::Init(const UnitInfoList& _monsterInfos, bool _hidden, bool) {
  // The stage's set-up, but the subjugation, one-type and auto-respawn flags stay as the scene has
  // them: off in the tutorial.
  hidden = _hidden;
  playerUniqueIdx = 0;
  monsterUniqueIdx = 0;
  BossUnitIdxs.clear();
  heroRespawnIdxs.clear();
  PlayerDeathIdxByUnitData.clear();
  monsterDeathIdxByUnitData.clear();
  maxPlayerHp = engine::BigInteger(0);
  maxMonsterHp = engine::BigInteger(0);

  UnitInfoList army;
  for (const auto& entry : {userTankUnitInfo, userMeleeUnitInfo, userRangedUnitInfo})
    if (entry && entry->Idx < UnitData::HERO_IDX_ADD) army.push_back(entry);
  for (int h : userHeroList) {
    if (h == -1) continue;
    const float hp = static_cast<float>(heroHp);
    unitInfo.heroPlayer.push_back(std::make_shared<UnitInfo>(UnitInfo{h, 1, hp, hp}));
  }
  // Bosses wait in their groups with their whole hit points, for the script to bring them in.
  auto monsters = Kestovar::PlayerContext::Table<Kestovar::BattleMonster>();
  for (const auto& entry : _monsterInfos) {
    auto row = entry && monsters ? monsters->GetData(entry->Idx) : nullptr;
    if (row && (row->grade() == 2 || row->grade() == 3)) {
      entry->MaxHp = static_cast<float>(row->hp()) * 0.001f;
      entry->CurHp = entry->MaxHp;
    }
  }
  DeployAndLoad(army, _monsterInfos);
}

int InGameTutorialBattle::GetMonsterUnit() {
  for (UnitInfoList* list : {&unitInfo.tankerMonster, &unitInfo.meleeMonster, &unitInfo.rangedMonster}) {
    if (list->empty()) continue;
    std::shared_ptr<UnitInfo> entry = list->front();
    --entry->Cnt;
    if (entry->Cnt < 1) list->erase(list->begin());
    return entry->Idx;
  }
  return -1;
}

engine::Transform* InGameTutorialBattle::GetRandomLiveUnitTF(bool monster) const {
  if (monster) {
    if (liveMonsterUnit.empty()) return nullptr;
    const int i = engine::Random::Range(0, static_cast<int>(liveMonsterUnit.size()));
    MonsterUnit* unit = liveMonsterUnit[static_cast<size_t>(i)].get();
    return unit ? unit->HpUITF.get() : nullptr;
  }
  if (livePlayerUnit.empty()) return nullptr;
  const int i = engine::Random::Range(0, static_cast<int>(livePlayerUnit.size()));
  PlayerUnit* unit = livePlayerUnit[static_cast<size_t>(i)].get();
  return unit ? unit->HpUITF.get() : nullptr;
}
