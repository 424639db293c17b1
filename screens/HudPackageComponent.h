#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class PackageData;

// A package button with the offer's countdown; it takes itself away once the offer is over or bought.
class HudPackageComponent : public engine::Component {
 public:
  engine::rx::CompositeDisposable disposables;
  engine::Ref<engine::ui::Text> TimeText;
  engine::Ref<engine::ui::Text> EfficiencyText;
  engine::Ref<engine::GameObject> bg;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Button> Shoppackage;
  int packageidx = 0;

  // Follows the package's remaining time, dropping an earlier package.
  void Set(PackageData& data);
  void UpdateTime(int t);
  void Onclickbtn();

  void Awake() override;
  void OnDestroy() override;

  // A package button under parent with its countdown.
  static HudPackageComponent& Build(engine::GameObject& parent);
};
