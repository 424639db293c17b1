/*
 * Inspects a running game for traces a tutorial map may leave behind. One function collects
 * leftover states as lines of text, which the free-play check turns into test failures together
 * with the undo ledger's own record of the last map's end. The back-key check works from the
 * outside: it closes the popups and sees whether the exit dialog answers.
 */
#include "tests/tutorial/TutorialMapChecks.h"

#include <gtest/gtest.h>

#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "heroes_shop/ShopHeroGachaComponent.h"
#include "tests/support/GameHarness.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupMessage.h"
#include "village/InGameAllUnitBuyUI.h"
#include "village/InGameBarracks.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/ItemCardButtonUpgrade.h"
#include "village/PopupFarmBooster.h"

namespace tuttest {

std::vector<std::string> TutorialStateLeft() {
  std::vector<std::string> left;
  GameRoot* root = GameRoot::Instance();
  // A missing game yields a line too, so a caller that only checks for an empty list still fails.
  if (!root) return {"no game"};
  if (engine::Time::timeScale() != 1)
    left.push_back("time scale " + std::to_string(engine::Time::timeScale()));
  if (InGameAllUnitBuyUI::TutorialPrice) left.push_back("InGameAllUnitBuyUI::TutorialPrice");
  if (PopupFarmBooster::TutorialBooster) left.push_back("PopupFarmBooster::TutorialBooster");
  if (ShopHeroGachaComponent::TutorialMode) left.push_back("ShopHeroGachaComponent::TutorialMode");
  if (root->TutorialSystem().IsActive("")) left.push_back("a tutorial is active");
  for (auto* card : engine::FindObjectsOfType<ItemCardButtonUpgrade>(true))
    if (card->isTutorialMode) left.push_back("an upgrade card in tutorial mode");
  if (auto* village = root->InGameSystem().GetInGame<InGameTycoon>()) {
    if (InGameStage* stage = village->curInGameStage.get()) {
      for (const auto& ref : stage->barracksArr) {
        InGameBarracks* floor = ref.get();
        // Floors that are closed or hidden may rightly have inactive parts, so only open, visible
        // ones are examined.
        if (!floor || !floor->IsOpen() || floor->IsHide()) continue;
        for (const auto& part : floor->hidingObjList)
          if (part && !part->activeSelf())
            left.push_back("open barracks " + floor->gameObject().name() + " hidden");
      }
    }
  }
  return left;
}

void ExpectBackInFreePlay() {
  TutorialSystem& tutorials = GameRoot::Instance()->TutorialSystem();
  EXPECT_FALSE(tutorials.IsActive(""));
  const std::vector<std::string> left = tutorials.UndoLedger().LeftAtLastEnd();
  // The ledger can name a switch it has already put back, so this catches what the look at the
  // live state below cannot.
  EXPECT_TRUE(left.empty()) << Joined(left);
  EXPECT_TRUE(TutorialStateLeft().empty()) << Joined(TutorialStateLeft());
}

std::string Joined(const std::vector<std::string>& items) {
  std::string all;
  // The separator goes in only once there is text: {"a", "b"} gives "a; b", and an empty list
  // gives an empty string.
  for (const auto& s : items) all += (all.empty() ? "" : "; ") + s;
  return all;
}

bool BackKeyOpensTheExitDialog(GameHarness& h) {
  GameRoot& root = *GameRoot::Instance();
  // A popup closed can open the next one (a hero draw closed shows the drawn heroes): closed again.
  for (int i = 0; i < 3; ++i) {
    root.UISystem().ClosePopupAll();
    h.StepSeconds(1);
  }
  h.PressBack();
  return h.StepUntil(
      [&] {
        auto* dialog = root.UISystem().GetUI<Kestovar::PopupMessage>();
        return dialog && dialog->gameObject().activeInHierarchy();
      },
      2);
}

}  // namespace tuttest
