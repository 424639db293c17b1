#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
class HeroData;
class ProgressText;

// The whole-body sibling of the hero card: the hero on a background of its grade, its name, "Lv. n",
// and the cards held toward the next level. It has no red dots, and a locked hero's taps are
// ignored.
class ItemHeroCharacter : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> normalBtn;
  engine::Ref<engine::ui::Button> emptySlotBtn;
  engine::Ref<engine::GameObject> lockObj;
  engine::Ref<engine::ui::Text> lockInfoText;
  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::ui::Image> heroBackImage;
  engine::Ref<engine::ui::Image> heroImage;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::GameObject> cardObj;
  engine::Ref<engine::GameObject> cardMaxEfc;
  engine::Ref<engine::ui::Slider> cardSlider;
  engine::Ref<ProgressText> cardText;
  engine::Ref<engine::ui::Image> cardImg;
  engine::Ref<engine::GameObject> hpObj;
  engine::Ref<engine::ui::Slider> hpSlider;
  engine::Ref<engine::ui::Text> hpText;
  engine::rx::CompositeDisposable disposables;
  std::function<void()> OnClickSlotEvent;
  std::shared_ptr<HeroData> heroData;
  bool showCardUI = false;
  bool isLock = false;

  // Shows hero heroIdx (-1: the empty slot), with or without the card-count row.
  void Init(int heroIdx, bool showCard);
  void SetSlotClickEvent(std::function<void()> action) { OnClickSlotEvent = std::move(action); }
  // Runs the tap action, unless the hero shown is locked.
  void OnClickSlot();
  void SetHp();
  bool IsLock() const { return isLock; }

  void OnChangeLevel(int level);
  void OnChangeCardCount(int count);
  void OnChangeLock(bool lockNow);

  // One under parent; it can be cloned with engine::Instantiate.
  static ItemHeroCharacter& Build(engine::GameObject& parent, const std::string& name);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int heroIdx_ = -1;
};
