#pragma once
#include "battle_screens/PageBattle.h"
#include "engine/core/Ref.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Button;
}
}  // namespace engine
class InGameTutorialBattle;

// The page of the tutorial's two scripted battles. It shows the stage page's widgets but sets the
// battle up itself, drives the tutorial controller and scripts the fight: speech bubbles at hit-point
// thresholds, a pause that brings up the hero buttons, the call of the five heroes, the boss and the
// result popup. The page is cached for the whole tutorial, so the bubbles and the hero pause happen
// once across both battles.
class PageTutorialBattle : public PageBattle {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PageTutorialBattle;

  engine::Ref<engine::ui::Button> heroRespawnBtn;
  engine::Ref<InGameTutorialBattle> ingameTutorialBattle;
  bool heroEnable = false;
  bool firstConversation = false;
  bool secondConversation = false;
  bool thridConversation = false;
  bool fourConversation = false;
  bool fifthConversation = false;
  bool heroRespawn = false;

  void Init(int StageNum, int StageSub, InGameTutorialBattle* _ingameTutorialBattle);
  void InitHero();
  void HeroEnable();
  void OnClickHeroRespawn();

  void OnTutorialPlayerHP(const engine::BigInteger& cur, float ratio);
  void OnTutorialMonsterHP(const engine::BigInteger& cur, float ratio);
  void OnTutorialStartBattle();
  void OnTutorialResult(bool win);
  bool IsSecondBattle() const { return secondBattle_; }

  void OnShowBefore() override;
  void OnHideBefore() override;
  void Hide() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;

 private:
  // A bubble over a random live unit of the side; none when the side has no live unit.
  void Bubble(bool enemy, const char* key);
  bool secondBattle_ = false;
  // Which battle the delayed steps belong to: a step of an earlier battle does nothing.
  int serial_ = 0;
};
