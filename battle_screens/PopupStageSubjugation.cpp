#include "battle_screens/PopupStageSubjugation.h"

#include <string>

#include "battle_screens/PopupGetBuffInfo.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/SubjugationData.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace {
SubjugationData* Record() {
  auto* mode = Kestovar::PlayerContext::Mode();
  return mode ? mode->Subjugation().get() : nullptr;
}
}  // namespace

void PopupStageSubjugation::LeaveRun() {
  Hide();
  if (SubjugationData* record = Record()) record->IsStart.Value(false);
  ProjectUtility::ShowSubjugationReward(true);
}

void PopupStageSubjugation::OnClickBack() {
  SubjugationData* record = Record();
  GameRoot* root = GameRoot::Instance();
  if (!record || record->BuffIdxs.empty() || !root) {
    LeaveRun();
    return;
  }
  engine::Ref<PopupStageSubjugation> self(this);
  root->UISystem().OpenUI<PopupGetBuffInfo>([self](PopupGetBuffInfo& info) {
    info.Init();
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
        options.closeButton = false;
        options.dimCloses = false;
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        popup.backBtn = &SharedPopups::AddButton(content, "BackBtn", {-380, 540}, {100, 100});
        popup.buffInfoBtn = &SharedPopups::AddButton(content, "BuffInfoBtn", {260, 540}, {100, 100});
        popup.rewardInfoBtn = &SharedPopups::AddButton(content, "RewardInfoBtn", {380, 540}, {100, 100});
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
