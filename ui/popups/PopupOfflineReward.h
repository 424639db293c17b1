#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class GameObject;
namespace tween {
class TweenAnimation;
}
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

// Gold for the time the player was away, capped, with a doubled amount for a rewarded
// advertisement (at once for a player who has turned advertisements off).
class PopupOfflineReward : public UIBase {
 public:
  static constexpr UIPathAttribute uiPath = UIPathTable::PopupOfflineReward;
  // The kind of advertisement that doubles the offer.
  static constexpr int kAdRewardTypeOfflineRewardDouble = 5;

  engine::Ref<engine::tween::TweenAnimation> iconAni;
  engine::Ref<engine::ui::Image> iconImg;
  engine::Ref<engine::ui::Slider> timeSlider;
  engine::Ref<engine::ui::Text> rewardText, timeText, maxTimeText;
  engine::Ref<engine::ui::Button> getBtn, getDoubleBtn, getDoubleFreeBtn;
  int offline_max_time = 0;
  // The rewarded seconds away; -1 while the popup is closed.
  int offlineSec = -1;
  engine::BigInteger reward;

  // Whether the popup is to be offered now.
  static bool IsValidateOfflineReward();
  void Awake() override;
  void Init(double _diffTime);
  void AddTime(double _diffTime);
  engine::BigInteger GetMaxReward();
  void OnClickGetBtn();
  void OnClickDoubleBtn();
  void OnHideAfter() override;

  // The icon for a share p of the cap.
  static std::string IconName(float p);
  // The offer for a share p of the cap and the reference amount S.
  static engine::BigInteger RewardFor(float p, const engine::BigInteger& maxReward);

  // Shows a rewarded advertisement of that kind and answers whether it was earned (at once for an
  // ads-free player). The platform services put their advertisement wrapper here at start-up; a
  // build without them has none, and the offer cannot be doubled.
  using RewardedAd = std::function<void(int adRewardType, std::function<void(bool success)> onResult)>;
  static RewardedAd& RewardedAdService();

  static void BuildTemplate(engine::GameObject& root);

 private:
  void Grant(const engine::BigInteger& amount, engine::Ref<engine::GameObject> from);
  // Set once the gold is taken, so that a second tap (or a late advertisement answer) grants nothing.
  bool claimed_ = false;
};

}  // namespace Kestovar
