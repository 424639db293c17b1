/*
 * Binds a fixed set of cards to the rows of the island table and offers the ways out of a run and
 * into its buff and reward lists. Each show passes through RefreshInfo, which hides cards without
 * a row and gives the others a callback that closes the start panels. Back asks through
 * PopupGetBuffInfo when the record holds buffs, and LeaveRun then clears the run flag. Callbacks
 * hold a reference to the popup and test it, since they can fire after it is gone.
 */
#include "battle_screens/PopupStageSubjugation.h"

#include <string>

#include "battle_screens/ItemSubInfo.h"
#include "battle_screens/PopupGetBuffInfo.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/SubjugationData.h"
#include "data/tables/SubjugationChapter.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "tutorial/TutorialRegister.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace {
// The shipped map has four islands, two by two.
constexpr int kCards = 4;

// Null without a player mode or a record, so callers test it. The pointer is borrowed: each use
// fetches it anew and none is stored.
SubjugationData* Record() {
  auto* mode = Kestovar::PlayerContext::Mode();
  return mode ? mode->Subjugation().get() : nullptr;
}
}  // namespace

void PopupStageSubjugation::OnShowBefore() {
  UIBase::OnShowBefore();
  RefreshInfo();
}

void PopupStageSubjugation::RefreshInfo() {
  auto chapters = Kestovar::PlayerContext::Table<Kestovar::SubjugationChapter>();
  if (!chapters) return;
  const auto& rows = chapters->DataList();
  // An island without a card cannot be shown: the cards there are get the first rows.
  if (rows.size() > listChapter.size())
    KvLog::LogError("PopupStageSubjugation: " + std::to_string(rows.size()) + " islands but only " +
                    std::to_string(listChapter.size()) + " cards");
  engine::Ref<PopupStageSubjugation> self(this);
  for (size_t i = 0; i < listChapter.size(); ++i) {
    ItemSubInfo* card = listChapter[i].get();
    if (!card) continue;
    // Cards and rows are matched by position: with three rows the fourth card is hidden. An empty
    // row hides its card too.
    const bool bound = i < rows.size() && rows[i];
    card->gameObject().SetActive(bound);
    if (!bound) continue;
    card->Set(rows[i]->chapter());
    // ClearUI reaches the calling card as well, so a panel meant to stay open has to be opened
    // after this callback.
    card->OnClickOpend = [self] {
      if (self) self->ClearUI();
    };
  }
}

void PopupStageSubjugation::ClearUI() {
  for (auto& card : listChapter)
    if (ItemSubInfo* c = card.get()) c->OffStart();
}

void PopupStageSubjugation::LeaveRun() {
  // Hiding comes first, then the flag, then the reward list, which thus opens once the run has
  // ended. Without a record there is no flag to clear, but the popup still closes.
  Hide();
  if (SubjugationData* record = Record()) record->IsStart.Value(false);
  ProjectUtility::ShowSubjugationReward(true);
}

void PopupStageSubjugation::OnClickBack() {
  SubjugationData* record = Record();
  GameRoot* root = GameRoot::Instance();
  // With no buffs to lose, or no way to ask, the run ends at once. This popup has no close button,
  // so doing nothing here would leave the player stuck.
  if (!record || record->BuffIdxs.empty() || !root) {
    LeaveRun();
    return;
  }
  engine::Ref<PopupStageSubjugation> self(this);
  root->UISystem().OpenUI<PopupGetBuffInfo>([self](PopupGetBuffInfo& info) {
    info.Init();
    // Leaving hangs on the exit button alone. OnClickBuffInfo opens the same popup without this
    // handler, so looking at the buffs there does not end the run.
    info.SetExitButton([self] {
      if (PopupStageSubjugation* popup = self.get()) popup->LeaveRun();
    });
  });
}

void PopupStageSubjugation::OnClickBuffInfo() {
  if (GameRoot* root = GameRoot::Instance())
    root->UISystem().OpenUI<PopupGetBuffInfo>([](PopupGetBuffInfo& info) { info.Init(); });
}

void PopupStageSubjugation::OnClickRewardInfo() {
  // Calls the same function as LeaveRun but with false, and leaves both the run and this popup as
  // they are.
  ProjectUtility::ShowSubjugationReward(false);
}

void PopupStageSubjugation::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupStageSubjugation",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupStageSubjugation>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {900, 1200};
        // With neither a close button nor a closing tap on the dim, the way out leads through
        // OnClickBack, where the run is ended.
        options.closeButton = false;
        options.dimCloses = false;
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        popup.backBtn = &SharedPopups::AddButton(content, "BackBtn", {-380, 540}, {100, 100});
        popup.buffInfoBtn = &SharedPopups::AddButton(content, "BuffInfoBtn", {260, 540}, {100, 100});
        popup.rewardInfoBtn = &SharedPopups::AddButton(content, "RewardInfoBtn", {380, 540}, {100, 100});
        for (int i = 0; i < kCards; ++i) {
          // Integer division picks the line and the remainder the side: cards 0 and 1 sit at
          // height 250, cards 2 and 3 at -210, even ones on the left.
          const engine::Vector2 at{i % 2 == 0 ? -215.0f : 215.0f,
                                   250.0f - 460.0f * static_cast<float>(i / 2)};
          popup.listChapter.emplace_back(
              &ItemSubInfo::Build(content, ("ItemSubInfo" + std::to_string(i + 1)).c_str(), at));
        }
        // The subjugation tutorial enters the first island.
        if (ItemSubInfo* first = popup.listChapter.front().get())
          first->btnChapterEnter->gameObject().AddComponent<TutorialRegister>().AddData(
              TutorialIdent::Subjugation_IsLandInfoBtn);
        engine::Ref<PopupStageSubjugation> self(&popup);
        popup.backBtn->onClick.AddListener([self] {
          if (PopupStageSubjugation* p = self.get()) p->OnClickBack();
        });
        popup.buffInfoBtn->onClick.AddListener([self] {
          if (PopupStageSubjugation* p = self.get()) p->OnClickBuffInfo();
        });
        popup.rewardInfoBtn->onClick.AddListener([self] {
          if (PopupStageSubjugation* p = self.get()) p->OnClickRewardInfo();
        });
      },
      true);
}
