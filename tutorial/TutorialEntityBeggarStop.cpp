/*
 * Starts the typed line of the base conversation, then pauses the first active walker. The first
 * release during typing shows the whole line; the next resumes the walker and completes the step.
 */
#include "tutorial/TutorialEntityBeggarStop.h"

#include "core/GameRoot.h"
#include "tutorial/TutorialHighlight.h"
#include "village/InGameBeggar.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace H = Kestovar::TutorialHighlight;

void TutorialEntityBeggarStop::StartEntity() {
  TutorialEntityConversation::StartEntity();
  GameRoot* root = GameRoot::Instance();
  InGameTycoon* village = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
  beggar = village ? village->GetActiveProduct(0) : nullptr;
  if (InGameBeggar* walker = beggar.get()) walker->Pause(false);
}

void TutorialEntityBeggarStop::Update() {
  if (Complete || !H::PointerReleased()) return;
  if (!isNext) {
    TextAllPrint();
    return;
  }
  // The walker may have gone during the conversation, and the step still completes.
  if (InGameBeggar* walker = beggar.get()) walker->Resume();
  Done();
  isNext = false;
}
