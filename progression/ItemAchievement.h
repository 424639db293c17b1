#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace anim {
class Animator;
}  // namespace anim
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {
class AchievementData;
class AchievementTypeData;
}  // namespace Kestovar

class AchievementModel;

// One row of the achievement popup: the achievement's shown tier with its progress and reward, and
// the claim button while that tier is reached and not yet claimed.
class ItemAchievement : public engine::Component {
 public:
  int idx = 0;
  int order = 0;
  AchievementModel* model = nullptr;
  std::shared_ptr<Kestovar::AchievementData> tableData;
  std::shared_ptr<Kestovar::AchievementTypeData> typeData;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::GameObject> bg;
  engine::Ref<engine::ui::Slider> slider;
  engine::Ref<engine::GameObject> sliderTextObj;
  engine::Ref<engine::ui::Text> current;
  engine::Ref<engine::ui::Text> max;
  engine::Ref<engine::GameObject> disableObject;
  engine::Ref<engine::ui::Button> rewardButton;
  engine::Ref<engine::ui::Image> rewardIcon;
  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::anim::Animator> rewardAni;
  engine::Ref<engine::GameObject> rewardCompleteObject;

  // Shows the model's first tier not cleared.
  void Init(AchievementModel* m);
  void Refresh();
  void OnClickReward();

  // The row's objects under go, with the component on it.
  static ItemAchievement& Build(engine::GameObject& go);

 protected:
  void Awake() override;
};

// A group header of the achievement list.
class ItemAchievementGroup : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> title;
  int idx = 0;

  void Init(int group);
  static ItemAchievementGroup& Build(engine::GameObject& go);
};

// A small display slot of the same family: the rewards, or the challenge in their place.
class ItemRoulette : public engine::Component {
 public:
  engine::Ref<engine::GameObject> rewards;
  engine::Ref<engine::GameObject> challengeObj;
  engine::Ref<engine::ui::Text> callengeValue;
  engine::Ref<engine::GameObject> challengeBg;
  int rouletteOrder = 1;

  void Set(int orderValue, bool bChallenge);
};
