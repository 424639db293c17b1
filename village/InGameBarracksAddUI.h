#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/BigInteger.h"
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The world widget that opens the next barracks floor: the floor's icon and opening price, the
// affordable or the gold-missing look as the player's money changes, and the opening on a tap. The
// stage places it on the root of the next floor to open.
class InGameBarracksAddUI : public InGameFloatingUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameBarracksAddUI;

  enum class State { None = 0, ConditionGold = 1, ConditionComplete = 2 };

  engine::Ref<engine::ui::Button> buildBtn;
  engine::Ref<engine::GameObject> disableObj;
  engine::Ref<engine::GameObject> enableObj;
  engine::Ref<engine::ui::Image> disableIcon;
  engine::Ref<engine::ui::Image> enableIcon;
  engine::Ref<engine::ui::Text> buildCostText;
  engine::Ref<engine::GameObject> eraMsgObj;
  engine::Ref<engine::ui::Text> eraMsgText;
  // Run by OnClickInfo when set.
  std::function<void()> OnClick;
  State curState = State::None;
  // The money subscription of the floor targeted; cleared at every retarget.
  engine::rx::CompositeDisposable disposables;
  engine::BigInteger BuildCost{0};

  void Init(engine::Transform* parent) override;
  // Targets the next floor to open, or hides the widget once every floor is open.
  void UpdateTarget();
  void ChangeState(State state);
  // Opens the targeted floor when the money covers its price; the price is taken only from a floor
  // that opened.
  void OnClickOpenBarracks();
  void OnClickInfo();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
