#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// A skip row on its own: the ticket count of a stage's skip with the explanation texts. Its button
// does nothing by itself; the buff choice carries the skip that clears a stage.
class ItemSubjugationSkip : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> skipBtn;
  engine::Ref<engine::ui::Text> skipCountText;
  std::vector<engine::Ref<engine::ui::Text>> skipDescArr;
  int stageChapter = 0;
  int stageIdx = 0;

  // Stores the island and the stage order and shows the tickets owned.
  void Set(int chapter, int idx);
  void RefreshText();
  void OnClickSkip() {}

  // The row with its button and three explanation texts under parent.
  static ItemSubjugationSkip& Build(engine::GameObject& parent, const char* name);

 protected:
  void Awake() override;
};
