#pragma once
#include <memory>
#include <vector>

#include "battle/InGameBattle.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The battle controller of the daily dungeon's field on the village stage: the lobby's heroes
// against numbered waves of monsters, one every 0.2 s. Kills score points by grade; the last kill
// of a wave brings the next. There is no result: the page stops the run when the time is out.
class InGameDungeon : public InGameBattle {
 public:
  // ---- Scene data (Build makes them)
  engine::Ref<engine::Transform> charRoot;
  engine::Ref<engine::Transform> bossTrans;
  std::vector<engine::Ref<engine::Transform>> middleBossTrans;
  std::vector<engine::Ref<engine::Transform>> HeroTrans;

  // (hero index, seconds): a hero fell and its countdown starts.
  engine::Event<int, int> HeroRevivalCooltime;
  // (remaining, total) of the current wave.
  engine::Event<int, int> MonsterWaveCnt;
  int daily_dungeon_hero_regen_time = 10;
  int Wave = 0;
  int totalMonster = 0;

  static constexpr int MaxDungeonHero = 10;
  static constexpr float SpawnInterval = 0.2f;
  static constexpr float SpawnRadius = 7.0f;

  // A run with the heroes chosen in the lobby; the battle starts by itself once they have loaded.
  void Init(const std::vector<int>& selectHeroList);
  // The current wave's row becomes the next one's, which is then built.
  void NextWave();
  // Takes one monster of the waiting lists and asks for the next one 0.2 s later.
  void NextMonsterRespawn();
  // Time out or leave: everyone idles, nothing more spawns, deaths and revivals are ignored.
  void StopBattle();
  // A fallen hero stands up at its anchor with full hit points.
  void RevivalHero(int hidx);

  void BossShow() override {}
  void UpdateMonsterHp() override {}
  void UpdatePlayerHp() override {}
  bool AddDeathUnit(UnitBase::UnitType type, UnitBase* target) override;
  engine::Routine StartBattleProc(bool cameraMove) override;

  // The dungeon field: the controller with its monster root, boss anchor, two middle-boss anchors
  // and ten hero anchors, as a child of parent.
  static InGameDungeon& Build(engine::GameObject& parent, engine::Vector3 local);

 private:
  void BuildWave();
  void HeroLoaded(engine::GameObject* instance, int heroIdx, float hp, float atk);
  void MonsterLoaded(engine::GameObject* instance, std::shared_ptr<UnitInfo> entry, int dungeonIdx);
  void SetDungeonBounds(UnitBase& unit);
  engine::Transform* HeroAnchor(int n);
  void ReleaseWaveMonsters();
  void CatchUpHeroes();

  // Between a wave's last kill and the next wave's start: heroes that fall or whose countdown ends
  // then are seen to at that start, so that none stays down for the rest of the run.
  bool betweenWaves_ = false;
  std::vector<int> fallenBetweenWaves_;
  std::vector<int> revivalBetweenWaves_;
  // Grows at each Init and StopBattle: a monster load asked for under an older count arrives after
  // its run stopped and is let go.
  int runCount_ = 0;
};
