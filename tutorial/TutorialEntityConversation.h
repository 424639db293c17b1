#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

namespace engine::ui {
class Text;
}

// One line of speech: typed out, shown whole at a tap, closed by the next tap.
class TutorialEntityConversation : public TutorialEntity {
 public:
  // The tween id of the typing.
  static constexpr const char* kPrintId = "TutorialTextPrint";
  // Seconds per UTF-16 unit of the line, markup included.
  static constexpr float kSecondsPerUnit = 0.05f;

  engine::Ref<engine::ui::Text> context;
  std::string npcTextKey;
  // The whole line is shown.
  bool isNext = false;
  std::string contextOriginal;

  void StartEntity() override;
  // The per-frame step: a release anywhere shows the whole line, or closes it once shown.
  void Update() override;
  void TextAllPrint();
};
