#pragma once
#include <string>

#include "core/ILocalizeRefresh.h"
#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"
#include "engine/system/Vector2.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class IUIEffectHost;
}

// A speech bubble over a player unit or a villager, showing a localised text for a while.
class UnitDialogEffect : public Effect, public Kestovar::ILocalizeRefresh {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/UnitDialog", false, true};
  static void BuildTemplate(engine::GameObject& root);

  engine::Ref<engine::ui::Text> text;
  // The bubble's rectangle.
  engine::Ref<engine::ui::RectTransform> BG;
  engine::Vector2 originAnchorPos;
  // Font size at creation.
  int originSize = 0;
  std::string textKey;

  void Awake() override;
  void OnDisable() override;
  // Shows the key's text for duration seconds, following parent when given.
  void SetText(const std::string& key, float duration, engine::Transform* parent);
  void SetTextSize(int size);
  void SetAnchor(engine::Vector2 anchor);
  void RefreshText() override;
  // Back in the pool with its creation-time font size.
  void OnForceCollect() override;

 protected:
  // The bubble's objects under root, wired into fx (the enemy bubble shares them).
  static void BuildBubble(engine::GameObject& root, UnitDialogEffect& fx);

 private:
  Kestovar::IUIEffectHost* UI() const;
  Kestovar::IUIEffectHost* registeredWith_ = nullptr;
};
