#include "progression/QuestSystem.h"

#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/SoundPlayer.h"
#include "data/player/EraData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/QuestData.h"
#include "data/player/StageData.h"
#include "core/Config.h"
#include "data/tables/Quest.h"
#include "engine/platform/Debug.h"
#include "progression/GameNotificationSystem.h"
#include "screens/HUDLeft.h"
#include "screens/HUDPassComponent.h"
#include "ui/UISystem.h"

namespace {
constexpr float kRewardSpacing = 0.2f;
constexpr const char* kClaimSound = "ui_vorel_reward_btn";
}  // namespace

void QuestSystem::AddDailyQuestValue(DailyQuestType type, int value) {
  if (!ProjectUtility::IsContentsOpen(ProjectUtility::ContentsOpenType::EraOpenTuto)) return;
  auto* mode = Kestovar::PlayerContext::Mode();
  if (!mode || !mode->QuestData()) return;
  auto* daily = mode->QuestData()->GetDailyData(static_cast<int>(type));
  if (!daily) return;
  daily->prop.Value(daily->prop.Value() + engine::BigInteger(value));
  if (auto* root = GameRoot::Instance()) {
    root->GameNotification().UpdateNotification(GameNotificationSystem::NotificationCategory::DailyQuest);
  }
}

// The main-quest trackers come with the quest screens.
void QuestSystem::Create() { SetDailyQuestSubscribe(); }

// The trackers come with the quest screens.
void QuestSystem::SetDailyQuestSubscribe() {}

bool QuestSystem::ClaimQuest() {
  auto* mode = Kestovar::PlayerContext::Mode();
  QuestData* record = mode ? mode->QuestData().get() : nullptr;
  StageData* stage = mode ? mode->StageData().get() : nullptr;
  if (!record || !stage) return false;
  auto quests = Kestovar::PlayerContext::Table<Kestovar::Quest>();
  auto quest = quests ? quests->GetData(record->CurQuestOrder) : nullptr;
  QuestData::Progress* progress = quest ? record->GetProperty(quest->quest_order()) : nullptr;
  if (!quest || !progress || progress->Value() < quest->quest_value()) return false;

  std::vector<int> types, idxs, values;
  const auto& rewardType = quest->reward_type();
  const auto& rewardIdx = quest->reward_idx();
  const auto& rewardValue = quest->reward_value();
  for (size_t i = 0; i < rewardType.size(); ++i) {
    // A row whose lists disagree in length pays what it fully names and says so.
    if (i >= rewardValue.size() || (rewardType[i] != static_cast<int>(Kestovar::Config::RewardType::Hero) &&
                                    i >= rewardIdx.size())) {
      engine::Debug::LogError("QuestSystem.ClaimQuest: quest " + std::to_string(quest->quest_order()) +
                              " has no reward idx or value at position " + std::to_string(i));
      continue;
    }
    if (rewardType[i] == static_cast<int>(Kestovar::Config::RewardType::Hero)) {
      // The hero is the value cell; its idx cell is not read.
      stage->AddHero(rewardValue[i], 1);
      continue;
    }
    types.push_back(rewardType[i]);
    idxs.push_back(rewardIdx[i]);
    values.push_back(rewardValue[i]);
  }

  if (!types.empty()) {
    types.push_back(static_cast<int>(Kestovar::Config::RewardType::Item));
    idxs.push_back(static_cast<int>(Kestovar::Config::ItemID::QuestCoin));
    values.push_back(1);
    if (auto* root = GameRoot::Instance()) {
      root->PlayMultiGoodsEffect(kRewardSpacing, types, idxs, values, [] {
        auto* game = GameRoot::Instance();
        auto* left = game ? game->UISystem().GetUI<HUDLeft>() : nullptr;
        if (HUDPassComponent* pass = left ? left->PassComp() : nullptr) pass->PlaySliderAnim();
      });
    }
    if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound(kClaimSound);
  }

  if (stage->EraState) stage->EraState->QuestClear(1);
  record->NextQuest();
  return true;
}
