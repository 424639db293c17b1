#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace anim {
class AnimatorController;
}
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// The end of every daily-dungeon run: the time trained and the points of each kind, turned into
// pieces, and every full set of pieces into an exchange reward. An advertisement doubles the pieces
// won; taking the rewards clears the points and sends the dungeon back to wave 1. Its two pages count
// their figures up and down when its animation calls them.
class PopupDailyDungeonResult : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupDailyDungeonResult;
  // The figures count over this many seconds.
  static constexpr float kCountTime = 1.5f;

  engine::Ref<engine::ui::Text> resultTimeText;
  engine::Ref<engine::ui::Text> normalPointText, middlePointText, bossPointText;
  engine::Ref<engine::ui::Text> getNormalPieceText, getMiddlePieceText, getBossPieceText;
  engine::Ref<engine::ui::Text> needNormalPointText, needMiddlePointText, needBossPointText;
  engine::Ref<engine::ui::Text> resultNormalText, resultMiddleText, resultBossText;
  engine::Ref<engine::ui::Button> getBtn;
  engine::Ref<engine::ui::Button> adGetBtn;
  engine::Ref<engine::GameObject> pointRoot;
  int exchangeNormalpiece = 0, exchangeMiddlepiece = 0, exchangeBosspiece = 0;
  int remindNormalpiece = 0, remindMiddlepiece = 0, remindBosspiece = 0;
  int exchangeNormalreward = 0, exchangeMiddlereward = 0, exchangeBossreward = 0;
  std::function<void()> page1Action, page2Action;

  void Set(int clearTime, int getNormalPoint, int getMiddlePoint, int getBossPoint);
  void pageAction1();
  void pageAction2();
  void OnClickGet();
  void OnClickAdGet();

  static std::shared_ptr<const engine::anim::AnimatorController> Controller();
  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
  void OnAnimationEvent(const engine::AnimationEvent& e) override;

 private:
  // The fields of one kind (idx 1 normal monsters, 2 middle bosses, 3 bosses).
  struct Kind {
    engine::ui::Text* point = nullptr;
    engine::ui::Text* piece = nullptr;
    engine::ui::Text* need = nullptr;
    engine::ui::Text* result = nullptr;
    int* won = nullptr;
    int* left = nullptr;
    int* rewards = nullptr;
  };
  Kind KindOf(int idx);
  // Pieces held after the run, per kind, as page 2 counts down from them.
  std::array<int, 3> after_{};
  std::array<int, 3> needPiece_{};
  // The tweens of this result's pages; a new result or the advertisement's answer stops them.
  std::vector<engine::tween::Tween> page1Tweens_, page2Tweens_;
  // Each result pays out once and doubles once.
  bool claimed_ = false;
  int serial_ = 0;
};
