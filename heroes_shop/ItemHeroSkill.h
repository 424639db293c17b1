#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Vector2.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class HeroBasicData;
class HeroSkillData;
class HeroSkillUpgradeData;
}  // namespace Kestovar
class ButtonPressed;
class HeroData;

// One skill row of the skill popup: its level and effect, the rune price of the next level with a
// press-and-hold up button, and the lock cover while the skill is not unlocked.
class ItemHeroSkill : public engine::Component {
 public:
  enum class SkillState { Level = 0, Gem = 1, Open = 2 };

  engine::Ref<engine::ui::Text> skillNameText;
  engine::Ref<engine::ui::Text> skillText;
  engine::Ref<engine::ui::Image> skillIcon;
  engine::Ref<ButtonPressed> upBtn;
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::GameObject> lockObj;
  engine::Ref<engine::ui::Text> lockTitle;
  engine::Ref<engine::ui::Text> lockDesc;
  engine::Ref<engine::ui::Image> lockSkillIcon;
  engine::Ref<engine::ui::Button> unlockBtn;
  engine::Ref<engine::ui::Text> unlockPriceText;
  engine::Ref<engine::GameObject> lockIconObj;
  engine::rx::CompositeDisposable disposables;
  // Runes of the next level; -1 at the highest level.
  engine::BigInteger price{-1};
  std::shared_ptr<Kestovar::HeroSkillData> tableData;
  std::shared_ptr<HeroData> heroData;
  std::shared_ptr<Kestovar::HeroSkillUpgradeData> upgradeData;
  std::shared_ptr<Kestovar::HeroBasicData> heroTableData;
  SkillState skillState = SkillState::Level;
  std::function<void()> onLevelUp;

  void Init(int skillIdx, int hid);
  void OnClickUpgrade();
  void OnClickUnlock();
  void OnReplaceLevel(int slot, int level);
  void OnChangeRune(const engine::BigInteger& runes);
  void OnChangeGem();
  void CheckLockState();
  void SetUpgradeData(int level);
  engine::BigInteger GetUpgradePrice() const;

  void Awake() override;
  void OnDisable() override;

  // The effect one level adds, as the description shows it: a percentage for attack speed (millionths)
  // and damage decrease (thousandths), else the value in thousandths.
  static double EffectPerLevel(int skillType, int upgradeValue);
  // A row under parent, at pos.
  static ItemHeroSkill& Build(engine::GameObject& parent, const std::string& name, engine::Vector2 pos);

 private:
  int Slot() const;
  int Level() const;
};
