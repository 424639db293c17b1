#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
class InGameDungeon;

// One hero's face on the dungeon page. While the hero is down it is dimmed and counts its seconds
// down on the battle's time; at the end it stands the hero up again.
class DungeonHeroComponent : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> heroIconImg;
  engine::Ref<engine::GameObject> disableObj;
  engine::Ref<engine::ui::Text> textRevivalCooltime;
  float deltaTime = 0;
  float waitTime = 10;
  bool revival = false;
  int heroIdx = -1;

  void Set(int _heroIdx);
  void Revival();

  static DungeonHeroComponent& Build(engine::GameObject& parent, const char* name);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // The dungeon the icon listens to; the icon is set again for every run.
  engine::Ref<InGameDungeon> listened_;
  engine::ListenerId listener_ = 0;
  // The seconds the text shows: it is written when they change, not every frame.
  float shownLeft_ = -1;
};

// The screen of a daily-dungeon run over the village's dungeon field: it starts the run with the
// lobby's heroes, counts the day's time down each second, shows the points, the wave and what is
// left of it, and a face per hero. Time out or a confirmed leave stops the run and opens its result,
// whose close closes the page. The page is made once and cached; Init and the show prepare each run.
class PageDungeon : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PageDungeon;

  engine::Ref<engine::ui::Button> btnExit;
  engine::Ref<engine::ui::Text> normalPointText;
  engine::Ref<engine::ui::Text> middlePointText;
  engine::Ref<engine::ui::Text> bossPointText;
  engine::Ref<engine::ui::Text> remindTimeText;
  engine::Ref<engine::ui::Text> waveText;
  engine::Ref<engine::ui::Text> waveMonsterText;
  std::vector<engine::Ref<DungeonHeroComponent>> listDungeonHero;
  engine::Ref<engine::ui::Slider> remindTimeSlider;
  engine::Ref<engine::ui::Slider> waveSlider;
  engine::Ref<engine::Transform> mainCamTF;
  engine::Ref<InGameDungeon> dungeon;
  bool checkCameraPos = false;
  std::vector<int> selectHeroList;
  int daily_dungeon_admission_time = 0;
  // Real seconds since start-up; kept in double so that a long session still rounds the run time right.
  double starbattleTime = 0;

  // Before the show: the heroes of the run.
  void Init(const std::vector<int>& _selectHeroList);
  // The one-second tick of the run.
  void OnDungeonTime();
  void OnClickExit();

  void OnShowBefore() override;
  void OnHideBefore() override;

  // The run has stopped and its result is open (or on its way): nothing stops it or opens one again.
  bool RunStopped() const { return runStopped_; }

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void OnWave(int remaining, int total);
  void PinCamera();
  engine::Routine PinAtEndOfFrame();
  // Stops the battle and opens the result, once per run.
  void FinishRun();
  void ShowTime();
  bool runStopped_ = false;
  // Whether the subjugation page showed before the run hid it: the hide gives it back as it was (its
  // tab would otherwise stay empty after a run). The stage map, the run's way in, always comes back.
  bool subjugationTabShown_ = false;
  // The exit dialog this page opened and has not seen closed.
  bool exitDialogOpen_ = false;
  int exitDialogSerial_ = 0;
  engine::Ref<InGameDungeon> waveListened_;
};
