/*
 * Runs the village scene from loading to teardown and lends out the walkers in it. Load requests
 * the stage asynchronously; its arrival leads through OnStageArrived and the stage's own Init to
 * CompleteStage, which fills the pool, and only when the pool reports back does PlaceArmy set the
 * saved units down. PlaceArmy and CreateProduct both get walkers through Take, which keeps
 * activeObjs in step with the pool. Callbacks that touch the mode hold a Ref to it and check it,
 * since they may run after the mode is gone.
 */
#include "village/InGameTycoon.h"

#include <algorithm>

#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ObjectPool.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UnitData.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenAnimation.h"
#include "screens/HUD.h"
#include "screens/HUDBottom.h"
#include "screens/HUDQuest.h"
#include "ui/UISystem.h"
#include "village/InGameArrow.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameBarracksSubjugationEnd.h"
#include "village/InGameBeggar.h"
#include "village/InGameStage.h"
#include "village/PanAndZoom.h"

using Kestovar::PlayerContext;

namespace {

// An instance that came through Assets is given back there; an object that ReleaseInstance does
// not accept is destroyed directly.
void ReleaseObject(engine::GameObject* go) {
  if (go && !engine::Assets::ReleaseInstance(go)) engine::Destroy(go);
}

}  // namespace

InGameTycoon::InGameTycoon() : objectPool(std::make_unique<ObjectPool<InGameBeggar>>()) {
  // The reserve follows the floors the player has opened.
  objectPool->openedCount = [] {
    // Read at each call instead of stored, so the count follows the current player data; without a
    // stage it counts one floor.
    StageData* stage = PlayerContext::Stage();
    return stage ? stage->NextOpenOrder : 1;
  };
}

InGameTycoon::~InGameTycoon() = default;

void InGameTycoon::LoadUI() {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  Kestovar::UISystem& ui = root->UISystem();
  ui.OpenUI<HUD>();
  ui.OpenUI<HUDBottom>();
  ui.OpenUI<HUDQuest>([](HUDQuest& quest) { quest.Init(); });
}

void InGameTycoon::Load() {
  InGameMode::Load();
  if (loadStage) return;
  // Set before the request, so a second Load while the stage is still on its way does not ask for
  // another.
  loadStage = true;
  auto op = engine::Assets::InstantiateAsync("StageBG_01");
  engine::Ref<InGameTycoon> self(this);
  op.Completed([self](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
    if (InGameTycoon* village = self.get()) village->OnStageArrived(done.Result().get());
  });
}

void InGameTycoon::OnStageArrived(engine::GameObject* instance) {
  InGameStage* stage = instance ? instance->GetComponent<InGameStage>() : nullptr;
  // Null after a failed load or a wrong object; GetPath then returns none and PlaceArmy does
  // nothing.
  curInGameStage = stage;
  if (!stage) {
    // A failed load has been reported by the loader already.
    if (instance) KvLog::LogError("InGameTycoon: the object at StageBG_01 has no village stage");
    return;
  }
  engine::Ref<InGameTycoon> self(this);
  stage->Init([self] {
    if (InGameTycoon* village = self.get()) village->CompleteStage();
  });
}

void InGameTycoon::CompleteStage() {
  GameRoot* root = GameRoot::Instance();
  if (root) {
    // The pager may move the camera once the stage stands.
    auto ready = [](Kestovar::UIBase& screen) {
      if (auto* bottom = dynamic_cast<HUDBottom*>(&screen)) bottom->WaitComplete = true;
    };
    // The flag is set on both routes, in the callback and on the returned screen, so it does not
    // matter which way GetUI delivers the HUD.
    if (HUDBottom* bottom = root->UISystem().GetUI<HUDBottom>(ready)) bottom->WaitComplete = true;
  }
  engine::Ref<InGameTycoon> self(this);
  // PlaceArmy waits for this callback because each unit it puts down takes a walker from the pool.
  objectPool->Init(ProductRef, ProductRoot.get(), kPoolSize, [self] {
    if (InGameTycoon* village = self.get()) village->PlaceArmy();
  });
  // The arrows point at widgets; they are drawn over every other widget of the world canvas.
  // A root that is only a holder of the systems (no object) hosts no waits.
  if (root && root->isActiveAndEnabled())
    root->WaitTimeAndCallback(1.0f, [] {
      // Looked up again, as the root may have gone within that second.
      if (GameRoot* now = GameRoot::Instance()) now->UISystem().FloatingUILastDepth<InGameArrow>();
    });
}

namespace {
// Comes to 5.0625. With the view zoomed in to a half height of 6 the half width is 3.375, which
// lets the camera centre move 1.6875 to either side.
constexpr float kHalfViewWidth = 9.0f * 9.0f / 16.0f;
}  // namespace

void InGameTycoon::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterScene("InGameTycoon", [](engine::Scene&) {
    auto [controller, shake] = CreateCameraRig();
    // The bounds hold the view; they are one zoomed-out view wide on a 9:16 screen (9 x 9 / 16 each
    // side): the pager's follow keeps the view centred on the farm or the subjugation ground only when
    // the x range left to the camera centre is a single point. Zoomed in, the player still pans.
    controller.boundMinX = -kHalfViewWidth;
    controller.boundMaxX = kHalfViewWidth;
    controller.boundMinY = -10;
    controller.boundMaxY = 10;
    auto products = engine::GameObject::Create("ProductRoot");
    auto& village = engine::GameObject::Create("InGameTycoon")->AddComponent<InGameTycoon>();
    village.ingameCamera = &controller;
    village.cameraTween = &shake;
    village.ProductRoot = &products->transform();
  });
}

int InGameTycoon::BarracksOrder(int barracksIdx) const {
  auto table = PlayerContext::Table<Kestovar::BarracksBasic>();
  if (auto row = table ? table->GetData(barracksIdx) : nullptr) return row->order();
  KvLog::LogWarning("InGameTycoon: barracks " + std::to_string(barracksIdx) +
                    " has no row; its walker takes floor 0");
  return 0;
}

void InGameTycoon::PlaceArmy() {
  StageData* stage = PlayerContext::Stage();
  InGameStage* village = curInGameStage.get();
  if (!stage || !village) return;
  for (const auto& unit : stage->UnitList) {
    if (!unit) continue;
    // Cleared first and set again only when the ground accepts the unit, so an old flag does not
    // outlive a refusal. A refused unit gets no walker.
    unit->onGround = false;
    InGameBarracksEnd* ground = village->BarracksEnd();
    if (!ground || !ground->CheckGroundUnit()) continue;
    unit->onGround = true;
    const int idx = unit->idx;
    const int order = BarracksOrder(unit->spawnBarrackIdx);
    // Only plain numbers are captured, so the start does not depend on the unit entry still
    // existing when the pool delivers. The ground flag is set before Init; CreateProduct does not
    // set it, as its walkers start from their floor.
    Take([idx, order](InGameBeggar& walker) {
      walker.IsGroundUnit(true);
      walker.Init(idx, order, {}, false);
      walker.InitIdle();
    });
  }
  IUserDataMode* mode = PlayerContext::Mode();
  SubjugationData* subjugation = mode ? mode->Subjugation().get() : nullptr;
  if (!subjugation) return;
  auto units = PlayerContext::Table<Kestovar::BarracksUnit>();
  // This list holds bare unit indexes, so the barracks has to come from the BarracksUnit row; a
  // unit without a row takes order 0.
  for (const int idx : subjugation->UnitList) {
    InGameBarracksSubjugationEnd* ground = village->BarracksSubjEnd();
    if (!ground || !ground->CheckGroundUnit()) continue;
    auto row = units ? units->GetData(idx) : nullptr;
    const int order = row ? BarracksOrder(row->barracks_idx()) : 0;
    Take([idx, order](InGameBeggar& walker) {
      walker.IsGroundUnit(true);
      walker.Init(idx, order, {}, true);
      walker.InitIdle();
    });
  }
}

// The start action runs last: by then the walker is listed and its end handler is in place, so one
// that ends during the start is still returned and unlisted. The handler holds Refs and does
// nothing once the mode or the walker is gone.
void InGameTycoon::Take(std::function<void(InGameBeggar&)> start) {
  engine::Ref<InGameTycoon> self(this);
  objectPool->Get([self, start = std::move(start)](InGameBeggar* walker) {
    InGameTycoon* village = self.get();
    if (!village || !walker) return;
    village->activeObjs.emplace_back(walker);
    walker->OnEndSub = nullptr;
    engine::Ref<InGameBeggar> ref(walker);
    walker->OnEnd.push_back([self, ref] {
      InGameTycoon* owner = self.get();
      InGameBeggar* ended = ref.get();
      if (!owner || !ended) return;
      owner->objectPool->Return(ended);
      auto& active = owner->activeObjs;
      auto it = std::find(active.begin(), active.end(), ref);
      if (it != active.end()) active.erase(it);
    });
    start(*walker);
  });
}

void InGameTycoon::CreateProduct(int idx, int barracksIdx, std::function<void(InGameBeggar*)> onLoad,
                                 bool subjugation) {
  const int order = BarracksOrder(barracksIdx);
  Take([idx, order, onLoad = std::move(onLoad), subjugation](InGameBeggar& walker) {
    walker.Init(idx, order, onLoad, subjugation);
  });
}

// Places shift when a walker ends: after the walker at 1 is returned, the one that was at 2 is
// found at 1. An entry whose walker no longer exists gives null.
InGameBeggar* InGameTycoon::GetActiveProduct(int index) const {
  if (index < 0 || index >= static_cast<int>(activeObjs.size())) return nullptr;
  return activeObjs[index].get();
}

InGamePath* InGameTycoon::GetPath(int order) const {
  InGameStage* stage = curInGameStage.get();
  return stage ? stage->GetPath(order) : nullptr;
}

void InGameTycoon::ShakeCamera() {
  if (engine::tween::TweenAnimation* shake = cameraTween.get()) shake->Restart();
}

void InGameTycoon::CheckPoolSize() {
  objectPool->CheckPoolSize();
}

void InGameTycoon::RemoveAllBeggar() {
  objectPool->ReturnAll();
}

void InGameTycoon::UnLoad() {
  InGameMode::UnLoad();
  // Walkers that were handed out are released here one by one; the pool's Clear below deals with
  // the idle ones.
  for (const auto& ref : activeObjs)
    if (InGameBeggar* walker = ref.get()) ReleaseObject(&walker->gameObject());
  if (InGameStage* stage = curInGameStage.get()) ReleaseObject(&stage->gameObject());
  // Emptied only after the loop above, which needs the entries to reach the walkers.
  activeObjs.clear();
  objectPool->Clear();
}
