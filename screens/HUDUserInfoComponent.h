#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ILocalizeRefresh.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/Vector3.h"

namespace engine {
class GameObject;
namespace anim {
class Animator;
}
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class EraData;
}
class PanAndZoom;

// The era widget of the top bar: the era's name, emblem and background colour, and a bubble with
// what the era brings. While the bonfire plays its era-up it keeps the old era on show until the
// era-start popup hands over (CallChangeEra).
class HUDUserInfoComponent : public engine::Component, public Kestovar::ILocalizeRefresh {
 public:
  // How many lines of the bubble carry a benefit; the rest are hidden.
  static constexpr int BenefitLineCount = 5;

  engine::Ref<engine::ui::Image> eraBgImage;
  engine::Ref<engine::ui::Image> eraIcon;
  engine::Ref<engine::ui::Button> eraBtn;
  engine::Ref<engine::ui::Text> eraNameText;
  engine::Ref<engine::GameObject> eraInfoObj;
  engine::Ref<engine::anim::Animator> eraInfoAnim;
  std::vector<engine::Ref<engine::ui::Text>> eraBenefitText;
  engine::rx::CompositeDisposable disposables;
  std::shared_ptr<Kestovar::EraData> curEraTd;
  bool IsPlayEraAnimation = false;

  // The five benefit lines of era e, in the player's language (the era popups show the same).
  // An era without its row gives empty lines.
  static std::vector<std::string> GetEraBenefitTexts(int e);

  void Init();
  void OnChangeEra(int e);
  void RefreshText() override;
  void CallChangeEra();
  void OnClickEraInfoBtn();
  void HideEraInfo();
  engine::Vector3 GetEraIconPos() const;

  // The widget with its look under parent, ready for its holder's Init.
  static HUDUserInfoComponent& Build(engine::GameObject& parent);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int CurrentEra() const;
  // The camera whose touches the open bubble listens to; none while it is closed.
  engine::Ref<PanAndZoom> touchCamera_;
};
