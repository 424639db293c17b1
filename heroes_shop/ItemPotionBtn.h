#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/system/Vector2.h"

namespace engine {
class GameObject;
class ParticleSystem;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class PotionData;
}
class HeroData;
class ItemData;

// A potion button on its own, for screens other than the recovery popup: the host decides whether
// a potion may be used now (CheckPotion) and what its time does (UsePotion).
class ItemPotionBtn : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> potionBtn;
  engine::Ref<engine::ui::Image> potionImg;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> countText;
  engine::Ref<engine::GameObject> efcObj;
  engine::Ref<engine::ParticleSystem> efc;
  std::shared_ptr<HeroData> heroData;
  std::shared_ptr<ItemData> itemData;
  std::shared_ptr<const Kestovar::PotionData> tableData;
  std::function<void(int64_t)> UsePotion;
  std::function<bool()> CheckPotion;
  int64_t usePotionTimeTick = 0;

  void Init(int heroID, int potionID);
  void UpdatePotion();
  void OnClickPotion();

  void Awake() override;
  // A button with its parts under parent.
  static ItemPotionBtn& Build(engine::GameObject& parent, engine::Vector2 pos);

 private:
  int potionID_ = 0;
};
