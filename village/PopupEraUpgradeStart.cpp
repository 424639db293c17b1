/*
 * Announces a new era and brings the village and the HUD over to it in two stages. Init writes the
 * title, emblem and benefit lines from the era row. An event inside the show animation then
 * changes the village stage while the popup is open. Hide flies the emblem to the HUD, and its
 * landing tells the HUD's user widget and the village fire to change. The animator controller, the
 * event name and the show state's name must therefore agree with each other.
 */
#include "village/PopupEraUpgradeStart.h"

#include <string>
#include <utility>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/tables/generated/EraData.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/system/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/HUD.h"
#include "screens/HUDUserInfoComponent.h"
#include "ui/UIBaseStateMachine.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameFire.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/PopupEraUpgradeInfo.h"

using Kestovar::SharedPopups;

namespace {

// The clip's event and the check in OnAnimationEvent both use this constant; if they differed, the
// village would not change era.
constexpr const char* kEraSwitchEvent = "OnEraObjectUpgrade";

// The screen's show and hide like every popup's, with a longer show that carries the era switch.
std::shared_ptr<const engine::anim::AnimatorController> Controller() {
  // Built on the first call and then shared by every popup of this kind.
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        auto init = std::make_shared<engine::AnimationClip>();
        init->name = "EraStart_Init";
        init->length = PopupEraUpgradeStart::ShowLength;
        engine::AnimationEvent swap;
        // The switch time has to lie within ShowLength, or the clip ends before its event is
        // reached.
        swap.time = PopupEraUpgradeStart::EraSwitchTime;
        swap.functionName = kEraSwitchEvent;
        init->events.push_back(swap);
        auto hide = std::make_shared<engine::AnimationClip>();
        hide->name = "EraStart_Hide";
        hide->length = 0.2f;
        b.Clip(init).Clip(hide);
        b.Trigger("Hide");
        // Init leads on to Idle, where the open popup rests, and Hide leads back to Empty. Init is
        // the state that RegisterAssets names as the show state.
        b.State("Empty", "").State("Init", "EraStart_Init").State("Idle", "").State("Hide", "EraStart_Hide");
        b.Default("Empty");
        b.Transition("Init", "Idle", 1.0f);
        b.Transition("Hide", "Empty", 1.0f);
      });
  return controller;
}

// Looks the stage up anew on each call, so the landing code gets the stage that is current then.
// It gives null if the root, the village or its current stage is missing, and callers check for
// that.
InGameStage* VillageStage() {
  GameRoot* root = GameRoot::Instance();
  InGameTycoon* village = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
  return village ? village->curInGameStage.get() : nullptr;
}

}  // namespace

// The popup keeps its own share of the era row. Null data clears eraData and returns, leaving the
// widgets as they were.
void PopupEraUpgradeStart::Init(std::shared_ptr<Kestovar::EraData> data) {
  eraData = std::move(data);
  if (!eraData) return;
  if (engine::ui::Text* text = titleText.get())
    text->text(SharedPopups::Format("str_era_start", SharedPopups::Text(eraData->name())));
  // The emblem set here is also the sprite that Hide sends flying.
  if (engine::ui::Image* icon = eraIcon.get())
    if (Kestovar::Config* config = Kestovar::Config::Instance())
      icon->sprite(config->GetClassEmblem(eraData->icon()));
  Kestovar::EraBenefit::Write(eraData->idx(), benefitText);
}

void PopupEraUpgradeStart::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == kEraSwitchEvent) OnEraObjectUpgrade();
}

void PopupEraUpgradeStart::OnEraObjectUpgrade() {
  if (InGameStage* stage = VillageStage()) stage->OnChangeEra();
}

void PopupEraUpgradeStart::Hide() {
  UIBase::Hide();
  // It captures nothing and finds the HUD and the fire when it runs, so it does not depend on the
  // popup still being there when the emblem lands.
  auto landed = [] {
    if (Kestovar::UISystem* ui = GameRoot::Instance() ? &GameRoot::Instance()->UISystem() : nullptr)
      if (HUD* hud = ui->GetUI<HUD>())
        if (HUDUserInfoComponent* widget = hud->UserInfo()) widget->CallChangeEra();
    if (InGameStage* stage = VillageStage())
      if (InGameFire* fire = stage->InGameFire()) fire->CallEraChange();
  };
  Kestovar::UISystem* ui = Manager();
  HUD* hud = ui ? ui->GetUI<HUD>() : nullptr;
  engine::ui::Image* icon = eraIcon.get();
  if (!hud || !icon) {
    // Nowhere to fly to: the new era shows at once rather than never.
    landed();
    return;
  }
  const engine::Vector3 from = icon->transform().position();
  // The landing code goes in as the callback, so the HUD and the fire change when the emblem
  // arrives and not when the flight starts.
  ProjectUtility::FlySpriteEffect(icon->sprite(), from, from, hud->GetEraIconPos(), landed, -1, 0, false);
}

void PopupEraUpgradeStart::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupEraUpgradeStart",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupEraUpgradeStart>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {860, 900};
        // The builder's own animation is turned off because this popup gets its own animator
        // below.
        options.animated = false;
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        static const std::shared_ptr<Kestovar::UIBaseStateMachine> behaviour =
            std::make_shared<Kestovar::UIBaseStateMachine>();
        auto& animator = root.AddComponent<engine::anim::Animator>();
        animator.controller = Controller();
        // Unscaled time lets the show, and the era switch inside it, run on while game time is
        // slowed or stopped.
        animator.updateMode = engine::anim::Animator::UpdateMode::UnscaledTime;
        animator.AddBehaviour(behaviour);
        popup.activeAnimator = &animator;
        // This must match the name of a state in Controller.
        popup.uiShowStateName = "Init";
        engine::GameObject& content = *parts.content;
        popup.titleText = &SharedPopups::AddText(content, "Title", {0, 340}, {780, 80}, 40);
        popup.eraIcon = &SharedPopups::AddImage(content, "EraIcon", {0, 170}, {220, 220});
        // The lines run from y 10 down to -290 in steps of 60, which leaves 6 between texts 54
        // tall. Init hides those the era has no line for.
        for (int i = 0; i < 6; ++i)
          popup.benefitText.push_back(&SharedPopups::AddText(content, engine::Format("Benefit_{0}", i),
                                                             {0, 10.0f - 60.0f * static_cast<float>(i)},
                                                             {760, 54}, 26));
      },
      true);
}
