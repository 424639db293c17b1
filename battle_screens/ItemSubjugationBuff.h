#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine
class ItemSubjugationBuffIcon;

// One offered subjugation buff: its toggle, the on and off backgrounds, its pictures, the description
// and the advertisement marks. The buff list popup uses it too, without the advertisement.
class ItemSubjugationBuff : public engine::Component {
 public:
  engine::Ref<engine::ui::Toggle> toggle;
  engine::Ref<engine::GameObject> offBg;
  engine::Ref<engine::GameObject> onBg;
  engine::Ref<engine::ui::Text> textDesc;
  engine::Ref<engine::GameObject> AdObj;
  engine::Ref<engine::GameObject> noAdObj;
  engine::Ref<ItemSubjugationBuffIcon> buffIcon;
  std::function<void(int)> OnClickAction;
  int BuffIdx = 0;
  bool AdsBuff = false;
  std::function<void()> OnToggleChange;

  bool IsToggleOn() const;
  // Fills the row for the buff; ad marks the advertisement place.
  void Set(int buffIdx, bool ad);
  // An advertisement row asks for the advertisement first and acts only on its success.
  void OnClick();

  // The row under parent, wired to its own toggle; clonable.
  static ItemSubjugationBuff& Build(engine::GameObject& parent, const char* name);

 private:
  void OnToggle(bool on);
};
