#include "progression/GameNotificationSystem.h"

#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/ShopPiggybank.h"

using Kestovar::PlayerContext;

using Category = GameNotificationSystem::NotificationCategory;

void GameNotificationSystem::Create() {
  notifications.clear();
  for (int c = 0; c <= static_cast<int>(Category::HeroRuneUpgrade); ++c) {
    auto& list = notifications[c];
    list.push_back(std::make_unique<NotificationData>(static_cast<Category>(c), -1, -1));
  }
  auto& heroChange = notifications[static_cast<int>(Category::HeroOnChange)];
  auto& newHero = notifications[static_cast<int>(Category::NewHero)];
  heroChange.clear();
  newHero.clear();
  if (auto* stage = PlayerContext::Stage()) {
    for (const auto& [idx, hero] : stage->HeroState) {
      heroChange.push_back(std::make_unique<NotificationData>(Category::HeroOnChange, idx, -1));
      newHero.push_back(std::make_unique<NotificationData>(Category::NewHero, idx, -1));
    }
  }
  for (Category c : {Category::HeroGachaAds, Category::HeroGacha}) {
    auto& list = notifications[static_cast<int>(c)];
    list.clear();
    list.push_back(std::make_unique<NotificationData>(c, 101, -1));
    list.push_back(std::make_unique<NotificationData>(c, 102, -1));
  }
}

GameNotificationSystem::NotificationData* GameNotificationSystem::GetData(Category key, int targetIdx,
                                                                          int targetSubIdx) const {
  auto it = notifications.find(static_cast<int>(key));
  if (it == notifications.end()) return nullptr;
  for (const auto& entry : it->second) {
    if (entry->targetIdx == targetIdx && entry->targetSubIdx == targetSubIdx) return entry.get();
  }
  return nullptr;
}

void GameNotificationSystem::UpdateNotification(Category category) {
  auto it = notifications.find(static_cast<int>(category));
  if (it == notifications.end() || it->second.empty()) return;
  if (category == Category::PiggyBankFull) {
    auto table = PlayerContext::Table<Kestovar::ShopPiggybank>();
    auto* userData = PlayerContext::UserData();
    if (!table || table->DataList().empty() || !userData) {
      it.value().front()->on.Value(false);
      return;
    }
    it.value().front()->on.Value(userData->PiggyBankSave.Value() >= table->DataList().front()->max());
  }
}

void GameNotificationSystem::UpdateNotificationData(Category category, int targetIndex) {
  if (category != Category::HeroOnChange) return;
  auto* entry = GetData(category, targetIndex, -1);
  if (!entry) return;
  auto* stage = PlayerContext::Stage();
  auto hero = stage ? stage->GetHero(targetIndex) : nullptr;
  entry->on.Value(hero && hero->CanUpgrade());
}
