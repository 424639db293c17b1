/*
 * Loads one pointer object, hides or shows it from frame to frame and hangs it on the target of
 * the moment. CreateGuide drops the old target and starts the load under the UI root;
 * LoadCompGuide takes the finished object, keeps it inactive and resets the target state. From
 * then on Update decides visibility from isOn, the tutorial and the target button, while
 * SetGuideType and WaitFacilityUI go through ShowGuide to attach the pointer.
 */
#include "progression/QuestGuideSystem.h"

#include <string>

#include "core/GameRoot.h"
#include "core/Utility.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "progression/PopupquestDetail.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"

namespace {

// Without a root or a tutorial system no tutorial counts as running, so the guide is not held
// back.
bool TutorialRuns() {
  GameRoot* root = GameRoot::Instance();
  auto* tutorial = root ? root->Find<TutorialSystem>() : nullptr;
  return tutorial && tutorial->IsActive("");
}

}  // namespace

void QuestGuideSystem::Update() {
  engine::GameObject* guide = GuideObject.get();
  if (!guide) return;
  if (!isOn || TutorialRuns()) {
    Kestovar::Utility::SetActiveCheck(guide, false);
    return;
  }
  // With no target to ask, being switched on is enough to show the pointer.
  engine::GameObject* target = targetBtn.get();
  if (!target) {
    Kestovar::Utility::SetActiveCheck(guide, true);
    return;
  }
  bool shown = false;
  // ButtonPressed is asked first, so it decides for a target that carries both components. A
  // target with neither leaves shown false and hides the pointer.
  if (auto* held = target->GetComponent<ButtonPressed>())
    shown = held->interactable;
  else if (auto* button = target->GetComponent<engine::ui::Button>())
    shown = button->IsInteractable();
  Kestovar::Utility::SetActiveCheck(guide, shown);
}

void QuestGuideSystem::CreateGuide() {
  Clear();
  isOn = false;
  GameRoot* root = GameRoot::Instance();
  auto* ui = root ? root->Find<Kestovar::UISystem>() : nullptr;
  // Loaded once, hidden, with the first village: it is there before anything can switch it on.
  engine::Engine* world = engine::Engine::TryCurrent();
  // The catalog is asked first so that no load starts for an address it does not hold.
  if (ui && ui->UIRootT() && world && world->catalog().Has(GuideAddress)) LoadGuide(ui->UIRootT());
}

void QuestGuideSystem::Clear() {
  valueDisposables.Clear();
  openDisposables.Clear();
  questDisposables.Clear();
  targetBtn = nullptr;
}

void QuestGuideSystem::SetTargetQuest() {
  valueDisposables.Clear();
  openDisposables.Clear();
  questDisposables.Clear();
  targetBtn = nullptr;
  targetQuestOrder = -1;
  isOn = false;
}

void QuestGuideSystem::LoadGuide(engine::Transform* parent) {
  if (GuideObject || loading_) return;
  engine::AssetLoader* loader = engine::AssetLoader::Current();
  if (!loader) return;
  // Set before the load starts, so that another call made while it is on its way cannot create a
  // second pointer.
  loading_ = true;
  auto handle = loader->Instantiate(GuideAddress, parent, false, std::nullopt, std::nullopt, true);
  loadListener_ = handle.Completed([this](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
    LoadCompGuide(done);
  });
}

void QuestGuideSystem::LoadCompGuide(engine::AsyncHandle<engine::Ref<engine::GameObject>> handle) {
  // Lowered on failure as well, with GuideObject still empty, so a later LoadGuide call can try
  // again.
  loading_ = false;
  handle.RemoveCompleted(loadListener_);
  loadListener_ = 0;
  if (handle.Status() == engine::AsyncStatus::Succeeded && handle.Result()) {
    GuideObject = handle.Result();
    GuideObject->SetActive(false);
  }
  // Runs after success and failure alike: a target chosen or a guide switched on during the load
  // is dropped here.
  SetTargetQuest();
}

void QuestGuideSystem::ShowGuide(engine::Transform* transform) {
  engine::GameObject* guide = GuideObject.get();
  if (!guide) return;
  // Activation comes before the target is known; the next Update may hide the pointer again.
  Kestovar::Utility::SetActiveCheck(guide, true);
  engine::Transform* parent = nullptr;
  switch (targetType) {
    case E_GuideTargetType::QuestPopupBtn: {
      GameRoot* root = GameRoot::Instance();
      auto* ui = root ? root->Find<Kestovar::UISystem>() : nullptr;
      if (ui && ui->GetUI<PopupquestDetail>()) parent = transform;
      break;
    }
    // These two types take their parent from targetBtn and ignore the argument, which is why
    // WaitFacilityUI can pass null. QuestPopupBtn does the reverse: it uses the argument, and only
    // while the detail popup can be found.
    case E_GuideTargetType::AddSlotBtn:
    case E_GuideTargetType::FacilityUI:
      parent = targetBtn ? &targetBtn->transform() : nullptr;
      break;
    default:
      break;
  }
  // Without a parent the pointer stays active under the parent it had.
  if (!parent) return;
  engine::Transform& t = guide->transform();
  t.SetParent(parent, false);
  t.localPosition({0, 0, 0});
}

void QuestGuideSystem::SetGuideType(E_GuideTargetType type, engine::Transform* transform) {
  if (!isOn) return;
  // Stored before ShowGuide, which reads it to pick the parent.
  targetType = type;
  ShowGuide(transform);
}

engine::Routine QuestGuideSystem::WaitGame() {
  auto village = [] {
    GameRoot* root = GameRoot::Instance();
    auto* modes = root ? root->Find<InGameSystem>() : nullptr;
    return modes ? modes->GetInGame<InGameTycoon>() : nullptr;
  };
  auto hasVillage = [&village] { return village() != nullptr; };
  co_await engine::WaitUntil{hasVillage};
  // The village is looked up again at each check, since it can go away between the two waits. The
  // lambdas refer to locals of the coroutine, which live on across its suspensions.
  auto hasStage = [&village] {
    InGameTycoon* mode = village();
    return mode && mode->curInGameStage;
  };
  co_await engine::WaitUntil{hasStage};
  co_await engine::WaitForEndOfFrame{};
}

engine::Routine QuestGuideSystem::WaitFacilityUI() {
  co_await engine::WaitForEndOfFrame{};
  ShowGuide(nullptr);
}

void QuestGuideSystem::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(GuideAddress), "QuestGuide",
      [](engine::GameObject& root) {
        // A small downward pointer with its tip at the origin, so that it sits on its target.
        Kestovar::SharedPopups::AddImage(root, "pointer", {0, 60}, {64, 80}, {1, 0.85f, 0.2f, 1});
      },
      true);
}
