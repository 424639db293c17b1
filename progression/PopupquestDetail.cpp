/*
 * Shows one quest with its progress and rewards, and lets the player claim it or jump to where it
 * is done. Set loads the quest row into td and subscribes UpdateSlider to the quest's counter;
 * UpdateSlider then moves the bar and decides between the claim button and the shortcut button.
 * CompleteQuest hands the order to the quest system, and OnClickShortCut closes the popups and
 * passes the quest type on. td, questOrder, maxValue and prevValue carry the state from Set to the
 * other methods, so Set has to run first.
 */
#include "progression/PopupquestDetail.h"

#include <string>
#include <utility>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/QuestData.h"
#include "data/tables/ConfigEnums.h"
#include "data/tables/Quest.h"
#include "data/tables/QuestBasic.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "heroes_shop/PopupPackageHero.h"
#include "progression/QuestShortcut.h"
#include "progression/QuestSystem.h"
#include "progression/QuestType.h"
#include "screens/HUDBottom.h"
#include "ui/UISystem.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameFocusArrow.h"

using engine::BigInteger;
using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

// Finds the shared description of a quest's type; null when the table or its row is missing, which
// callers test.
std::shared_ptr<Kestovar::QuestBasicData> Basic(const Kestovar::QuestData& row) {
  auto table = PlayerContext::Table<Kestovar::QuestBasic>();
  return table ? table->GetData(row.quest_type()) : nullptr;
}

void ShowPart(engine::Component* part, bool on) {
  if (part) Kestovar::Utility::SetActiveCheck(&part->gameObject(), on);
}

}  // namespace

void PopupquestDetail::Awake() {
  UIBase::Awake();
  engine::Ref<PopupquestDetail> self(this);
  if (auto* b = Dimclosebtn.get())
    b->onClick.AddListener([self] {
      if (self) self->Hide();
    });
  if (auto* b = Reward_btn.get())
    b->onClick.AddListener([self] {
      if (self) self->CompleteQuest();
    });
  if (auto* b = Shortcut_btn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickShortCut();
    });
}

void PopupquestDetail::OnDestroy() {
  disposables.Clear();
  UIBase::OnDestroy();
}

void PopupquestDetail::Hide() {
  UIBase::Hide();
}

// The old subscription ends first, so that the previous quest's counter can't move the bar of the
// new one. An unknown order leaves td null, and the claim and shortcut handlers test for that.
void PopupquestDetail::Set(int order) {
  disposables.Clear();
  if (auto* front = QuestIconFront.get()) front->sprite(nullptr);
  questOrder = order;
  auto quests = PlayerContext::Table<Kestovar::Quest>();
  td = quests ? quests->GetData(order) : nullptr;
  if (!td) {
    if (auto* front = QuestIconFront.get()) front->gameObject().SetActive(false);
    return;
  }
  if (auto basic = Basic(*td)) {
    // Both bounds are set before the subscription, because UpdateSlider reads them and may run as
    // soon as Subscribe is called.
    maxValue = td->quest_value();
    // An accumulated quest would count from where the previous one of its kind ended; that base is 0.
    prevValue = BigInteger(0);
    if (auto* t = Questmain.get()) t->text(SharedPopups::Text(basic->desc()));
    auto* mode = PlayerContext::Mode();
    auto record = mode ? mode->QuestData() : nullptr;
    if (auto* counter = record ? record->GetProperty(order) : nullptr) {
      engine::Ref<PopupquestDetail> self(this);
      // The counter's record is held so that the subscription can end after a restore too.
      counter
          ->Subscribe([self, record](const BigInteger& v) {
            if (self) self->UpdateSlider(v);
          })
          .AddTo(disposables);
    }
    auto* config = Kestovar::Config::Instance();
    if (auto* front = QuestIconFront.get(); front && config && !basic->icon().empty())
      front->sprite(config->GetDynamicImg(basic->icon()));
  }
  using Config = Kestovar::ConfigEnums;
  // The coin slot is fixed at one quest coin and doesn't come from the reward columns of the row.
  if (auto* coin = questCoinReward.get())
    coin->Set(static_cast<int>(Config::RewardType::Item), static_cast<int>(Config::ItemID::QuestCoin),
              BigInteger(1), false, false);
  const auto& types = td->reward_type();
  const auto& idxs = td->reward_idx();
  const auto& values = td->reward_value();
  // A slot is shown only if all three columns have an entry for it. With two rewards and three
  // slots the third is hidden; rewards beyond the number of slots are not displayed.
  for (size_t i = 0; i < rewards.size(); ++i) {
    Kestovar::ItemReward* item = rewards[i].get();
    if (!item) continue;
    const bool shown = i < idxs.size() && i < types.size() && i < values.size();
    item->gameObject().SetActive(shown);
    if (shown) item->Set(types[i], idxs[i], BigInteger(values[i]), false, false);
  }
  // Shown only if a sprite was found. The sprite was cleared at the top of Set, so a quest without
  // an icon doesn't keep the previous one's.
  if (auto* front = QuestIconFront.get()) front->gameObject().SetActive(front->sprite() != nullptr);
}

// Computes the ratio in whole percent, multiplying before the integer division so that small
// progress isn't lost. 7 of 20 is 700 / 20 = 35, so 0.35; 199 of 200 is 99 after rounding down, so
// 0.99 and not yet complete. Against a positive target, the ratio reaches 1 only when the progress
// reaches the target, and 30 of 20 gives 1.5.
void PopupquestDetail::UpdateSlider(const BigInteger& value) {
  const BigInteger progress = value - prevValue;
  // Measured from the base locally: storing it back would take the base off again at every update.
  const BigInteger target = maxValue - prevValue;
  float ratio = 0;
  if (progress != BigInteger(0)) {
    // A target of nothing is reached by any progress rather than divided by.
    ratio = target > BigInteger(0)
                ? static_cast<float>((progress * BigInteger(100) / target).ToDouble()) / 100.0f
                : 1.0f;
  } else if (target <= BigInteger(0)) {
    // Nothing needed and nothing done counts as complete, which also avoids a division by zero.
    ratio = 1.0f;
  }
  if (auto* slider = Progress.get()) slider->value(ratio);
  if (td) {
    if (auto* t = ProgressText.get()) {
      // The two money types are written in the game's money notation, and other types as plain
      // digits. Both use the values measured from prevValue, like the bar.
      const auto type = static_cast<QuestType>(td->quest_type());
      if (type == QuestType::MoneyGet || type == QuestType::MoneyUse)
        t->text(Kestovar::Utility::CalculateMoneyToString(progress) + "/" +
                Kestovar::Utility::CalculateMoneyToString(target));
      else
        t->text(engine::Format("{0}/{1}", progress.ToString(), target.ToString()));
    }
  }
  auto basic = td ? Basic(*td) : nullptr;
  // The two buttons occupy the same place in the template, so their conditions must exclude each
  // other. An incomplete quest whose type has no shortcut shows neither.
  const bool complete = ratio >= 1;
  if (auto* claim = Reward_btn.get()) {
    ShowPart(claim, complete);
    claim->interactable(complete);
  }
  ShowPart(Shortcut_btn.get(), !complete && basic && basic->shortcut() == 1);
}

void PopupquestDetail::CompleteQuest() {
  // One claim per showing: the button is spent at the first tap, and the quest system refuses an
  // order that is no longer current or complete.
  if (auto* claim = Reward_btn.get()) claim->interactable(false);
  if (td)
    if (GameRoot* root = GameRoot::Instance()) root->QuestSystem().ClaimQuest(questOrder);
  // Closes the popup even when no quest is loaded or no root exists to take the claim.
  Hide();
}

void PopupquestDetail::OnClickShortCut() {
  // The manager is fetched before ClosePopupAll, as it is still needed afterwards to find the
  // bottom HUD. If that HUD is missing, the popups are closed and nothing else happens.
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (ui) ui->ClosePopupAll();
  if (!td || !ui) return;
  HUDBottom* bottom = ui->GetUI<HUDBottom>();
  if (!bottom) return;
  Kestovar::QuestShortcut::Go<PopupPackageHero>(*this, *bottom, td->quest_type(),
                                                Kestovar::QuestShortcut::StageTabs::Leave);
}

void PopupquestDetail::ShowQuestFocusArrow(const std::vector<engine::Transform*>& transforms, float addY,
                                           bool move) {
  // Asks for a separate arrow for each transform; null entries are skipped by the other overload.
  for (engine::Transform* t : transforms) ShowQuestFocusArrow(t, addY, move);
}

void PopupquestDetail::ShowQuestFocusArrow(engine::Transform* transform, float addY, bool move) {
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!transform || !ui) return;
  // The arrow arrives through a callback, and the target may be gone by then. The Ref lets the
  // callback notice that and hide the arrow instead of following a missing transform.
  engine::Ref<engine::Transform> target(transform);
  ui->LoadFloatingUI<InGameFocusArrow>(
      [target, addY, move](InGameFocusArrow& arrow) {
        if (!target) {
          arrow.gameObject().SetActive(false);
          return;
        }
        if (move)
          arrow.InitMove(target.get(), true, addY, true);
        else
          arrow.Init(target.get(), true, addY, true);
      },
      false);
}

void PopupquestDetail::ShowToastMsg() {
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!ui) return;
  // The text is looked up before the toast opens and captured by value, so the callback doesn't
  // depend on this popup.
  const std::string message = SharedPopups::Text("str_shortcut_failed");
  ui->OpenUI<Kestovar::PopupToastmessage>(
      [message](Kestovar::PopupToastmessage& toast) { toast.ShowToast(message); });
}

void PopupquestDetail::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupquestDetail",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupquestDetail>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {800, 900};
        // The template's own closing on the backdrop is switched off, so that a tap there goes
        // through Dimclosebtn, whose listener Awake adds.
        options.dimCloses = false;
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        // The backdrop closes through the popup's own dim button.
        if (parts.dim) popup.Dimclosebtn = &parts.dim->AddComponent<engine::ui::Button>();
        engine::GameObject& body = *parts.content;
        popup.QuestIconBack =
            &SharedPopups::AddImage(body, "QuestIconBack", {0, 300}, {180, 180}, {0.25f, 0.28f, 0.36f, 1});
        popup.QuestIconFront = &SharedPopups::AddImage(body, "QuestIconFront", {0, 300}, {150, 150});
        popup.Questmain = &SharedPopups::AddText(body, "Questmain", {0, 160}, {700, 90}, 30);
        engine::GameObject& bar =
            SharedPopups::AddImage(body, "Progress", {0, 70}, {600, 40}, {0.15f, 0.15f, 0.2f, 1})
                .gameObject();
        popup.Progress = &bar.AddComponent<engine::ui::Slider>();
        popup.ProgressText = &SharedPopups::AddText(body, "ProgressText", {0, 70}, {600, 40}, 26);
        engine::GameObject& coin = SharedPopups::AddBox(body, "questCoin", {-250, -100}, {160, 160});
        popup.questCoinTrans = &coin.transform();
        popup.questCoinReward = Kestovar::ItemReward::Build(coin).GetComponent<Kestovar::ItemReward>();
        // The slots stand at x = -60, 120 and 300, to the right of the coin at -250. Their number
        // sets how many rewards Set can show.
        for (int i = 0; i < 3; ++i) {
          engine::GameObject& slot =
              SharedPopups::AddBox(body, "reward" + std::to_string(i),
                                   {-60.0f + 180.0f * static_cast<float>(i), -100}, {160, 160});
          popup.rewards.push_back(Kestovar::ItemReward::Build(slot).GetComponent<Kestovar::ItemReward>());
        }
        // The same pointer receives the label of both buttons, so the first label is written
        // before the second call overwrites it.
        engine::ui::Text* label = nullptr;
        popup.Reward_btn = &SharedPopups::AddButton(body, "Reward_btn", {0, -320}, {320, 110}, &label);
        if (label) label->text("OK");
        // Placed exactly over Reward_btn; UpdateSlider shows at most one of the two.
        popup.Shortcut_btn = &SharedPopups::AddButton(body, "Shortcut_btn", {0, -320}, {320, 110}, &label);
        popup.ShortCutText = label;
      },
      true);
}
