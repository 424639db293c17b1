#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class EraData;
class EraItemData;
class QuestPassData;
}  // namespace Kestovar

// One condition line of an era list: its icon, its text and a tick once it is met.
class ItemEraCondition : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::GameObject> checkObj;

  void Show(bool show);
  void SetItem(const Kestovar::EraItemData& item, const Kestovar::EraData& nextEra);
  void SetLevel(const Kestovar::EraData& nextEra);
  // The pass row is not read: the count comes from the player's pass levels.
  void SetQuest(const Kestovar::QuestPassData* row);
  // The quests cleared plus those of every pass level from 2 up to the player's.
  static int QuestCount();
};
