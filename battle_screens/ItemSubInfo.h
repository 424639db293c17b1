#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/system/Vector2.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class ProgressText;

// One island of the subjugation map. A locked island names the era that opens it; an open one shows
// the emblem of the era its road has reached, how far the player has come and the strength of its
// next stage. Binding an open island for the first time starts its progress in the record.
class ItemSubInfo : public engine::Component {
 public:
  engine::Ref<ProgressText> textStage;
  engine::Ref<engine::ui::Text> textSP;
  engine::Ref<engine::ui::Text> textLock;
  engine::Ref<engine::ui::Image> imgChapter;
  engine::Ref<engine::ui::Button> btnChapterOpen;
  engine::Ref<engine::ui::Button> btnChapterEnter;
  engine::Ref<engine::GameObject> rootStageInfo;
  engine::Ref<engine::GameObject> rootStart;
  engine::Ref<engine::GameObject> rootLock;
  int chapterIdx = -1;
  std::function<void()> OnClickOpend;

  // Binds the card to the island of that SubjugationChapter key.
  void Set(int chapter);
  void OffStart();
  // Enters the island: its information popup for the next stage.
  void OnClickEnter();
  // Shows the card's start panel after the popup has closed the others'.
  void OnClickOpen();
  bool IsLocked() const { return locked_; }

  // A card under parent; both of its buttons enter the island.
  static ItemSubInfo& Build(engine::GameObject& parent, const char* name, engine::Vector2 position);

 protected:
  void Awake() override;

 private:
  bool locked_ = true;
};
