// The HUD reveal steps whose button copy pops up and flies onto the real button.
#include "core/ProjectUtility.h"
#include "core/SoundPlayer.h"
#include "data/tables/SingletonScriptableObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/HUDLeft.h"
#include "screens/HudRight.h"
#include "tutorial/TutorialEntityAdsFreeIconOpen.h"
#include "tutorial/TutorialEntityDailyQuestOpen.h"
#include "tutorial/TutorialEntityPackageOpen.h"
#include "tutorial/TutorialEntityRightButtonOpen.h"
#include "tutorial/TutorialFlight.h"
#include "tutorial/TutorialScene.h"
#include "ui/UISystem.h"

namespace Scene = Kestovar::TutorialScene;
namespace Flight = Kestovar::TutorialFlight;

namespace {
template <class T>
T* Hud() {
  Kestovar::UISystem* ui = Scene::UI();
  return ui ? ui->GetUI<T>() : nullptr;
}

// The flight of a single-copy step: at the end the step's Done, then the arrival action again (the
// face stays shown whatever the HUD did meanwhile).
template <class Step>
void FlyOne(Step& step, engine::Transform* target, std::function<void()> arrival) {
  engine::ui::RectTransform* copy = step.trans.get();
  if (!copy) {
    step.Done();
    arrival();
    return;
  }
  engine::Ref<TutorialEntity> self(&step);
  const engine::Vector3 at = target ? target->position() : copy->position();
  Flight::PopAndFly(*copy, at, arrival, [self, arrival] {
    if (TutorialEntity* s = self.get()) s->Done();
    arrival();
  });
}
}  // namespace

void TutorialEntityAdsFreeIconOpen::StartEntity() {
  TutorialEntity::StartEntity();
  // A player who is ads-free (who may have bought the offer a step before) has no ad-free button: none
  // is brought in, so none is left in the HUD to sell what the player owns.
  if (ProjectUtility::IsSkipAds()) {
    // The button an earlier step hid the face of stays as the HUD's rule has it (hidden).
    if (HudRight* right = Hud<HudRight>()) {
      right->SetAdsBtnTutorial(true);
      right->UpdateADFree();
    }
    ClearUndo(Scene::kAdsFreeFaceKey);
    Done();
    return;
  }
  if (trans) Flight::Prepare(*trans);
  if (HudRight* right = Hud<HudRight>()) {
    right->SetAdsBtnTutorial(false);
    engine::Ref<HudRight> held(right);
    RecordUndo(Scene::kAdsFreeFaceKey, [held] {
      if (HudRight* r = held.get()) {
        r->SetAdsBtnTutorial(true);
        r->UpdateADFree();
      }
    });
  }
  StartCoroutine(DelayFlying());
}
engine::Routine TutorialEntityAdsFreeIconOpen::DelayFlying() {
  co_await engine::NextFrame{};
  HudRight* right = Hud<HudRight>();
  engine::Ref<HudRight> held(right);
  engine::Ref<TutorialEntityAdsFreeIconOpen> self(this);
  FlyOne(*this, right ? right->GetNoadsTrans() : nullptr, [held, self] {
    if (HudRight* r = held.get()) r->SetAdsBtnTutorial(true);
    if (TutorialEntityAdsFreeIconOpen* step = self.get()) step->ClearUndo(Scene::kAdsFreeFaceKey);
  });
}

void TutorialEntityDailyQuestOpen::StartEntity() {
  TutorialEntity::StartEntity();
  if (trans) Flight::Prepare(*trans);
  if (HUDLeft* left = Hud<HUDLeft>()) left->SetDailyQuestBtnShow(false);
  StartCoroutine(DelayFlying());
}
engine::Routine TutorialEntityDailyQuestOpen::DelayFlying() {
  co_await engine::NextFrame{};
  HUDLeft* left = Hud<HUDLeft>();
  engine::Ref<HUDLeft> held(left);
  FlyOne(*this, left ? left->GetDailyQuestBtnTrans() : nullptr, [held] {
    if (HUDLeft* l = held.get()) l->SetDailyQuestBtnShow(true);
  });
}

void TutorialEntityPackageOpen::StartEntity() {
  TutorialEntity::StartEntity();
  if (trans) Flight::Prepare(*trans);
  if (HudRight* right = Hud<HudRight>()) {
    right->SetPackageBtnShow(false);
    // A map that ends before the copy lands shows the group's face all the same.
    engine::Ref<HudRight> held(right);
    RecordUndo(Scene::kPackageFaceKey, [held] {
      if (HudRight* r = held.get()) r->SetPackageBtnShow(true);
    });
  }
  StartCoroutine(DelayFlying());
}
engine::Routine TutorialEntityPackageOpen::DelayFlying() {
  co_await engine::NextFrame{};
  HudRight* right = Hud<HudRight>();
  engine::Ref<HudRight> held(right);
  engine::Ref<TutorialEntityPackageOpen> self(this);
  FlyOne(*this, right ? right->GetPackageTrans() : nullptr, [held, self] {
    if (HudRight* r = held.get()) r->SetPackageBtnShow(true);
    if (TutorialEntityPackageOpen* step = self.get()) step->ClearUndo(Scene::kPackageFaceKey);
  });
}

void TutorialEntityRightButtonOpen::StartEntity() {
  TutorialEntity::StartEntity();
  if (noads) Flight::Prepare(*noads, true);
  if (shop) Flight::Prepare(*shop, true);
  right_ = Hud<HudRight>();
  if (HudRight* right = right_.get()) {
    right->SetPiggyBtnTutorial(false);
    right->SetShopBtnTutorial(false);
  }
  StartCoroutine(StartFlights());
}

engine::Routine TutorialEntityRightButtonOpen::StartFlights() {
  co_await engine::WaitForSeconds{0.05f};
  HudRight* right = right_.get();
  engine::Ref<HudRight> held(right);
  engine::Transform* piggy = right ? right->GetPiggyTrans() : nullptr;
  engine::Transform* shopBtn = right ? right->GetShopTrans() : nullptr;
  const engine::Vector3 piggyAt = piggy ? piggy->position() : engine::Vector3{};
  const engine::Vector3 shopAt = shopBtn ? shopBtn->position() : engine::Vector3{};
  auto piggyFace = [held] {
    if (HudRight* r = held.get()) r->SetPiggyBtnTutorial(true);
  };
  auto shopFace = [held] {
    if (HudRight* r = held.get()) r->SetShopBtnTutorial(true);
  };
  if (!noads && !shop) {
    // Nothing to fly, so no flight would ever end the step: the buttons simply show.
    piggyFace();
    shopFace();
    Done();
    co_return;
  }
  StartCoroutine(DelayFlying(noads, piggyAt, piggyFace));
  StartCoroutine(DelayFlying(shop, shopAt, shopFace));
}

engine::Routine TutorialEntityRightButtonOpen::DelayFlying(engine::Ref<engine::ui::RectTransform> copy,
                                                           engine::Vector3 target,
                                                           std::function<void()> arrival) {
  co_await engine::NextFrame{};
  engine::ui::RectTransform* flying = copy.get();
  if (!flying) co_return;
  engine::Ref<TutorialEntity> self(this);
  Flight::PopAndFly(*flying, target, arrival, [self, arrival] {
    if (auto* sound = Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::Instance())
      sound->PlaySound("effect_vorel_get_reward");
    // The first flight to land ends the step; the second one's Done changes nothing.
    if (TutorialEntity* s = self.get()) s->Done();
    arrival();
  });
}
