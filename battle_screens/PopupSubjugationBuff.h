#pragma once
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The buff choice before each battle of a subjugation run. It takes the stage it is opened for; the
// chosen buff either joins the run's battle buffs or changes the run's record at once (heals the
// slotted heroes, brings heroes in or back, adds units to the army).
class PopupSubjugationBuff : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupSubjugationBuff;
  // The skill kind whose bonus adds to a hero's hit points.
  static constexpr int kHpSkillType = 1;
  // A count buff never asks for more than this: the number comes from a table and drives a loop.
  static constexpr int kMaxBuffCount = 100;

  bool adComp = false;
  int stageChapter = 0;
  int stageIdx = 0;
  bool openAtStart = false;

  // stageNum is the island, stageSub the stage order; openStart 1 or 0 sets openAtStart, -1 keeps it.
  void Init(bool ad, int stageNum, int stageSub, int openStart);

  // Applies the buff with id buffIdx to the current run; nothing for a missing row or an unknown kind.
  static void ApplyBuffIdx(int buffIdx);

  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  static void HealHeroes(int grade, bool anyGrade, int percent);
  static void BringHeroes(int grade, bool anyGrade, int count);
  static void AddUnits(int barracks, int count);
};
