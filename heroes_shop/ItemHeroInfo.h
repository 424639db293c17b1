#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
class HeroData;

// The stat panel of one hero that the detail popups and the skill popup embed: portrait, grade,
// name, level, the stats, current hit points with the recovery countdown, and the ability.
class ItemHeroInfo : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> heroImage;
  engine::Ref<engine::ui::Text> spText;
  engine::Ref<engine::ui::Text> atkText;
  engine::Ref<engine::ui::Text> hpText;
  engine::Ref<engine::ui::Text> hprText;
  engine::Ref<engine::ui::Text> attackSpeedText;
  engine::Ref<engine::ui::Text> damageDecreText;
  engine::Ref<engine::GameObject> skillObj;
  engine::Ref<engine::ui::Text> skillNameText;
  engine::Ref<engine::ui::Image> skillIconImage;
  engine::Ref<engine::GameObject> skillInfoObj;
  engine::Ref<engine::ui::Text> skillInfoNameText;
  engine::Ref<engine::ui::Text> skillInfoText;
  engine::Ref<engine::ui::Image> skillInfoIcon;
  engine::Ref<engine::ui::Slider> curHpSlider;
  engine::Ref<engine::ui::Text> curHpText;
  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Image> gradeImg;
  engine::Ref<engine::ui::Image> gradeBackImg;
  engine::rx::CompositeDisposable disposables;
  engine::rx::CompositeDisposable recoveryDis;
  std::shared_ptr<HeroData> heroData;
  bool isLock = false;

  void Init(int hid);
  void SetData();
  void OnChangeRecovery(bool recovering);
  void UpdateRecovery();
  // The stat texts of a level-up (old value with the gain); the hit-point bar fills up over 0.7 s.
  void SetUpgrade(const std::string& atk, const std::string& hp, const std::string& hpr);
  void OffSkillInfo();

  void OnDisable() override;

  static ItemHeroInfo& Build(engine::GameObject& parent, const std::string& name, engine::Vector2 pos);

 private:
  int heroIdx_ = -1;
  engine::tween::Tween fill_;
};
