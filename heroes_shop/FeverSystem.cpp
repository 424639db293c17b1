/*
 * Fills the fever gauge, trades a full one for a coin and runs the fever that a coin pays for.
 * Points come from dust that has landed or from Update's clock, and the gauge itself lives in the
 * player's data, not here. FeverTime picks the branch in Update, so the gauge does not fill by
 * time during a fever. The widget is held by a reference that may be empty, so it is tested before
 * each use.
 */
#include "heroes_shop/FeverSystem.h"

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/effects/DustEffect.h"
#include "core/effects/EffectSystem.h"
#include "core/effects/FeverEffect.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/PlayerContext.h"
#include "data/player/TimeSystem.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/ConfigEnums.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "engine/core/Transform.h"
#include "tutorial/TutorialSystem.h"
#include "village/FeverProgress.h"

using Kestovar::PlayerContext;
using Config = Kestovar::ConfigEnums;

void FeverSystem::SetUI(FeverProgress* ui) {
  ui_ = ui;
  UpdateUI();
}

void FeverSystem::UpdateUI() {
  FeverProgress* ui = ui_.get();
  auto* mode = PlayerContext::Mode();
  if (!ui || !mode) return;
  ui->UpdateValue(mode->FeverGage(), feverMaxGage);
}

bool FeverSystem::GetFeverCoin() {
  auto* mode = PlayerContext::Mode();
  if (!mode || mode->FeverGage() < feverMaxGage) return false;
  // Emptied before the coin is sent, so a second call finds the gauge short and claims nothing.
  mode->FeverGage(0);
  ProjectUtility::PlayGoodsEffect(engine::Vector3{}, static_cast<int>(Config::RewardType::Item),
                                  FeverCoinItemIdx, engine::BigInteger(1), true);
  UpdateUI();
  return true;
}

// Keeps the stored gauge at or below feverMaxGage: with a maximum of 100, a sum of 103 is stored
// as 100, while exactly 100 passes unchanged.
void FeverSystem::CapAndSave(int gauge) {
  auto* mode = PlayerContext::Mode();
  if (!mode) return;
  if (gauge > feverMaxGage) {
    gauge = feverMaxGage;
    if (auto* user = PlayerContext::UserData()) user->Save(false);
  }
  mode->FeverGage(gauge);
}

void FeverSystem::AddFeverGageByDust(engine::Vector3 screenPos) {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  engine::Camera* camera = engine::Camera::main();
  // Without a camera the screen point is used as it stands.
  const engine::Vector3 at = camera ? camera->ScreenToWorldPoint(screenPos) : screenPos;
  root->EffectSystem().Play<DustEffect>(at, [this](DustEffect* dust) {
    FeverProgress* ui = ui_.get();
    if (!dust || !ui || !ui->EffectEndPos) return;
    const engine::Vector3 end = ui->EffectEndPos->position();
    // The gauge moves only when the mote arrives, not when it is launched. Both callbacks hold a
    // plain this, so the system must outlive the effect.
    dust->OnEnd = [this] { AddFeverGage(); };
    dust->StartAni({end.x, end.y});
  });
}

void FeverSystem::AddFeverGage() {
  auto* mode = PlayerContext::Mode();
  GameRoot* root = GameRoot::Instance();
  auto* tutorial = root ? root->Find<TutorialSystem>() : nullptr;
  if (mode) {
    // While tutorial step 6 is active, a single dust fills the whole gauge.
    if (tutorial && tutorial->IsActive("6"))
      mode->FeverGage(feverMaxGage);
    else
      CapAndSave(mode->FeverGage() + feverOneDustGageValue);
  }
  UpdateUI();
}

void FeverSystem::SetFeverParts(bool on) {
  FeverProgress* ui = ui_.get();
  if (!ui) return;
  if (auto* part = ui->FeverOnObj.get()) part->SetActive(on);
  if (auto* part = ui->FeverOffObj.get()) part->SetActive(!on);
}

void FeverSystem::StartFever() {
  auto* mode = PlayerContext::Mode();
  auto* user = PlayerContext::UserData();
  if (!mode || !user) return;
  const ::ItemData* coin = nullptr;
  for (const auto& item : mode->ItemData())
    if (item && item->ItemID == FeverCoinItemIdx) coin = item.get();
  // Nothing has changed up to here, so a player without a coin leaves no half-started fever.
  if (!coin || coin->CountProperty.Value() <= 0) return;
  user->SetReward(static_cast<int>(Config::RewardType::Item), FeverCoinItemIdx, engine::BigInteger(-1));
  FeverTime.Value(true);
  UpdateUI();
  FeverStartTime = TimeSystem::GetCurTime();
  GameRoot* root = GameRoot::Instance();
  if (root) {
    // The top centre of the screen, as a point of the world.
    const float height = static_cast<float>(engine::Screen::height());
    const engine::Vector3 top{engine::Screen::width() * 0.5f, height, 0};
    engine::Camera* camera = engine::Camera::main();
    root->EffectSystem().Play<FeverEffect>(camera ? camera->ScreenToWorldPoint(top) : top);
  }
  SetFeverParts(true);
}

void FeverSystem::Update() {
  if (FeverTime.Value()) {
    const double seconds = (TimeSystem::GetCurTime() - FeverStartTime).TotalSeconds();
    // Elapsed time is cut to whole seconds: with a feverTimer of 30, 29.9 seconds count as 29 and
    // show 1 left, and the fever ends on the first update at 30 or later.
    const int elapsed = static_cast<int>(seconds);
    if (feverTimer <= static_cast<float>(elapsed)) {
      FeverTime.Value(false);
      SetFeverParts(false);
      if (GameRoot* root = GameRoot::Instance()) root->EffectSystem().Stop<FeverEffect>();
      if (auto* user = PlayerContext::UserData()) user->Save(false);
    }
    FeverRemindTime.Value(feverTimer - static_cast<float>(elapsed));
  } else if (dustGenerateEnable) {
    auto* mode = PlayerContext::Mode();
    const float dt = engine::Time::deltaTime();
    // One second is taken off rather than the sum cleared, so the rest carries over: 1.25 leaves
    // 0.25 towards the next point.
    if (mode && feverGageDeltaTime > 1) {
      feverGageDeltaTime -= 1;
      CapAndSave(mode->FeverGage() + feverGagePerSec);
    }
    // Time gathers only while the gauge is short of its maximum, so a full gauge does not save up
    // points for after it is emptied.
    if (mode && mode->FeverGage() < feverMaxGage) feverGageDeltaTime += dt;
    genTimeDelta += dt;
  }
  UpdateUI();
}
