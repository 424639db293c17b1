#pragma once
#include <string>

#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"
#include "engine/system/Vector3.h"

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

// A damage number of a battle hit: it jumps up at a random slant, drops back a little and fades.
class DamageEffect : public Effect {
 public:
  static constexpr EffectPathAttribute effectPath{"Effect/Damage", false, true};
  static void BuildTemplate(engine::GameObject& root);
  // Fills a template of this family.
  static void Fill(DamageEffect& fx, engine::GameObject& root);

  // Fades as a whole.
  engine::Ref<engine::ui::CanvasGroup> group;
  // The text element in use.
  engine::Ref<engine::ui::Text> text;

  // An empty colour key keeps the template's colour; "0" shows as "1" so that a hit never reads as a miss.
  virtual void SetText(const std::string& value, const std::string& colorKey);
  // The jump, a frame at a time, after the follow and the automatic return.
  void Update() override;

 protected:
  // The jump from the current local position: from the next frame on, 0.5 s of sideways drift and
  // fade, a 0.2 s rise and a 0.3 s drop of 50 (a hundred numbers a second are shown in a battle,
  // so the motion is stepped here rather than built as tweens each time).
  void PlayMotion();
  // The text alone, for the kinds whose motion and colour are their templates' own.
  void SetTextOnly(const std::string& value);

 private:
  void PlaceMotion(float elapsed);

  bool moving_ = false;
  int motionFrame_ = 0;   // the frame it started in, which does not advance it
  double motionTime_ = 0;
  engine::Vector3 motionStart_;
  float motionDx_ = 0, motionRise_ = 0;
};
