/*
 * Turns the player's stage record into the state of the village scene, then updates that scene as
 * floors open, money comes in or the era changes. Init has to run first: it stores nextOpenFloor_,
 * requests the floor-adding widget and sets up each floor. The widget arrives through a callback,
 * so addUI and barracksLoadDone let Init and PlaceAddUI finish the job in either order. Later
 * openings go through OpenBarracks and OpenStep, which read the record afresh. Floors are looked
 * up by position, and a missing one is skipped.
 */
#include "village/InGameStage.h"

#include <algorithm>
#include <memory>

#include "core/GameRoot.h"
#include "core/SoundPlayer.h"
#include "core/Utility.h"
#include "core/effects/EffectSystem.h"
#include "core/effects/FacilityOpenEffect.h"
#include "data/player/EraData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/Era.h"
#include "data/tables/SingletonScriptableObject.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/rx/Observable.h"
#include "engine/time/Time.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "village/InGameBarracks.h"
#include "village/InGameBarracksAddUI.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameBarracksFarm.h"
#include "village/InGameBarracksLab.h"
#include "village/InGameBarracksSubjugationEnd.h"
#include "village/InGameBarracksUpgrade.h"
#include "village/InGameFire.h"
#include "village/InGameRabbit.h"
#include "village/InGameSystem.h"
#include "village/ModeCamera.h"
#include "village/PanAndZoom.h"

using Kestovar::PlayerContext;
using Kestovar::Utility;

namespace {

// Tries to give the object back to the asset system first and destroys it directly only when that
// call returns false. Null is accepted, so a caller can pass an empty Ref's pointer.
void ReleaseObject(engine::GameObject* go) {
  if (go && !engine::Assets::ReleaseInstance(go)) engine::Destroy(go);
}

// Without an era state the player counts as being in era 1.
int CurrentEra(const StageData& stage) {
  return stage.EraState ? stage.EraState->CurrentEra : 1;
}

}  // namespace

// The numbered steps depend on their order: the widget callback reads nextOpenFloor_, so that is
// stored before the load starts. onComplete is called even when there is no stage record, so the
// caller's chain goes on.
void InGameStage::Init(std::function<void()> onComplete) {
  StageData* stage = PlayerContext::Stage();
  GameRoot* root = GameRoot::Instance();
  if (!stage) {
    if (onComplete) onComplete();
    return;
  }
  const int era = CurrentEra(*stage);
  // 1. The dim shows when the torches already reach the next era.
  if (engine::SpriteRenderer* dim = eraUpDim.get()) {
    auto eras = PlayerContext::Table<Kestovar::Era>();
    auto next = eras ? eras->GetData(era + 1) : nullptr;
    const int torches = stage->EraState ? stage->EraState->EraItem : 0;
    // With no row for era + 1 there is nothing to reach, so the dim stays hidden however many
    // torches there are.
    Utility::SetActiveCheck(&dim->gameObject(), next && torches >= next->item_value());
  }
  // 2.
  SetEraBgObject();
  // 3.
  nextOpenFloor_ = stage->NextOpenOrder;
  // 4.
  if (!addUI && root) {
    // The callback holds a Ref rather than this, so a widget that arrives after the stage is gone
    // is ignored.
    engine::Ref<InGameStage> self(this);
    root->UISystem().LoadFloatingUI<InGameBarracksAddUI>(
        [self](InGameBarracksAddUI& widget) {
          if (InGameStage* me = self.get()) me->PlaceAddUI(widget);
        },
        false);
  }
  // 5. The floors by order, as many as there are roots.
  std::vector<std::shared_ptr<Kestovar::BarracksBasicData>> rows;
  if (auto table = PlayerContext::Table<Kestovar::BarracksBasic>()) rows = table->DataList();
  // Null rows sort as order 0, and the stable sort keeps rows of equal order in table order.
  // Sorting must come before the cut below, which drops the highest orders.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return (a ? a->order() : 0) < (b ? b->order() : 0); });
  if (rows.size() > BarracksRoots.size()) rows.resize(BarracksRoots.size());
  // 6.
  for (const auto& row : rows) {
    if (!row) continue;
    const int order = row->order();
    InGameBarracks* floor = GetBarracksByOrder(order);
    if (!floor) continue;
    floor->Init(row->idx(), order);
    // An order outside the list gives the floor no path here, whereas GetPath would clamp to the
    // nearest one.
    floor->Set(order >= 0 && order < static_cast<int>(SlotPathList.size()) ? SlotPathList[order].get()
                                                                           : nullptr);
    // With NextOpenOrder 1 and three floors, floor 0 opens while floors 1 and 2 are hidden.
    if (order < nextOpenFloor_)
      floor->SetOpen(true);
    else
      floor->SetHide(true);
    floor->gameObject().SetActive(true);
  }
  if (InGameBarracksLab* lab = barracksLab.get()) lab->Init();
  if (InGameBarracksUpgrade* hall = barracksUpgrade.get()) hall->Init();
  // 7.
  if (InGameBarracksEnd* ground = barracksEnd.get()) ground->Init();
  if (InGameBarracksSubjugationEnd* ground = barracksSubjEnd.get()) ground->Init();
  if (InGameBarracksFarm* farm = barracksFarm.get()) farm->Init();
  if (::InGameFire* fire = ingameFire.get()) fire->Init();
  if (::InGameRabbit* rabbit = ingameRabbit.get()) rabbit->Init();
  // 8.
  barracksLoadDone = true;
  // The clamp has to follow the floor loop. With three roots and NextOpenOrder 3, the loop opens
  // floors 0 to 2 and the value then becomes 2; clamped earlier, floor 2 would have been hidden.
  nextOpenFloor_ = std::min(nextOpenFloor_, static_cast<int>(BarracksRoots.size()) - 1);
  // 9.
  if (InGameBarracksAddUI* widget = addUI.get()) widget->UpdateTarget();
  // 10.
  SetVisibleTuto(!(root && root->TutorialSystem().IsClearTuto("1")));
  // 11.
  FocusFirstBarracks();
  // 12.
  if (root) root->InGameSystem().InitPopups();
  // 13.
  if (onComplete) onComplete();
}

void InGameStage::SetEraBgObject() {
  StageData* stage = PlayerContext::Stage();
  const int era = stage ? CurrentEra(*stage) : 1;
  bool matched = false;
  for (int i = 0; i < static_cast<int>(eraObjectList.size()); ++i) {
    const bool show = era == i + 1;
    matched = matched || show;
    Utility::SetActiveCheck(eraObjectList[i].get(), show);
  }
  // An era outside the list, such as 9 with eight backgrounds, falls back to the first one so the
  // village is not left without a background.
  if (!matched && !eraObjectList.empty()) Utility::SetActiveCheck(eraObjectList.front().get(), true);
}

// Decides whether the newly loaded widget shows now, later or not at all. Only floor 1 is checked
// against the player's money; other floors within range are revealed at once.
void InGameStage::PlaceAddUI(InGameBarracksAddUI& widget) {
  addUI = &widget;
  StageData* stage = PlayerContext::Stage();
  if (!stage || stage->IsMaxFloor()) {
    widget.gameObject().SetActive(false);
    return;
  }
  if (nextOpenFloor_ == 1) {
    // The content keeps idx = order + 1, so the next floor's row is found by its idx.
    auto table = PlayerContext::Table<Kestovar::BarracksBasic>();
    auto row = table ? table->GetData(nextOpenFloor_ + 1) : nullptr;
    InGameBarracks* floor = GetBarracksByOrder(nextOpenFloor_);
    if (!row) {
      widget.gameObject().SetActive(false);
      if (floor) floor->SetStone(true);
      return;
    }
    IUserDataMode* mode = PlayerContext::Mode();
    const engine::BigInteger cost(row->open_cost());
    // Without a user data mode the price is not checked and the widget is revealed.
    if (mode && mode->Money().Value() < cost) {
      widget.gameObject().SetActive(false);
      if (floor) floor->SetStone(true);
      engine::Ref<InGameStage> self(this);
      // First ends the subscription after one match, so later money changes do not reveal the
      // widget again. The cost is captured by value because this function has returned by then,
      // and AddTo ties the subscription to the stage.
      mode->Money()
          .Changes()
          .Where([cost](const engine::BigInteger& money) { return money >= cost; })
          .First()
          .Subscribe([self](const engine::BigInteger&) {
            if (InGameStage* me = self.get()) me->RevealAddUI();
          })
          .AddTo(*this);
      return;
    }
  } else if (nextOpenFloor_ >= static_cast<int>(BarracksRoots.size())) {
    widget.gameObject().SetActive(false);
    return;
  }
  RevealAddUI();
}

// Reached straight from PlaceAddUI or later from its money subscription, so the widget is fetched
// again and may be gone.
void InGameStage::RevealAddUI() {
  InGameBarracksAddUI* widget = addUI.get();
  if (!widget) return;
  widget->gameObject().SetActive(true);
  if (InGameBarracks* floor = GetBarracksByOrder(nextOpenFloor_)) floor->SetStone(false);
  if (nextOpenFloor_ >= 0 && nextOpenFloor_ < static_cast<int>(BarracksRoots.size()))
    if (engine::Transform* at = BarracksRoots[nextOpenFloor_].get())
      widget->transform().position(at->position());
  widget->Init(nullptr);
  // While Init is still running the floors may not be set up yet; Init then makes this call itself
  // in step 9.
  if (barracksLoadDone) widget->UpdateTarget();
}

// The floor above is handled second so that the widget ends up there: opening floor 0 places it at
// root 0, then moves it to root 1. Above the last floor, OpenStep finds nothing and returns.
void InGameStage::OpenBarracks(int order, bool openHide) {
  OpenStep(order, openHide);
  if (!openHide) OpenStep(order + 1, true);
}

void InGameStage::OpenStep(int order, bool openHide) {
  InGameBarracks* floor = GetBarracksByOrder(order);
  if (!floor) return;
  floor->gameObject().SetActive(true);
  if (openHide)
    floor->SetHide(true);
  else
    floor->SetOpen(true);
  // Find is checked first so that the effect is skipped when no effect system exists. It plays for
  // a floor that is only revealed, too.
  if (GameRoot* root = GameRoot::Instance(); root && root->Find<EffectSystem>())
    root->EffectSystem().Play<FacilityOpenEffect>(floor->transform().position());
  StageData* stage = PlayerContext::Stage();
  InGameBarracksAddUI* widget = addUI.get();
  if (!stage || !widget) return;
  // The widget's visibility follows the player's record as it stands at this call, not
  // nextOpenFloor_, which keeps its value from Init.
  if (stage->IsMaxFloor()) {
    widget->gameObject().SetActive(false);
  } else if (stage->NextOpenOrder < static_cast<int>(BarracksRoots.size())) {
    widget->gameObject().SetActive(true);
    floor->SetStone(false);
    // No check for a negative order is needed, since GetBarracksByOrder has already returned a
    // floor for it.
    if (order < static_cast<int>(BarracksRoots.size()))
      if (engine::Transform* at = BarracksRoots[order].get()) widget->transform().position(at->position());
    widget->Init(nullptr);
  } else {
    widget->gameObject().SetActive(false);
  }
}

// The background is chosen from the era in the player's record, so the record must hold the new
// era before this is called.
void InGameStage::OnChangeEra() {
  SetEraBgObject();
  for (const auto& ref : barracksArr)
    if (InGameBarracks* floor = ref.get()) floor->OnChangeEra();
  if (InGameBarracksFarm* farm = barracksFarm.get()) farm->OnChangeEraObj();
  if (auto* sound = Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::Instance())
    sound->PlaySound("effect_vorel_big_clear");
  if (::InGameFire* fire = ingameFire.get()) fire->OnChangeEraObj();
}

void InGameStage::SetEraUpDim(bool show, bool smooth) {
  // A new request replaces a fade still running.
  dimFade_.Stop();
  engine::SpriteRenderer* dim = eraUpDim.get();
  if (!dim) return;
  if (!show) {
    dim->gameObject().SetActive(false);
    return;
  }
  if (!smooth) {
    // Resets the whole colour, since a stopped fade can leave the alpha anywhere between 0 and 1.
    dim->color = {1, 1, 1, 1};
    dim->gameObject().SetActive(true);
    return;
  }
  dimFade_ = StartCoroutine(FadeInDim());
}

engine::Routine InGameStage::FadeInDim() {
  engine::Ref<engine::SpriteRenderer> dim = eraUpDim;
  if (!dim) co_return;
  // Alpha goes to zero before the object is activated, so the dim does not flash at its old
  // strength.
  dim->color.a = 0;
  dim->gameObject().SetActive(true);
  float t = 0;
  for (;;) {
    co_await engine::NextFrame{};
    // The renderer may have been destroyed while the routine was suspended, so it is fetched again
    // after each wait.
    engine::SpriteRenderer* renderer = dim.get();
    if (!renderer) co_return;
    // Progress runs at 4 per second. With frames of 0.1 s, t goes 0.4, 0.8, 1.2, and the third
    // frame sets the alpha to exactly 1.
    t += 4 * engine::Time::deltaTime();
    if (t <= 1) {
      renderer->color.a = t;
      continue;
    }
    renderer->color.a = 1;
    co_return;
  }
}

void InGameStage::TutorialHide(bool value) {
  for (const auto& ref : barracksArr)
    if (InGameBarracks* floor = ref.get()) floor->TutorialHide(value);
}

void InGameStage::SetVisibleTuto(bool value) {
  Utility::SetActiveCheck(tutoRoot.get(), value);
}

InGamePath* InGameStage::GetPath(int order) const {
  // An empty list would make the upper bound -1, below the lower bound 0, which std::clamp does
  // not allow. With six paths, order 7 gives path 5 and order -1 gives path 0.
  if (SlotPathList.empty()) return nullptr;
  const int last = static_cast<int>(SlotPathList.size()) - 1;
  return SlotPathList[std::clamp(order, 0, last)].get();
}

InGameBarracks* InGameStage::GetBarracksByOrder(int order) const {
  if (order < 0 || order >= static_cast<int>(barracksArr.size())) return nullptr;
  return barracksArr[order].get();
}

// Searches floor by floor because idx is the table's key, not a position in barracksArr; the first
// match wins.
InGameBarracks* InGameStage::GetBarracksByIdx(int idx) const {
  for (const auto& ref : barracksArr)
    if (InGameBarracks* floor = ref.get(); floor && floor->BarracksIndex() == idx) return floor;
  return nullptr;
}

void InGameStage::OnDestroy() {
  if (InGameBarracksEnd* ground = barracksEnd.get()) ReleaseObject(&ground->gameObject());
  for (const auto& ref : barracksArr)
    if (InGameBarracks* floor = ref.get()) ReleaseObject(&floor->gameObject());
  ReleaseObject(decoInst.get());
}

void InGameStage::FocusFirstBarracks() {
  PanAndZoom* camera = Kestovar::ModeCamera::Controller();
  InGameBarracks* first = barracksArr.empty() ? nullptr : barracksArr.front().get();
  // Does nothing without a camera controller or a first floor; otherwise it centres on that floor
  // at the zoomed-out size.
  if (camera && first) camera->FocusPosition(first->transform().position(), camera->zoomOutSize);
}
