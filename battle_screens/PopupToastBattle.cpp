#include "battle_screens/PopupToastBattle.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Delay.h"
#include "ui/UIBaseStateMachine.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/ToastAnimator.h"

void PopupToastBattle::Set(int _type, int _subIndex, bool _fireStage, bool _subBoss, bool _start) {
  type = _type;
  subIndex = _subIndex;
  fireStage = _fireStage;
  subBoss = _subBoss;
  start = _start;
  StopCoroutine(stay_);
  stay_ = engine::Delay::AfterSeconds(*this, kShowLength + kStayLength, [this] { Hide(); });
}

void PopupToastBattle::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupToastBattle",
      [](engine::GameObject& root) {
        auto& toast = root.AddComponent<PopupToastBattle>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, toast, Kestovar::UIBaseType::Top, false);
        static const auto controller =
            engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
              auto clip = &Kestovar::ToastAnimator::Clip;
              b.Clip(clip("ToastBattle_Init", kShowLength))
                  .Clip(clip("ToastBattle_Idle", kStayLength))
                  .Clip(clip("ToastBattle_Hide", kHideLength));
              b.State("Empty", "").State("Init", "ToastBattle_Init").State("Idle", "ToastBattle_Idle");
              b.State("Hide", "ToastBattle_Hide");
              b.Default("Empty");
              b.Transition("Init", "Idle", 1.0f);
              b.Transition("Hide", "Empty", 1.0f);
            });
        static const auto behaviour = std::make_shared<Kestovar::UIBaseStateMachine>();
        auto& animator = Kestovar::ToastAnimator::Add(root, controller);
        // The battle's banner keeps to the battle's time.
        animator.updateMode = engine::anim::Animator::UpdateMode::Normal;
        animator.AddBehaviour(behaviour);
        toast.activeAnimator = &animator;
        toast.uiShowStateName = "Init";
      },
      true);
}
