/*
 * Drives one chapter card of the chapter list, from its progress to its one-time clear reward.
 * SetIdx works out the state from the stage records and the claimed list and redraws the card; a
 * tap then acts on that state. A card with a waiting reward closes the list popup first and runs
 * Claim afterwards, while a running one closes it and scrolls the lobby. Claim records, pays and
 * saves before any animation, then calls SetIdx again so that the card shows the result.
 */
#include "battle_screens/ItemChapter.h"

#include <algorithm>

#include "battle_screens/PopupStageChapter.h"
#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/RewardScreens.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BattleChapter.h"
#include "data/tables/BattleStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/HUDBottom.h"
#include "screens/PageStageLobby.h"
#include "ui/UISystem.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::SharedPopups;

namespace {

// The reward type whose amount the top bar holds back until the icon lands.
constexpr int kCurrency = 1;

std::shared_ptr<Kestovar::BattleChapterData> ChapterRow(int idx) {
  auto chapters = Kestovar::PlayerContext::Table<Kestovar::BattleChapter>();
  return chapters ? chapters->GetData(idx) : nullptr;
}

bool Claimed(const StageData& stage, int idx) {
  const auto& list = stage.ChapterClearRewardCompList;
  return std::find(list.begin(), list.end(), idx) != list.end();
}

void Show(const engine::Ref<engine::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}

void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (text) text->text(value);
}

}  // namespace

void ItemChapter::Awake() {
  // This is the number of rows in the table, not the highest chapter index.
  if (auto chapters = Kestovar::PlayerContext::Table<Kestovar::BattleChapter>())
    maxChapter = static_cast<int>(chapters->DataList().size());
  engine::Ref<ItemChapter> self(this);
  if (chpaterBtn)
    chpaterBtn->onClick.AddListener([self] {
      if (self) self->OnClickChapter();
    });
  if (GameRoot* root = GameRoot::Instance()) {
    root->UISystem().AddLocalizeRefresh(this);
    // Remembers that the registration took place, so OnDestroy removes only what was really added.
    localizeRegistered_ = true;
  }
}

void ItemChapter::OnDestroy() {
  if (!localizeRegistered_) return;
  if (GameRoot* root = GameRoot::Instance()) root->UISystem().RemoveLocalizeRefresh(this);
  localizeRegistered_ = false;
}

void ItemChapter::SetIdx(int index) {
  idx = index;
  auto row = ChapterRow(index);
  if (!row) return;
  StageData* stage = Kestovar::PlayerContext::Stage();

  // Hidden stages count with the main ones: a chapter is finished only when all of them are.
  int cleared = 0, total = 0;
  if (auto stages = Kestovar::PlayerContext::Table<Kestovar::BattleStage>()) {
    for (const auto& s : stages->DataList()) {
      // Stages of other chapters are skipped before counting. With 12 stages in this chapter and
      // 11 cleared, the text reads "11 / 12" and the chapter is still unfinished.
      if (!s || s->chapter_group() != index) continue;
      ++total;
      if (stage && stage->IsClearStage(s->stage_num(), s->stage_sub())) ++cleared;
    }
  }
  const std::string progress = engine::Format("{0} / {1}", cleared, total);
  Write(progressText, progress);
  Write(progressDisableText, progress);

  if (cleared < total) {
    // Replaying an earlier stage must not lock chapters already reached: the farther of the last
    // played and the highest main stage decides.
    const StageClearData* last = stage ? stage->LastPlayStage.get() : nullptr;
    const StageClearData* high = stage ? stage->MainHighStage.get() : nullptr;
    // With neither record present, state keeps the value it had.
    if (last || high) {
      // If the last played stage is 12, the highest is 30 and the chapter unlocks at 25, reached
      // is 30 and the chapter is Running. The last played stage alone would have locked it. A
      // missing record counts as 0.
      const int reached = std::max(last ? last->stageNum : 0, high ? high->stageNum : 0);
      state = reached >= row->unlock_chapter_stage() ? State::Running : State::Lock;
    }
  } else {
    state = stage && Claimed(*stage, index) ? State::Complete : State::RunningReward;
  }

  Kestovar::Config* config = Kestovar::Config::Instance();
  auto background = config ? config->GetIngamePopupBg(row->prefab_chapeter_map()) : nullptr;
  if (bgImg) bgImg->sprite(background);
  if (bgImg2) bgImg2->sprite(background);
  Show(LockObj, state == State::Lock);
  // A waiting reward uses the same view as a running chapter; the red dot and the reward's effect
  // tell the two apart.
  Show(RunningObj, state == State::Running || state == State::RunningReward);
  Show(CompleteObj, state == State::Complete);
  Show(reddot, state == State::RunningReward);
  RefreshText();

  if (chapterReward) {
    // The effect is switched off first because SetIdx runs again on the same card after a claim,
    // and a claimed reward must not go on glowing.
    chapterReward->SetEffect(false);
    const engine::BigInteger value(row->clear_reward_value());
    chapterReward->Set(row->clear_reward_type(), row->clear_reward_idx(), value, state == State::Complete,
                       false);
    if (state == State::RunningReward) chapterReward->SetEffect(true);
  }
  if (state == State::Lock)
    Write(lockText, engine::Format("{0} {1}", row->unlock_chapter_stage(),
                                   SharedPopups::Text("str_quest_basic_title_2")));
}

// Rewrites the names without touching the state or the progress. Both texts are set because the
// running view and the locked view have one each.
void ItemChapter::RefreshText() {
  auto row = ChapterRow(idx);
  if (!row) return;
  const std::string name = SharedPopups::Text(row->name());
  Write(nameText, name);
  Write(nameDisableText, name);
}

// Locked and completed cards ignore the tap, since neither state has a branch here.
void ItemChapter::OnClickChapter() {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  PopupStageChapter* popup = root->UISystem().GetUI<PopupStageChapter>();
  if (state == State::RunningReward) {
    if (!popup) return;
    engine::Ref<ItemChapter> self(this);
    // The hook is added before Hide is called, so the claim cannot miss the end of the hiding. The
    // card is checked again at that point because it may be gone by then.
    Kestovar::UIBase::AddHook(popup->OnUIHideAfter, [self] {
      if (self) self->Claim();
    });
    popup->Hide();
  } else if (state == State::Running) {
    if (popup) popup->Hide();
    auto row = ChapterRow(idx);
    HUDBottom* bottom = root->UISystem().GetUI<HUDBottom>();
    PageStageLobby* page = bottom ? bottom->StageUI() : nullptr;
    // The lobby is scrolled to the stage that unlocks this chapter, the same number that SetIdx
    // compares with.
    if (row && page) page->SetScrollPosition(row->unlock_chapter_stage());
  }
}

void ItemChapter::Claim() {
  GameRoot* root = GameRoot::Instance();
  HUDBottom* bottom = root ? root->UISystem().GetUI<HUDBottom>() : nullptr;
  StageData* stage = Kestovar::PlayerContext::Stage();
  UserDataSystem* user = Kestovar::PlayerContext::UserData();
  auto row = ChapterRow(idx);
  // Everything the claim relies on is checked before anything is recorded, so leaving here takes
  // no reward away from the player.
  if (!bottom || !stage || !user || !row) return;

  // The record and the reward go together, in this step: a game closed while the toast shows
  // keeps both, and a chapter already claimed (two taps before the list had gone) gets nothing.
  const bool before = Claimed(*stage, idx);
  stage->ChapterClearReward(idx);
  // The reward is paid only when this call moved the chapter from unclaimed to claimed. On a first
  // tap before is false and the list then holds idx, so it pays. On a second tap before is true
  // and the card is merely redrawn. If the record was not made, nothing is paid either.
  if (before || !Claimed(*stage, idx)) {
    SetIdx(idx);
    return;
  }
  const int type = row->clear_reward_type(), rewardIdx = row->clear_reward_idx();
  const engine::BigInteger value(row->clear_reward_value());
  user->SetReward(type, rewardIdx, value);
  // The top bar goes on showing the old amount until the icon lands.
  auto& screens = Kestovar::RewardScreens::Current();
  // For a reward of 500, -500 is held back from the display while the player's data already has
  // the full sum.
  if (type == kCurrency && screens.HoldBackCurrency) screens.HoldBackCurrency(rewardIdx, -value);
  // The save comes after both the record and the reward, so neither can be stored without the
  // other.
  user->Save(false);

  PageStageLobby* page = bottom->StageUI();
  // The next chapter is looked up as idx + 1, so chapter indices must run without gaps. In a table
  // of chapters 1 to 10, chapter 10 finds no row 11 and takes the other branch.
  if (ChapterRow(idx + 1)) {
    if (page) page->StartChapterClearAni(idx);
  } else {
    // The last chapter plays no toast; its reward still flies in from the screen's centre.
    ProjectUtility::PlayGoodsEffect(
        {0, 0, 0}, type, rewardIdx, value, true,
        [type, rewardIdx] {
          // The hooks are fetched again when the icon lands, as they may have been changed or
          // cleared during the flight.
          auto& hooks = Kestovar::RewardScreens::Current();
          if (hooks.ReturnDisplayCurrency) hooks.ReturnDisplayCurrency(type, rewardIdx);
        },
        0, "", true, false);
  }
  // The chapter is now in the claimed list, so this redraw turns the card to Complete and removes
  // the red dot.
  SetIdx(idx);
}

ItemChapter& ItemChapter::Build(engine::GameObject& parent) {
  // The references are in place before the card wakes and binds its button.
  engine::ConstructionScope scope;
  engine::GameObject& card = SharedPopups::AddBox(parent, "ItemChapter", {0, 0}, {760, 220});
  // The preferred height repeats the box height of 220, so a layout that stacks the cards gives
  // each its full size; change both together.
  card.AddComponent<engine::ui::LayoutElement>().preferredHeight = 220;
  auto& bg = card.AddComponent<engine::ui::Image>();
  bg.color({0.25f, 0.28f, 0.36f, 1});
  auto& item = card.AddComponent<ItemChapter>();
  // The button sits on the card itself, next to the background image, so the whole card takes the
  // tap.
  item.chpaterBtn = &card.AddComponent<engine::ui::Button>();
  item.bgImg = &SharedPopups::AddImage(card, "Bg", {0, 0}, {740, 200});

  engine::GameObject& running = SharedPopups::AddBox(card, "RunningObj", {0, 0}, {760, 220});
  item.RunningObj = &running;
  item.nameText = &SharedPopups::AddText(running, "Name", {-160, 60}, {400, 60}, 36);
  item.progressText = &SharedPopups::AddText(running, "Progress", {-160, -10}, {400, 50}, 30);
  item.reddot =
      &SharedPopups::AddImage(running, "RedDot", {360, 90}, {30, 30}, {0.9f, 0.1f, 0.1f, 1}).gameObject();

  // The locked view has its own name, progress and background parts, which is why SetIdx writes
  // those values twice.
  engine::GameObject& locked = SharedPopups::AddBox(card, "LockObj", {0, 0}, {760, 220});
  item.LockObj = &locked;
  SharedPopups::AddImage(locked, "Dim", {0, 0}, {760, 220}, {0, 0, 0, 0.55f});
  item.bgImg2 = &SharedPopups::AddImage(locked, "Bg2", {-300, 0}, {120, 120}, {0.6f, 0.6f, 0.6f, 1});
  item.nameDisableText = &SharedPopups::AddText(locked, "NameDisable", {-160, 60}, {400, 60}, 36);
  item.progressDisableText = &SharedPopups::AddText(locked, "ProgressDisable", {-160, -10}, {400, 50}, 30);
  item.lockText = &SharedPopups::AddText(locked, "LockText", {-160, -70}, {400, 50}, 28);

  engine::GameObject& complete = SharedPopups::AddBox(card, "CompleteObj", {0, 0}, {760, 220});
  item.CompleteObj = &complete;
  SharedPopups::AddImage(complete, "Done", {0, 0}, {760, 220}, {0.1f, 0.5f, 0.2f, 0.35f});

  // The reward hangs on the card rather than on one of the three state views, so it stays visible
  // whichever of them is shown.
  engine::GameObject& reward = Kestovar::ItemReward::Build(card, "ChapterReward", {150, 150});
  if (auto* rt = reward.rectTransform()) rt->anchoredPosition({270, 0});
  item.chapterReward = reward.GetComponent<Kestovar::ItemReward>();
  // A clone is a freshly built card without a chapter; SetIdx has to be called on it before it
  // shows anything useful.
  card.SetPrototype([](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject()).gameObject();
  });
  return item;
}
