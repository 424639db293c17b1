#pragma once
#include <array>
#include <functional>
#include <memory>

#include "data/player/BaseStat.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ScopedDisposable.h"
#include "engine/system/Color.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class AudioSource;
class GameObject;
class Routine;
namespace anim {
class AnimatorController;
}
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class HeroBasicData;
}
class HeroData;
class ItemHeroUpgradeSlot;

// One level-up of a hero. The level-up itself happens when the popup shows, with a first roll of
// three bonus tiers (attack, hit points, recovery) shown on three reels; the player may lock reels,
// pay gems to roll the unlocked ones again and confirm. However the popup closes, the last roll is
// what the hero keeps.
class PopupHeroUpgrade : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupHeroUpgrade;
  static constexpr int kSlots = 3;
  // Game time from the start of a roll to reel i's stop: kFirstStop + kStopStep * i.
  static constexpr float kFirstStop = 0.5f;
  static constexpr float kStopStep = 0.2f;

  // One stat row: the value before the level-up and, once its reel stopped, the bonus under it.
  struct HeroStatUI {
    engine::Ref<engine::ui::Text> statText;
    bool timeStat = false;
    float originStat = 0;

    void Init(bool isTime) { timeStat = isTime; }
    void SetOriginStat(float value);
    void SetUpStat(float bonus);
    std::string OriginText() const;
  };

  engine::Ref<engine::ui::Text> cashText;
  engine::Ref<engine::ui::Image> gradeImage;
  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Image> heroImage;
  engine::Ref<engine::ui::Text> spText;
  std::array<HeroStatUI, kSlots> statUI;
  std::array<engine::Ref<ItemHeroUpgradeSlot>, kSlots> slotArr;
  engine::Ref<engine::ui::Text> upCountText;
  engine::Ref<engine::ui::Text> resetPriceText;
  engine::Ref<engine::ui::Button> resetBtn;
  engine::Ref<engine::ui::Button> okBtn;
  engine::rx::CompositeDisposable disposables;
  int heroIndex = -1;
  std::shared_ptr<HeroData> heroData;
  std::shared_ptr<const Kestovar::HeroBasicData> tableData;
  int cashPrice = 0;
  int slotStopedCount = 0;
  BaseStat originStat;
  int originSp = 0;
  int originLevel = 0;
  engine::Ref<engine::AudioSource> rollingSound;
  bool runTuto = false;
  // One-shot: raised when every reel has stopped.
  std::function<void()> onSlotStop;

  void Init(int hid);
  void CheckTutorial();
  void SetData();
  void SetHeroImage();
  void SetRollingStart();
  void OnSlotStop(int statType);
  void OnLockedSlot(int statType);
  void OnClickReset();
  void OnClickOkBtn();
  static engine::Color GetTierColor(int tier);
  // The re-roll price of a hero grade; grades outside 1 to 3 pay the grade-1 price.
  static int ResetPrice(int grade);

  // True between the level-up at the show and its settling (OK or any other close).
  bool Pending() const { return levelApplied_ && !settled_; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Show() override;
  void Hide() override;
  void OnAnimationEvent(const engine::AnimationEvent& e) override;

  // States "Empty", "Show" (raises SetHeroImage, then SetRollingStart), "Idle", "Hide" and
  // "HideAfter", whose entry runs the hide step.
  static std::shared_ptr<const engine::anim::AnimatorController> Controller();
  static constexpr float kShowLength = 0.5f;
  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  engine::Routine StopLater(int index, float seconds);
  // Puts the final roll on the origin, stores its tiers and clears the locks, once per visit.
  void Settle();
  void StopRollingSound();

  bool levelApplied_ = false;
  bool settled_ = false;
  engine::rx::ScopedDisposable hideWatch_;
};
