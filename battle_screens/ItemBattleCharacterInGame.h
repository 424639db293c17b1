#pragma once
#include <functional>

#include "battle_screens/ItemBattleCharacter.h"

class PanAndZoom;
namespace engine {
class GameObject;
namespace ui {
class Button;
class Slider;
}  // namespace ui
}  // namespace engine

// One button of the battle page: a slotted hero that can be sent in once per battle, or a boss that
// has been presented. The page gives it its click action; the button only reports the tap.
class ItemBattleCharacterInGame : public ItemBattleCharacter {
 public:
  engine::Ref<engine::ui::Image> bgImage, frameImage, gradeImage;
  engine::Ref<engine::GameObject> lockObj, emptyObj, slotInfoObj, inSlotObj;
  engine::Ref<engine::ui::Button> selectBtn;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::GameObject> dim;
  engine::Ref<engine::GameObject> joinObj;
  engine::Ref<engine::GameObject> arrowObj;
  engine::Ref<engine::ui::Slider> hpSlider;
  engine::Ref<engine::GameObject> nudgeObj;
  engine::Ref<engine::GameObject> SkillInfo;
  engine::Ref<engine::ui::Image> skillImage;
  engine::Ref<engine::ui::Text> skillNameText, skillInfoText;
  engine::Ref<engine::GameObject> focusArrow;
  bool showArrow = false;
  bool IsEnterBattle = false;
  std::function<void(int)> clickEvent;
  int tableIdx = -1;
  int slotIndex = -1;
  bool showAnchor = false;
  bool isTutorialBattle = false;
  bool showInfo = false;
  bool arrowLoadStart = false;

  int TableIndex() const { return tableIdx; }

  void Init(int slotIdx, int _tableIdx, bool isLock, bool hero, std::function<void(int)> click,
            bool subjugation);
  void OnClickSelectBtn();
  void SetBtnEnable(bool value);
  void SetClickEvent(std::function<void(int)> click) { clickEvent = std::move(click); }
  void ShowArrowNow();
  void HideArrowNow();
  // Prepares the guiding arrow, loading it once; it shows when the page asks.
  void ShowQuestArrow();
  // The same, and the arrow shows at once.
  void TutorialShowQuestArrow();
  void ShowDim(bool value);
  void OnUpdateHp(int idx, float curHp, int maxHp);
  // The skill panel; open, the next touch on the village closes it.
  void ShowSkillInfo(bool show);
  void OffSkillInfo() { ShowSkillInfo(false); }

  // A button under parent with its covers, marks and bar; the page's template holds several.
  static ItemBattleCharacterInGame& Build(engine::GameObject& parent, const char* name);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void LoadFocusArrow(bool show);
  void ListenTouches(bool listen);
  engine::Ref<PanAndZoom> touchCamera_;
  // Which panel closing the delayed reopen belongs to.
  int infoSerial_ = 0;
};
