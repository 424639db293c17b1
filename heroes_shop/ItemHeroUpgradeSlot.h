#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace anim {
class Animator;
class AnimatorController;
}  // namespace anim
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class BaseStat;
class HeroData;

// One value on a reel strip: a text per tier, each in its own object, so the tier's look is the
// object that is switched on, and a background per tier shown once the reel has stopped on it.
class ItemHeroUpgradeSlotItem : public engine::Component {
 public:
  static constexpr int kTiers = 3;
  std::array<engine::Ref<engine::ui::Text>, kTiers> valueText;
  std::array<engine::Ref<engine::GameObject>, kTiers> rewardBg;
  int finalTier = 0;

  bool IsTimeStat() const { return isTimeStat_; }
  void IsTimeStat(bool value) { isTimeStat_ = value; }
  void Init();
  void SetReward(int tier, float value);
  void ShowBg();
  // Tiers past the last look like the last.
  static int Slot(int tier);

 private:
  bool isTimeStat_ = false;
};

// One reel of the level-up popup (0 attack, 1 hit points, 2 recovery). It rolls decoys around the
// hero's real result, stops on it through its "Stop" clip, and owns the reel's lock.
class ItemHeroUpgradeSlot : public engine::Component {
 public:
  engine::Ref<engine::anim::Animator> slotAnim;
  engine::Ref<engine::ui::Image> tierIcon;
  engine::Ref<engine::ui::Text> statTitleText;
  engine::Ref<engine::ui::Button> lockBtn;
  engine::Ref<engine::GameObject> adsIconObj;
  engine::Ref<engine::GameObject> noAdsIconObj;
  engine::Ref<engine::ui::Button> unlockBtn;
  engine::Ref<engine::GameObject> lockObj;
  std::vector<engine::Ref<ItemHeroUpgradeSlotItem>> slotItems;
  engine::Ref<ItemHeroUpgradeSlotItem> realValueItem;
  engine::Ref<engine::GameObject> effect;
  engine::Ref<engine::GameObject> goodEfcObj;
  bool watchedAD = false;
  int statType = 0;
  std::shared_ptr<HeroData> heroData;
  int finalTier = 0;
  std::function<void(int)> OnSlotStop;
  std::function<void(int)> OnLockedSlot;

  void Init(int type, std::shared_ptr<HeroData> data);
  void ResetItem();
  void SetReward(const BaseStat& origin, int level, int heroIndex);
  void StartRoll();
  void StopRoll();
  bool IsLock() const;
  void LockStat(bool locked);
  void OnClickLock();
  void OnClickUnLock();
  void OnSlotSetReward();
  void OnSlotSoundEnd();
  void OnSlotStopEnd();

  void Awake() override;
  void OnAnimationEvent(const engine::AnimationEvent& e) override;

  // "Roll" loops until "Stop" plays; "Stop" raises OnSlotSetReward, OnSlotSoundEnd and
  // OnSlotStopEnd in that order and rests in "Idle".
  static std::shared_ptr<const engine::anim::AnimatorController> Controller();
  static constexpr float kStopLength = 0.5f;
  // Builds one reel under parent, its animator on the reel's own object.
  static ItemHeroUpgradeSlot& Build(engine::GameObject& parent, int index);

  // The value of the reel's stat in a roll, as the reel shows it.
  static float StatValue(int type, float atk, float hp, float hpr, int heroIndex);
  static const char* TierIconKey(int tier);
  static const char* TierSoundKey(int tier);
};
