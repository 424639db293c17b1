/*
 * Boots the shipped game and taps through its opening screens until the first tutorial's map runs.
 * Each screen is waited for before its button is tapped, since a later one appears only after the
 * earlier tap. A wait that times out or a tap that fails returns null; otherwise the caller owns
 * the running harness.
 */
#include <string>

#include "core/GameRoot.h"
#include "engine/ui/Button.h"
#include "screens/PageIntro.h"
#include "screens/PageIntroFirst.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tests/tutorial/TutorialMapArrivals.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupMessage.h"

namespace tuttest {

namespace {

using Kestovar::testing::ShownScreen;

}  // namespace

// A new player: the first intro skipped (with its dialog's yes), the second intro closed by its end
// button, whose close starts tutorial "1".
std::unique_ptr<GameHarness> ArriveAtTutorial1() {
  auto harness = std::make_unique<GameHarness>(Kestovar::testing::ShippedOptions());
  GameHarness& h = *harness;
  h.loadComplete = [] { return GameRoot::LoadComplete; };
  if (!h.BootToLoadComplete()) return nullptr;
  PageIntroFirst* first = nullptr;
  // Assigning inside the condition keeps the pointer from the very check that ends the wait, so it
  // is not null below.
  if (!h.StepUntil([&] { return (first = ShownScreen<PageIntroFirst>()) != nullptr; }, 3)) return nullptr;
  h.StepSeconds(1);
  if (!h.Tap(*first->SkipBtn)) return nullptr;
  Kestovar::PopupMessage* dialog = nullptr;
  if (!h.StepUntil([&] { return (dialog = ShownScreen<Kestovar::PopupMessage>()) != nullptr; }, 3))
    return nullptr;
  if (!h.Tap(*dialog->YesBtn)) return nullptr;
  PageIntro* second = nullptr;
  if (!h.StepUntil([&] { return (second = ShownScreen<PageIntro>()) != nullptr; }, 10)) return nullptr;
  h.Step(2);
  if (!h.Tap(*second->EndBtn)) return nullptr;
  if (!WaitForRunningMap(h)) return nullptr;
  return harness;
}

}  // namespace tuttest
