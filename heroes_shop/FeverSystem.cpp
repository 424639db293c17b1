#include "heroes_shop/FeverSystem.h"

#include "core/ProjectUtility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/tables/ConfigEnums.h"
#include "village/FeverProgress.h"

using Kestovar::PlayerContext;

void FeverSystem::SetUI(FeverProgress* ui) {
  ui_ = ui;
  UpdateUI();
}

void FeverSystem::UpdateUI() {
  FeverProgress* ui = ui_.get();
  auto* mode = PlayerContext::Mode();
  if (!ui || !mode) return;
  ui->UpdateValue(mode->FeverGage(), MaxFeverGage);
}

bool FeverSystem::GetFeverCoin() {
  auto* mode = PlayerContext::Mode();
  if (!mode || mode->FeverGage() < MaxFeverGage) return false;
  mode->FeverGage(0);
  using Config = Kestovar::ConfigEnums;
  ProjectUtility::PlayGoodsEffect(engine::Vector3{}, static_cast<int>(Config::RewardType::Item),
                                  FeverCoinItemIdx, engine::BigInteger(1), true);
  UpdateUI();
  return true;
}
