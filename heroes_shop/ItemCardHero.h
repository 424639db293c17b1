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

// The card of one hero wherever heroes are listed by their face: grade, portrait, name and level,
// the cards held toward the next level, a lock mark, and one red dot for a new hero and for a
// level-up within reach. A card can be re-initialised with any hero (the hero page pools them);
// each Init starts afresh and drops the tap action.
class ItemCardHero : public engine::Component {
 public:
  engine::Ref<engine::GameObject> reddot;
  engine::Ref<engine::ui::Button> normalBtn;
  engine::Ref<engine::ui::Button> emptySlotBtn;
  engine::Ref<engine::GameObject> lockObj;
  engine::Ref<engine::ui::Text> lockInfoText;
  engine::Ref<engine::ui::Button> lockBtn;
  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::ui::Image> gradeImg;
  engine::Ref<engine::ui::Image> heroBackImage;
  engine::Ref<engine::ui::Image> heroImage;
  engine::Ref<engine::ui::Image> heroWholeImage;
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

  // Shows hero heroIdx (-1: the empty slot) with its face or its whole body, and with or without
  // the card-count row.
  void Init(int heroIdx, bool faceIcon, bool showCard);
  void SetSlotClickEvent(std::function<void()> action) { OnClickSlotEvent = std::move(action); }
  void OnClickSlot();
  // The hit-point row: the bar and the recovery time left while the hero recovers, else a full bar.
  void SetHp();
  bool IsLock() const { return isLock; }
  int GetIdx() const { return heroIdx_; }

  void OnChangeLevel(int level);
  void OnChangeCardCount(int count);
  void OnChangeLock(bool lockNow);
  void OnChangeTuto(bool active);
  void SetReddot(bool on);

  // A card under parent; it can be cloned with engine::Instantiate.
  static ItemCardHero& Build(engine::GameObject& parent, const std::string& name);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The level-up entry of the shown hero takes HeroData::CanUpgrade and the dot follows it.
  void RefreshUpgradeDot();

  int heroIdx_ = -1;
};
