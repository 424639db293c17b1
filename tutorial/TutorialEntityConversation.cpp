#include "tutorial/TutorialEntityConversation.h"

#include "engine/system/Strings.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialHighlight.h"
#include "ui/popups/SharedPopups.h"

namespace H = Kestovar::TutorialHighlight;

void TutorialEntityConversation::StartEntity() {
  TutorialEntity::StartEntity();
  contextOriginal = Kestovar::SharedPopups::Text(npcTextKey);
  isNext = false;
  engine::ui::Text* text = context.get();
  if (!text) {
    // Nothing to type into: the line counts as shown.
    isNext = true;
    return;
  }
  text->text("");
  const float seconds = kSecondsPerUnit * static_cast<float>(engine::Utf16Length(contextOriginal));
  // The typing may end after a skip destroyed the step: the reference then reads as none.
  engine::tween::TextTo(*text, contextOriginal, seconds, true)
      .SetId(kPrintId)
      .OnComplete([self = engine::Ref<TutorialEntityConversation>(this)] {
        if (auto* step = self.get()) step->isNext = true;
      });
}

void TutorialEntityConversation::Update() {
  if (Complete || !H::PointerReleased()) return;
  if (!isNext) {
    TextAllPrint();
    return;
  }
  Done();
  isNext = false;
}

void TutorialEntityConversation::TextAllPrint() {
  engine::tween::Kill(kPrintId, false);
  if (engine::ui::Text* text = context.get()) text->text(contextOriginal);
  isNext = true;
}
