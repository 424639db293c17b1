/*
 * Gives the village's cards short calls into the player data and the game's systems. Each call
 * looks its system up anew; when that is absent, a reading gives zero or false and an action does
 * nothing, so callers need no test of their own. Only the button refresh does its work later, in a
 * coroutine on its host.
 */
#include "village/CardCommon.h"

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/SoundPlayer.h"
#include "data/player/IUserDataMode.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/SingletonScriptableObject.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/PluginSystem.h"
#include "progression/GameNotificationSystem.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ButtonPressed.h"

using Kestovar::PlayerContext;

namespace Kestovar::CardCommon {
namespace {

// The Ref is taken by value so that it lives in the coroutine across the wait, and is tested
// afterwards because the button may be gone by then.
engine::Routine RefreshRoutine(engine::Ref<ButtonPressed> button) {
  co_await engine::WaitForEndOfFrame{};
  if (ButtonPressed* pressed = button.get()) pressed->RefreshButtonAni();
}

}  // namespace

engine::BigInteger Gold() {
  IUserDataMode* mode = PlayerContext::Mode();
  return mode ? mode->Money().Value() : engine::BigInteger(0);
}

void AddGold(const engine::BigInteger& amount) {
  // Gains and payments take the same path: a price of 500 comes in as -500. The amount is not
  // compared with Gold here.
  if (UserDataSystem* user = PlayerContext::UserData())
    user->SetReward(static_cast<int>(Config::RewardType::Currency),
                    static_cast<int>(Config::CurrencyID::Money), amount);
}

void Toast(const std::string& key) {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  // The text is resolved first and captured by value, so the callback does not depend on the
  // caller's key still existing.
  const std::string text = SharedPopups::Text(key);
  root->UISystem().OpenUI<PopupToastmessage>([text](PopupToastmessage& toast) { toast.ShowToast(text); });
}

void PlaySound(const std::string& key) {
  if (auto* sound = SingletonScriptableObject<SoundPlayer>::Instance()) sound->PlaySound(key);
}

bool TutorialRuns(const std::string& key) {
  GameRoot* root = GameRoot::Instance();
  return root && root->TutorialSystem().IsActive(key);
}

bool TutorialCleared(const std::string& key) {
  GameRoot* root = GameRoot::Instance();
  return root && root->TutorialSystem().IsClearTuto(key);
}

int HighStageNum() {
  StageData* stage = PlayerContext::Stage();
  return stage && stage->MainHighStage ? stage->MainHighStage->stageNum : 0;
}

void SendEvent(const std::string& name, const std::vector<KvParameter>& args) {
  if (GameRoot* root = GameRoot::Instance())
    root->PluginSystem().AnalyticsProp().AllEvent(IngameEventType::None, name, args);
}

void UpdateNotification(NotificationCategory category) {
  if (GameRoot* root = GameRoot::Instance()) root->GameNotification().UpdateNotification(category);
}

void RefreshButtonAtEndOfFrame(engine::Component& host, engine::Ref<ButtonPressed> button) {
  // The coroutine belongs to the host, so for an inactive host none is started.
  if (!host.gameObject().activeInHierarchy()) return;
  host.StartCoroutine(RefreshRoutine(std::move(button)));
}

}  // namespace Kestovar::CardCommon
