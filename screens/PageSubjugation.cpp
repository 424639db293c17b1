#include "screens/PageSubjugation.h"

#include <memory>
#include <string>

#include "battle_screens/PopupStageSubjugation.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/SoundPlayer.h"
#include "core/Utility.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BattleStage.h"
#include "data/tables/BattleStageExtention.h"
#include "data/tables/ConfigEnums.h"
#include "engine/core/GameObject.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/HUDUnitInfoSubjugation.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"
#include "village/PopupBarracksUnitListSub.h"

using Kestovar::PlayerContext;

namespace {

constexpr const char* kFirstVisitTutorial = "11";
constexpr const char* kSubjugationBgm = "bgm_subjugation_main";
constexpr const char* kSlotMissingText = "str_subjugation_enter_desc_2";

SubjugationData* Subjugation() {
  IUserDataMode* mode = PlayerContext::Mode();
  return mode ? mode->Subjugation().get() : nullptr;
}

::TutorialSystem* Tutorials() {
  GameRoot* root = GameRoot::Instance();
  return root ? &root->TutorialSystem() : nullptr;
}

}  // namespace

void PageSubjugation::Awake() {
  InGamePageUI::Awake();
  engine::Ref<PageSubjugation> self(this);
  if (subjBtn)
    subjBtn->onClick.AddListener([self] {
      if (self) self->OnClickSubj();
    });
  if (createBtn)
    createBtn->onClick.AddListener([self] {
      if (self) self->OnClickCreate();
    });
  // The army panel follows the subjugation army for the page's whole life.
  if (unitInfo) unitInfo->Show();
  // A run marked by an earlier start of the game does not survive building the village screens.
  SubjugationData* data = Subjugation();
  if (data && data->IsStart.Value()) data->IsStart.Value(false);
}

void PageSubjugation::OnDestroy() {
  disposables_.Clear();
  InGamePageUI::OnDestroy();
}

void PageSubjugation::Show() {
  InGamePageUI::Show();
  UserDataSystem* user = PlayerContext::UserData();
  if (user && user->Bgm)
    if (Kestovar::SoundPlayer* sound = Kestovar::SoundPlayer::Instance())
      sound->PlayBGM(kSubjugationBgm, true);

  SubjugationData* data = Subjugation();
  if (!data) return;
  if (data->IsStart.Value()) {
    if (data->UnitList.Count() > 0) {
      if (GameRoot* root = GameRoot::Instance()) root->UISystem().OpenUI<PopupStageSubjugation>();
      return;
    }
    data->IsStart.Value(false);
  }
  // One subscription for the page's life, however often it is shown: a new one per show would run
  // the buttons' update once more per change after every visit.
  if (!countSubscribed_) {
    countSubscribed_ = true;
    engine::Ref<PageSubjugation> self(this);
    disposables_.Add(data->UnitList.CountChanged().Subscribe([self](const int&) {
      if (self) self->UpdateBtns();
    }));
  }
  UpdateBtns();
  ::TutorialSystem* tutorial = Tutorials();
  if (tutorial && !tutorial->IsClearTuto(kFirstVisitTutorial)) {
    FirstVisit();
    tutorial->StartTutorial(kFirstVisitTutorial);
  }
}

void PageSubjugation::FirstVisit() {
  SubjugationData* data = Subjugation();
  if (!data) return;
  data->BuffIdxs.clear();
  data->ClearedStageList.clear();
  data->ClearStage.clear();
  data->HeroHp.clear();
  data->HeroSlot.Clear();
  for (int i = 0; i < SubjugationData::SlotCount; ++i) {
    data->HeroSlot.Add(-1);
    data->HeroHp.push_back(-1);
  }
  data->UnitList.Clear();

  StageData* stage = PlayerContext::Stage();
  auto table = PlayerContext::Table<Kestovar::BattleStage>();
  if (!stage || !table) return;
  const int lastFirstGroupStage = Kestovar::BattleStageExtention::GetLastStage(*table);
  int count = 0;
  for (const auto& [key, record] : stage->stageState) {
    if (!record || !record->clear.Value()) continue;
    if (key.second != -1 || key.first <= lastFirstGroupStage) continue;
    ++count;
  }
  UserDataSystem* user = PlayerContext::UserData();
  if (count >= 1 && user) {
    // Half a ticket per stage, truncated: a single stage grants none.
    user->SetReward(static_cast<int>(Kestovar::Config::RewardType::Item),
                    static_cast<int>(Kestovar::Config::ItemID::SkipTicket), engine::BigInteger(count / 2));
    PlayerContext::RequestSave();
  }
}

void PageSubjugation::UpdateBtns() {
  SubjugationData* data = Subjugation();
  const int free = data ? data->GetUnitEnoughCount() : 0;
  const bool full = free <= 0;
  if (subjBtn) Kestovar::Utility::SetActiveCheck(&subjBtn->gameObject(), full);
  if (createBtn) Kestovar::Utility::SetActiveCheck(&createBtn->gameObject(), !full);
}

void PageSubjugation::OnClickCreate() {
  if (GameRoot* root = GameRoot::Instance()) root->UISystem().OpenUI<PopupBarracksUnitListSub>();
}

void PageSubjugation::OnClickSubj() {
  SubjugationData* data = Subjugation();
  GameRoot* root = GameRoot::Instance();
  if (!data || !root) return;
  bool ready = data->HeroSlot.Count() > 0;
  for (int hero : data->HeroSlot)
    if (hero == -1) ready = false;
  if (!ready) {
    const std::string message = Kestovar::SharedPopups::Text(kSlotMissingText);
    root->UISystem().OpenUI<Kestovar::PopupToastmessage>(
        [message](Kestovar::PopupToastmessage& toast) { toast.ShowToast(message); });
    return;
  }
  StageData* stage = PlayerContext::Stage();
  // Each slot's hit points go to that same slot; a hero without a record leaves its slot as it was
  // rather than shifting every later value one slot up.
  for (int slot = 0; slot < data->HeroSlot.Count(); ++slot) {
    const int hero = data->HeroSlot[slot];
    std::shared_ptr<HeroData> record = stage ? stage->GetHero(hero) : nullptr;
    if (!record) continue;
    const int bonus = engine::RoundHalfEvenToInt(
        ProjectUtility::GetSkillStatValue(hero, static_cast<int>(Kestovar::Config::HeroState::Hp)));
    const int current = engine::RoundHalfEvenToInt(record->CurHp);
    data->SetHeroHp(slot, bonus + current);
  }
  data->IsStart.Value(true);
  PlayerContext::RequestSave();
  root->UISystem().OpenUI<PopupStageSubjugation>();
}

void PageSubjugation::Build(PageSubjugation& page) {
  engine::GameObject& go = page.gameObject();
  engine::ui::Text* label = nullptr;
  page.createBtn = &Kestovar::SharedPopups::AddButton(go, "CreateBtn", {0, -560}, {320, 110}, &label);
  if (label) label->text(Kestovar::SharedPopups::Text("str_subjugation_page_create"));
  // The subjugation tutorial starts by opening the recruiting panel.
  page.createBtn->gameObject().AddComponent<TutorialRegister>().AddData(
      TutorialIdent::Subjugation_CreateUnitBtn);
  page.subjBtn = &Kestovar::SharedPopups::AddButton(go, "SubjBtn", {0, -560}, {320, 110}, &label);
  if (label) label->text(Kestovar::SharedPopups::Text("str_subjugation_page_start"));
  // The subjugation tutorial leads from here to the islands.
  page.subjBtn->gameObject().AddComponent<TutorialRegister>().AddData(TutorialIdent::Subjugation_IsLandBtn);
  // The panel high and the buttons low on the screen, clear of the ground the camera centres.
  engine::GameObject& slot = Kestovar::SharedPopups::AddBox(go, "UnitInfoSlot", {0, 600}, {640, 200});
  page.unitInfo = &HUDUnitInfoSubjugation::Build(slot);
}
