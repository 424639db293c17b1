#pragma once
#include "engine/core/Ref.h"

class HUDBottom;
class InGameStage;
class InGameTycoon;
class TutorialEntity;
namespace Kestovar {
class UIBase;
class UISystem;
}  // namespace Kestovar

namespace Kestovar {

// What the scene and waiting steps act on, each looked up when a step needs it (a step that outlives
// a scene change finds none and skips its action), and the undo-ledger keys of the game-wide switches
// they change.
namespace TutorialScene {

// The screen manager of the running root, or none.
UISystem* UI();
// The current village mode, or none while another mode runs.
InGameTycoon* Village();
// The village stage, or none before it has loaded.
InGameStage* Stage();
// The bottom pager the screen manager holds, or none.
HUDBottom* Bottom();

// Ends the step the next time the popup finishes showing (showWait) or hiding. The step's end is
// added to the popup's hook, after what the screen manager put there (the back key's return, the
// release of an uncached popup), so none of that is lost; a step gone by then ends nothing.
void EndOnNext(UIBase& popup, bool showWait, const engine::Ref<TutorialEntity>& step);

// Undo-ledger keys.
inline constexpr const char* kFreeUnitBuyKey = "free_unit_buy";
inline constexpr const char* kFreeBoosterKey = "free_booster";
inline constexpr const char* kGachaTutorialKey = "gacha_tutorial_mode";
inline constexpr const char* kBarracksHiddenKey = "barracks_hidden";
inline constexpr const char* kFireFullKey = "fire_full";
inline constexpr const char* kEraUpDimKey = "era_up_dim";
inline constexpr const char* kTutorialObjectsKey = "stage_tutorial_objects";
inline constexpr const char* kCheckBtnCardsKey = "check_btn_card_tutorial";
// A HUD button whose face a reveal step hides until its copy lands on it.
inline constexpr const char* kAdsFreeFaceKey = "hud_ads_free_face";
inline constexpr const char* kPackageFaceKey = "hud_package_face";

}  // namespace TutorialScene
}  // namespace Kestovar
