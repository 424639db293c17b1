#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine
namespace Kestovar {
class SubjugationBuffData;
class SubjugationBuffIcon;
}  // namespace Kestovar

// The three pictures of a subjugation buff: who it is for (units or heroes), which of them (a line,
// a grade or all) and what it does.
class ItemSubjugationBuffIcon : public engine::Component {
 public:
  static constexpr int ColumIndex_Char = 1;
  static constexpr int ColumIndex_Prop = 2;
  static constexpr int ColumIndex_Buff = 3;

  engine::Ref<engine::ui::Image> iconChar;
  engine::Ref<engine::ui::Image> iconProp;
  engine::Ref<engine::ui::Image> iconBuff;
  std::shared_ptr<Kestovar::SubjugationBuffIcon> table;

  void Set(const Kestovar::SubjugationBuffData& row);
  // Nothing for a buff without its row.
  void Set(int buffIdx);

  // The three pictures side by side under parent.
  static ItemSubjugationBuffIcon& Build(engine::GameObject& parent, const char* name);

 private:
  void Show(engine::ui::Image* image, int column, int value);
};
