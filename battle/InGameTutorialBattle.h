#pragma once
#include <memory>
#include <vector>

#include "battle/InGameBattle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class RespawnEffect;

// The battle controller of the tutorial scene: the whole battle of the stage, with a fixed army of
// three entries and five fixed heroes instead of the player's, and bosses that only come in when
// the page's script calls them. Nothing of these battles reaches the player's records.
class InGameTutorialBattle : public InGameBattle {
 public:
  // Long-lived, reused by both battles: UserUnitCnt sets their counts before each.
  std::shared_ptr<UnitInfo> userTankUnitInfo = std::make_shared<UnitInfo>(UnitInfo{9301, 10, 0, 0});
  std::shared_ptr<UnitInfo> userMeleeUnitInfo = std::make_shared<UnitInfo>(UnitInfo{9101, 10, 0, 0});
  std::shared_ptr<UnitInfo> userRangedUnitInfo = std::make_shared<UnitInfo>(UnitInfo{9201, 10, 0, 0});
  int firstUnitCnt = 20;
  int secondUnitCnt = 30;
  int heroAtk = 1402;
  int heroHp = 8012;
  std::vector<int> userHeroList{10603, 10203, 10403, 10503, 10703};
  engine::Ref<engine::Transform> BossRespawnPoint;

  const std::vector<int>& HeroList() const { return userHeroList; }
  void UserUnitCnt(bool first);
  void Init(const UnitInfoList& _monsterInfos, bool _hidden, bool _subjugation) override;
  // Ordinary reserves only: tankers, then melee, then ranged; bosses wait for their script.
  int GetMonsterUnit() override;
  // The script's boss entry: at most five bosses (no more groups once three are called) land with a
  // blast at BossRespawnPoint that throws the player's units near it back.
  void RespawnBoss();
  // The bar anchor of a random live unit of one side; none when that side has none.
  engine::Transform* GetRandomLiveUnitTF(bool monster) const;

 protected:
  // Every tutorial hero lands with the fixed attack and shakes the tutorial's camera.
  float HeroAttack(int) const override { return static_cast<float>(heroAtk); }
  void ShakeForLanding() override;

 private:
  void BossEffectReady(RespawnEffect* fx, UnitInfoList call);
  void BossLanded(engine::GameObject* instance, int monsterIdx);
};
