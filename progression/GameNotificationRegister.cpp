#include "progression/GameNotificationRegister.h"

#include "core/GameRoot.h"
#include "core/Utility.h"
#include "engine/core/GameObject.h"
#include "progression/GameNotificationSystem.h"
#include "tutorial/TutorialSystem.h"

namespace {

GameNotificationSystem::NotificationData* Entry(NotificationCategory category, int target, int sub) {
  GameRoot* root = GameRoot::Instance();
  GameNotificationSystem* system = root ? root->Find<GameNotificationSystem>() : nullptr;
  return system ? system->GetData(category, target, sub) : nullptr;
}

}  // namespace

void GameNotificationRegister::Awake() {
  GameRoot* root = GameRoot::Instance();
  if (tutorialOff && root && root->Find<TutorialSystem>()) {
    engine::Ref<GameNotificationRegister> self(this);
    disposables.Add(root->TutorialSystem().IsActiveTutoProperty.Subscribe([self](const bool& running) {
      if (GameNotificationRegister* badge = self.get()) badge->OnChangeTuto(running);
    }));
  }
  if (!awakeRegit) return;
  Bind();
  UpdateActive();
}

void GameNotificationRegister::OnDestroy() {
  disposables.Clear();
  entryDisposables_.Clear();
}

void GameNotificationRegister::Init(int target, int sub) {
  targetIdx = target;
  targetSubIdx = sub;
  // A dot bound at its creation keeps that entry.
  if (awakeRegit) return;
  entryDisposables_.Clear();
  Bind();
  UpdateActive();
}

void GameNotificationRegister::Bind() {
  auto* entry = Entry(category, targetIdx, targetSubIdx);
  if (!entry) return;
  engine::Ref<GameNotificationRegister> self(this);
  entryDisposables_.Add(entry->on.Subscribe([self](const bool& on) {
    if (GameNotificationRegister* badge = self.get()) badge->OnChangeRedDot(on);
  }));
}

bool GameNotificationRegister::TutorialHides() const {
  if (!tutorialOff) return false;
  GameRoot* root = GameRoot::Instance();
  return root && root->Find<TutorialSystem>() && root->TutorialSystem().IsActive("");
}

void GameNotificationRegister::UpdateActive() {
  if (TutorialHides()) {
    Kestovar::Utility::SetActiveCheck(redDot.get(), false);
    return;
  }
  if (auto* entry = Entry(category, targetIdx, targetSubIdx))
    Kestovar::Utility::SetActiveCheck(redDot.get(), entry->on.Value());
}

void GameNotificationRegister::OnChangeRedDot(bool value) {
  Kestovar::Utility::SetActiveCheck(redDot.get(), value && !TutorialHides());
}

void GameNotificationRegister::OnChangeTuto(bool running) {
  if (running)
    Kestovar::Utility::SetActiveCheck(redDot.get(), false);
  else
    UpdateActive();
}
