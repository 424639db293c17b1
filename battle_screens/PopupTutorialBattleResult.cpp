/*
 * Shows the outcome of a tutorial battle and carries out the choice made on it. Set picks one of
 * two looks, each with its own title and button. Next hides the popup and starts the following
 * battle behind a fade, or takes the way home after the last battle; going home releases the
 * camera, unloads the UI and changes the game type.
 */
#include "battle_screens/PopupTutorialBattleResult.h"

#include <string>

#include "battle/InGameTutorial.h"
#include "battle_screens/BattleResultAnimator.h"
#include "core/GameRoot.h"
#include "core/effects/EffectSystem.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/PopupDimFadeInOut.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"
#include "village/InGameMode.h"
#include "village/InGameSystem.h"
#include "village/PanAndZoom.h"

void PopupTutorialBattleResult::Awake() {
  UIBase::Awake();
  // The listeners test a Ref instead of using this directly, so a click that comes after the popup
  // is gone does nothing.
  engine::Ref<PopupTutorialBattleResult> self(this);
  if (NextStageBtn)
    NextStageBtn->onClick.AddListener([self] {
      if (self) self->OnClickNext();
    });
  if (GotoHomeBtn)
    GotoHomeBtn->onClick.AddListener([self] {
      if (self) self->OnClickGoToHome();
    });
}

void PopupTutorialBattleResult::Set(bool first) {
  // Exactly one title and one button are switched on, since both pairs are built at the same
  // positions and would overlap.
  if (NextStageBtn) NextStageBtn->gameObject().SetActive(first);
  if (victoryObj) victoryObj->SetActive(first);
  if (GotoHomeBtn) GotoHomeBtn->gameObject().SetActive(!first);
  if (defeatObj) defeatObj->SetActive(!first);
  // The animator gets the same outcome as the objects, so its look agrees with the title shown.
  if (engine::anim::Animator* anim = activeAnimator.get()) anim->SetBool("Win", first);
}

void PopupTutorialBattleResult::OnClickNext() {
  // The popup hides even when the checks below find no tutorial running.
  Hide();
  GameRoot* root = GameRoot::Instance();
  if (!root || !root->InGameSystem().GetInGame<InGameTutorial>()) return;
  // After the last battle the next one would replay it for ever: the way on is home.
  if (lastBattle) {
    // Leaves before the clearing below, as the way home clears the effects itself.
    OnClickGoToHome();
    return;
  }
  // Find comes first, so the effects are cleared only where the system is present.
  if (root->Find<EffectSystem>()) root->EffectSystem().Clear();
  root->UISystem().OpenUI<PopupDimFadeInOut>([](PopupDimFadeInOut& fade) {
    fade.Init(
        [] {
          // The root and mode are looked up again when the fade calls back, because either may
          // have changed since the click. Nothing is captured, so the popup need not live that
          // long.
          GameRoot* r = GameRoot::Instance();
          if (InGameTutorial* mode = r ? r->InGameSystem().GetInGame<InGameTutorial>() : nullptr)
            mode->PlayNextGame();
        },
        false);
  });
}

void PopupTutorialBattleResult::OnClickGoToHome() {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  if (root->Find<EffectSystem>()) root->EffectSystem().Clear();
  InGameMode* mode = root->InGameSystem().CurInGame.get();
  if (PanAndZoom* cam = mode ? mode->IngameCamera() : nullptr) {
    // Done before the game type changes, while CurInGame still leads to this mode's camera.
    cam->StopBoundsCheck(false);
    cam->FreezeMove(false);
  }
  // The popup is itself part of the UI, so from here on only the local root is used and no member.
  root->UISystem().UnLoadUIAll();
  root->ChangeGameType(GameType::Main, false, {});
}

void PopupTutorialBattleResult::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupTutorialBattleResult",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupTutorialBattleResult>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {860, 700};
        // With no close button and no closing by the dim, the player has to leave through one of
        // the two buttons.
        options.closeButton = false;
        options.dimCloses = false;
        // In place of the standard show and hide animator: the same show and hide with the outcome's look.
        options.animated = false;
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        Kestovar::BattleResultAnimator::Attach(root, popup);
        engine::GameObject& content = *parts.content;
        auto& victory = SharedPopups::AddText(content, "Victory", {0, 180}, {700, 140}, 80);
        victory.gameObject().AddComponent<LocalizeString>().keyLocalize = "str_battle_victory";
        popup.victoryObj = &victory.gameObject();
        auto& defeat = SharedPopups::AddText(content, "Defeat", {0, 180}, {700, 140}, 80);
        defeat.gameObject().AddComponent<LocalizeString>().keyLocalize = "str_battle_defeat";
        popup.defeatObj = &defeat.gameObject();
        // Each AddButton call points this at the new button's text, so the key must be set before
        // the next call replaces it.
        engine::ui::Text* label = nullptr;
        popup.NextStageBtn = &SharedPopups::AddButton(content, "NextStageBtn", {0, -200}, {360, 110}, &label);
        label->gameObject().AddComponent<LocalizeString>().keyLocalize = "str_battle_next";
        popup.GotoHomeBtn = &SharedPopups::AddButton(content, "GotoHomeBtn", {0, -200}, {360, 110}, &label);
        label->gameObject().AddComponent<LocalizeString>().keyLocalize = "str_battle_home";
      },
      true);
}
