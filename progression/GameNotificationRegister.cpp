/*
 * Connects red-dot badges to the flags held by GameNotificationSystem. One badge follows a single
 * entry, one the OR of several chosen entries, and one whole categories. Each badge observes the
 * entry flags, the tutorial state and createCount, and its callbacks reach it through an
 * engine::Ref that is tested before use. Entry subscriptions are kept apart from the longer-lived
 * ones, because a rebuild of the model destroys the entries while the tutorial and rebuild
 * observations have to go on.
 */
#include "progression/GameNotificationRegister.h"

#include "core/GameRoot.h"
#include "core/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/system/Vector3.h"
#include "progression/GameNotificationSystem.h"
#include "tutorial/TutorialSystem.h"

namespace {

// The keys must match exactly, -1 included. Null comes back without a game root, a notification
// system or a matching entry, so callers have to test it.
GameNotificationSystem::NotificationData* Entry(NotificationCategory category, int target, int sub) {
  GameRoot* root = GameRoot::Instance();
  GameNotificationSystem* system = root ? root->Find<GameNotificationSystem>() : nullptr;
  return system ? system->GetData(category, target, sub) : nullptr;
}

// Hides the dot while a tutorial runs, for badges with their tutorial setting.
bool TutorialRuns() {
  GameRoot* root = GameRoot::Instance();
  // Find is asked first, so the TutorialSystem() accessor is reached only when the system exists.
  // The same order is used wherever the tutorial state is read here.
  return root && root->Find<TutorialSystem>() && root->TutorialSystem().IsActive("");
}

GameNotificationSystem* System() {
  GameRoot* root = GameRoot::Instance();
  return root ? root->Find<GameNotificationSystem>() : nullptr;
}

// Observes the tutorial state for badge T, calling its OnChangeTuto.
template <class T>
void FollowTutorial(T& badge) {
  GameRoot* root = GameRoot::Instance();
  // tutorialOff is read once here, at Awake. Turning it on later adds no observation, although
  // UpdateActive would take it into account from then on.
  if (!badge.tutorialOff || !root || !root->Find<TutorialSystem>()) return;
  engine::Ref<T> self(&badge);
  badge.disposables.Add(root->TutorialSystem().IsActiveTutoProperty.Subscribe([self](const bool& running) {
    if (T* b = self.get()) b->OnChangeTuto(running);
  }));
}

// Calls T::Rebind on each rebuild of the model.
template <class T>
void FollowRebuilds(T& badge) {
  GameNotificationSystem* system = System();
  if (!system) return;
  engine::Ref<T> self(&badge);
  // The model raises createCount as the last step of Create, so the new entries are in place when
  // Rebind looks for them.
  badge.disposables.Add(system->createCount.Changes().Subscribe([self](const int&) {
    if (T* b = self.get()) b->Rebind();
  }));
}

}  // namespace

// The tutorial and rebuild observations are set up before the awakeRegit test, so a badge that is
// bound later by Init has them as well.
void GameNotificationRegister::Awake() {
  GameRoot* root = GameRoot::Instance();
  if (tutorialOff && root && root->Find<TutorialSystem>()) {
    engine::Ref<GameNotificationRegister> self(this);
    disposables.Add(root->TutorialSystem().IsActiveTutoProperty.Subscribe([self](const bool& running) {
      if (GameNotificationRegister* badge = self.get()) badge->OnChangeTuto(running);
    }));
  }
  // The model announces each rebuild (a cloud restore): the dot then follows the new entry of the
  // keys it was bound with.
  if (GameNotificationSystem* system = root ? root->Find<GameNotificationSystem>() : nullptr) {
    engine::Ref<GameNotificationRegister> self(this);
    disposables.Add(system->createCount.Changes().Subscribe([self](const int&) {
      GameNotificationRegister* badge = self.get();
      // A badge still waiting for its Init has no keys of its own yet and must not be bound to the
      // defaults.
      if (!badge || !badge->bound_) return;
      badge->entryDisposables_.Clear();
      badge->Bind(badge->boundCategory_, badge->boundTarget_, badge->boundSub_);
      badge->UpdateActive();
    }));
  }
  if (!awakeRegit) return;
  Bind(category, targetIdx, targetSubIdx);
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
  Bind(category, targetIdx, targetSubIdx);
  UpdateActive();
}

void GameNotificationRegister::Bind(NotificationCategory key, int target, int sub) {
  // The keys are recorded before the lookup, so a badge whose entry is not found now is tried
  // again at the next rebuild. They are separate from targetIdx and targetSubIdx, which Init
  // overwrites without binding when awakeRegit is set.
  bound_ = true;
  boundCategory_ = key;
  boundTarget_ = target;
  boundSub_ = sub;
  auto* entry = Entry(key, target, sub);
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
  // The entry is looked up on each call instead of being kept as a pointer, which would dangle
  // after a rebuild.
  if (auto* entry = Entry(category, targetIdx, targetSubIdx))
    Kestovar::Utility::SetActiveCheck(redDot.get(), entry->on.Value());
}

// A flag that turns on during a tutorial does not show, but it is not lost: OnChangeTuto(false)
// reads the entry again through UpdateActive.
void GameNotificationRegister::OnChangeRedDot(bool value) {
  Kestovar::Utility::SetActiveCheck(redDot.get(), value && !TutorialHides());
}

void GameNotificationRegister::OnChangeTuto(bool running) {
  if (running)
    Kestovar::Utility::SetActiveCheck(redDot.get(), false);
  else
    UpdateActive();
}

void GameNotificationRegister::UpdateRedDotPos(const engine::Vector3& world) {
  if (engine::GameObject* dot = redDot.get()) dot->transform().position(world);
}

// ---- several entries

void GameNotificationMultiRegister::Awake() {
  FollowTutorial(*this);
  FollowRebuilds(*this);
  for (std::size_t i = 0; i < listNoti.size(); ++i) {
    if (!listNoti[i].awakeRegit) continue;
    // Without any entry found the dot is left as placed.
    if (Bind(i)) UpdateActive();
  }
}

void GameNotificationMultiRegister::OnDestroy() {
  disposables.Clear();
  for (Data& data : listNoti) data.disposables.Clear();
}

bool GameNotificationMultiRegister::Bind(std::size_t index) {
  Data& data = listNoti[index];
  // Set before the lookup, so Rebind tries this element again even when no entry was found.
  data.bound = true;
  auto* entry = Entry(data.category, data.targetIdx, data.targetSubIdx);
  if (!entry) return false;
  anyFound_ = true;
  engine::Ref<GameNotificationMultiRegister> self(this);
  // The callback captures the index and not a reference to the Data, since listNoti is a public
  // vector whose elements can move. The bounds test below covers a list that has become shorter.
  data.disposables.Add(entry->on.Subscribe([self, index](const bool& on) {
    GameNotificationMultiRegister* badge = self.get();
    if (!badge || index >= badge->listNoti.size()) return;
    badge->listNoti[index].on = on;
    badge->UpdateActive();
  }));
  return true;
}

void GameNotificationMultiRegister::Init(NotificationCategory key, int target, int sub) {
  for (std::size_t i = 0; i < listNoti.size(); ++i) {
    Data& data = listNoti[i];
    if (data.category != key) continue;
    // The search ends at the first element of the category, also when that one is bound at
    // creation, so a later element with the same category is not reached through Init.
    if (data.awakeRegit) return;
    data.disposables.Clear();
    data.targetIdx = target;
    data.targetSubIdx = sub;
    Bind(i);
    UpdateActive();
    return;
  }
}

void GameNotificationMultiRegister::Rebind() {
  for (std::size_t i = 0; i < listNoti.size(); ++i) {
    // Elements that were never bound are still waiting for Init and are left alone.
    if (!listNoti[i].bound) continue;
    listNoti[i].disposables.Clear();
    // The new model may have no entry for these keys. Without this reset the last value from the
    // old entry would keep the dot lit.
    listNoti[i].on = false;
    Bind(i);
  }
  UpdateActive();
}

void GameNotificationMultiRegister::UpdateActive() {
  if (tutorialOff && TutorialRuns()) {
    Kestovar::Utility::SetActiveCheck(redDot.get(), false);
    return;
  }
  bool any = false;
  // Works on the stored last values: with flags false, true, false the dot shows, and it goes out
  // only when the last true one turns off.
  for (const Data& data : listNoti) any = any || data.on;
  Kestovar::Utility::SetActiveCheck(redDot.get(), any);
}

// Sets the dot from value alone, without touching the stored flags, so the next UpdateActive
// replaces the result.
void GameNotificationMultiRegister::OnChangeRedDot(bool value) {
  Kestovar::Utility::SetActiveCheck(redDot.get(), value && !(tutorialOff && TutorialRuns()));
}

void GameNotificationMultiRegister::OnChangeTuto(bool running) {
  if (running)
    Kestovar::Utility::SetActiveCheck(redDot.get(), false);
  else if (anyFound_)
    UpdateActive();
}

void GameNotificationMultiRegister::UpdateRedDotPos(const engine::Vector3& world) {
  if (engine::GameObject* dot = redDot.get()) dot->transform().position(world);
}

// ---- every entry of some categories

void GameNotificationAllRegister::Awake() {
  FollowTutorial(*this);
  FollowRebuilds(*this);
  if (awakeRegit) Collect();
}

void GameNotificationAllRegister::OnDestroy() {
  disposables.Clear();
  entryDisposables_.Clear();
}

// Appends to notiDataList, so Init and Rebind empty the list before calling it.
void GameNotificationAllRegister::Collect() {
  collected_ = true;
  GameNotificationSystem* system = System();
  if (!system) return;
  engine::Ref<GameNotificationAllRegister> self(this);
  for (NotificationCategory key : categoryList) {
    if (const auto* list = system->GetDataList(key)) {
      for (const auto& entry : *list) {
        // The model owns the entries. These raw pointers hold only until its next rebuild, when
        // Rebind drops them.
        notiDataList.push_back(entry.get());
        entryDisposables_.Add(entry->on.Subscribe([self](const bool&) {
          if (GameNotificationAllRegister* badge = self.get()) badge->UpdateActive();
        }));
      }
    }
    UpdateActive();
  }
}

void GameNotificationAllRegister::Init() {
  collected_ = true;
  notiDataList.clear();
  if (awakeRegit) Collect();
  UpdateActive();
}

void GameNotificationAllRegister::Rebind() {
  // The old entries are gone with the old model: only the new ones are followed.
  entryDisposables_.Clear();
  notiDataList.clear();
  if (awakeRegit) Collect();
  UpdateActive();
}

void GameNotificationAllRegister::UpdateActive() {
  if (tutorialOff && TutorialRuns()) {
    Kestovar::Utility::SetActiveCheck(redDot.get(), false);
    return;
  }
  bool any = false;
  // Reads the live flags through the collected pointers; no last values are stored here, unlike in
  // the multi badge.
  for (const auto* entry : notiDataList) any = any || (entry && entry->on.Value());
  Kestovar::Utility::SetActiveCheck(redDot.get(), any);
}

void GameNotificationAllRegister::OnChangeTuto(bool running) {
  if (running)
    Kestovar::Utility::SetActiveCheck(redDot.get(), false);
  else if (collected_)
    UpdateActive();
}

void GameNotificationAllRegister::UpdateRedDotPos(const engine::Vector3& world) {
  if (engine::GameObject* dot = redDot.get()) dot->transform().position(world);
}
