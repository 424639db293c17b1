/*
 * Shows one hero for one slot and routes its buttons to the data calls and popups behind them.
 * Init loads the hero, decides which buttons appear and subscribes to the level, whose changes
 * refresh the next level's row, the cards and the stat panel. A level-up goes from OnClickUpgrade
 * to the upgrade popup and comes back through a hook on that popup's hide, where SetUpgradeEffect
 * shows the gain over originStat. Hide stores the opener's close action in hideEvent and
 * OnHideAfter runs it, so the two must be changed together.
 */
#include "heroes_shop/PopupHeroChoice.h"

#include <string>
#include <utility>

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroUpgrade.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/HeroCardParts.h"
#include "heroes_shop/HeroSlotPopups.h"
#include "heroes_shop/ItemHeroInfo.h"
#include "heroes_shop/PopupHeroInfo.h"
#include "heroes_shop/PopupHeroRecovery.h"
#include "heroes_shop/PopupHeroSkillUpgrade.h"
#include "heroes_shop/PopupHeroUpgrade.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {
constexpr int kHeroReward = 2;

// Gives a borrowed pointer that callers look up anew and do not store; it is null while there is
// no user data mode, so it is tested before each use.
SubjugationData* Army() {
  IUserDataMode* mode = PlayerContext::Mode();
  return mode ? mode->Subjugation().get() : nullptr;
}

void ShowButton(const engine::Ref<engine::ui::Button>& button, bool show) {
  if (button) button->gameObject().SetActive(show);
}
}  // namespace

void PopupHeroChoice::Awake() {
  UIBase::Awake();
  engine::Ref<PopupHeroChoice> self(this);
  auto bind = [self](const engine::Ref<engine::ui::Button>& button, void (PopupHeroChoice::*click)()) {
    // The listener holds a Ref and asks it again on each click, so a click does nothing once the
    // popup is gone.
    if (button)
      button->onClick.AddListener([self, click] {
        if (PopupHeroChoice* popup = self.get()) (popup->*click)();
      });
  };
  bind(releaseBtn, &PopupHeroChoice::OnClickRelease);
  bind(equipBtn, &PopupHeroChoice::OnClickEquip);
  bind(recoveryBtn, &PopupHeroChoice::OnClickRecovery);
  bind(skillUpBtn, &PopupHeroChoice::OnClickSkill);
  // Two buttons lead to the same level-up: upBtn carries the card text, while upgradeBtn appears
  // only when Init finds that CanUpgrade holds.
  bind(upBtn, &PopupHeroChoice::OnClickUpgrade);
  bind(upgradeBtn, &PopupHeroChoice::OnClickUpgrade);
}

void PopupHeroChoice::Init(int slotIdx, int hid) {
  // Dropped first, so that a popup reused for another hero no longer reacts to the level of the
  // previous one.
  disposables.Clear();
  if (heroInfo) heroInfo->Init(hid);
  selectedSlot = slotIdx;
  heroIdx = hid;
  // With false this only hides the effect objects and returns before it reads heroData, which may
  // still be the previous hero's at this point.
  SetUpgradeEffect(false);
  StageData* stage = PlayerContext::Stage();
  heroData = stage ? stage->GetHero(hid) : nullptr;
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  if (Kestovar::Config* config = Kestovar::Config::Instance(); config && row && upBtncardImg)
    upBtncardImg->sprite(config->GetHeroCardImg(row->shop_icon()));

  SubjugationData* army = Army();
  // The village test wants this very slot: for a hero standing in slot 2 and a popup opened for
  // slot 3 it fails, and release then shows only if the army holds the hero.
  const bool inVillageSlot = stage && stage->GetHeroInSlot(hid) == slotIdx;
  ShowButton(releaseBtn, inVillageSlot || (army && army->FindHeroIndex(hid) != -1));
  ShowButton(recoveryBtn, heroData && heroData->IsRecoveryNow.Value());
  // Switched off by each Init, so a caller that wants to offer it has to show it after Init, not
  // before.
  ShowButton(equipBtn, false);
  ShowButton(skillUpBtn, ProjectUtility::IsContentsOpen(ProjectUtility::ContentsOpenType::OpenSubjugation));
  ShowButton(upgradeBtn, heroData && heroData->CanUpgrade());

  if (heroData) {
    // The callback captures the bare pointer; its subscription is tied to disposables, which both
    // Init and Hide clear.
    heroData->LevelProperty.Subscribe([this](int level) { OnChangeLevel(level); }).AddTo(disposables);
    originStat = heroData->stats;
  } else {
    // With no hero there is no level to look a row up by, so the row of an earlier hero is dropped
    // here.
    upTableData = nullptr;
  }
  Kestovar::HeroSlotPopups::ShowPagerSide(false);
}

void PopupHeroChoice::SetData() {
  if (heroInfo) heroInfo->SetData();
}

// The price of the next step stands in the row of the level above: at level 4, row 5 is fetched.
// If the table has no such row, upTableData becomes null and OnClickUpgrade stops there. The row
// is set before the cards are shown, because the card helper receives the whole popup and may read
// it.
void PopupHeroChoice::OnChangeLevel(int level) {
  auto table = PlayerContext::Table<Kestovar::HeroUpgrade>();
  upTableData = table ? table->GetData(level + 1) : nullptr;
  OnChangeCard(heroData ? heroData->CardCount : 0);
  SetData();
}

void PopupHeroChoice::OnChangeCard(int cards) {
  Kestovar::HeroCardParts::ShowUpgradeCards(*this, cards);
}

void PopupHeroChoice::OnClickUpgrade() {
  if (!heroData || !heroData->CheckUpgradeCount() || !upTableData) return;
  // Set only while CheckCost runs, so code called from there can tell that a level-up is being
  // tried; it is reset before the early return, so a refusal does not leave it on.
  enterUpgrade = true;
  const bool enough =
      ProjectUtility::CheckCost(kHeroReward, heroIdx, engine::BigInteger(upTableData->need_card()), true);
  enterUpgrade = false;
  if (!enough) return;
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!ui) return;
  engine::Ref<PopupHeroChoice> self(this);
  const int hid = heroIdx;
  ui->OpenUI<PopupHeroUpgrade>([self, hid](PopupHeroUpgrade& upgrade) {
    if (PopupHeroChoice* popup = self.get()) popup->SetData();
    upgrade.Init(hid);
    Kestovar::UIBase::AddHook(upgrade.OnUIHideAfter, [self] {
      PopupHeroChoice* popup = self.get();
      if (!popup) return;
      // The gain is put up before the opener is told, so OnHeroChangeEvent runs when originStat
      // has already moved on to the new stats.
      popup->SetUpgradeEffect(true);
      if (popup->OnHeroChangeEvent) popup->OnHeroChangeEvent();
    });
  });
}

void PopupHeroChoice::OnClickRecovery() {
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!ui || !heroData) return;
  engine::Ref<PopupHeroChoice> self(this);
  const int hid = heroIdx;
  ui->OpenUI<PopupHeroRecovery>([hid](PopupHeroRecovery& recovery) { recovery.Init(hid); },
                                [self] {
                                  PopupHeroChoice* popup = self.get();
                                  if (!popup) return;
                                  if (popup->OnHeroChangeEvent) popup->OnHeroChangeEvent();
                                  // The state is read when the healing popup closes, not when it
                                  // opens, so a recovery that ended in between reaches the panel.
                                  if (popup->heroInfo && popup->heroData)
                                    popup->heroInfo->OnChangeRecovery(popup->heroData->IsRecoveryNow.Value());
                                });
}

void PopupHeroChoice::OnClickSkill() {
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!ui || !heroData) return;
  engine::Ref<PopupHeroChoice> self(this);
  const int hid = heroIdx;
  ui->OpenUI<PopupHeroSkillUpgrade>([hid](PopupHeroSkillUpgrade& skills) { skills.Init(hid); },
                                    [self] {
                                      if (PopupHeroChoice* popup = self.get()) popup->SetData();
                                    });
}

void PopupHeroChoice::OnClickRelease() {
  StageData* stage = PlayerContext::Stage();
  SubjugationData* army = Army();
  // The subjugation army is asked first: a hero that stands there leaves it whichever slot the popup
  // was opened for. A village slot is emptied only while it still holds this hero.
  if (army && army->FindHeroIndex(heroIdx) != -1)
    army->OutSlot(heroIdx);
  else if (stage && stage->GetSlot(selectedSlot) == heroIdx)
    stage->OutSlot(selectedSlot);
  // Told and closed even if neither branch applied, for example when the selected slot has since
  // gone to another hero.
  if (OnHeroChangeEvent) OnHeroChangeEvent();
  Hide();
}

void PopupHeroChoice::OnClickEquip() {
  if (StageData* stage = PlayerContext::Stage()) stage->EnterSlot(heroIdx, selectedSlot);
  InvokeOnce(OnEquipEvent);
  Hide();
}

void PopupHeroChoice::SetUpgradeEffect(bool show) {
  for (auto& obj : upgradeObjectList)
    if (obj) obj->SetActive(show);
  if (!show || !heroData) return;
  // The plain redraw comes first and the gain texts after it; in the other order SetData would
  // refresh the panel on top of them.
  OnChangeLevel(heroData->Level);
  const auto texts = PopupHeroInfo::MakeUpgradeTexts(originStat, heroData->stats, heroIdx);
  if (heroInfo) heroInfo->SetUpgrade(texts.atk, texts.hp, texts.hpr);
  // A second level-up in this visit shows its gain over the first one's result.
  originStat = heroData->stats.Clone();
}

void PopupHeroChoice::Hide() {
  // The opener's close action waits for the end of the hide; the list lets the popup go now.
  AddHook(hideEvent, TakeCloseAction());
  // Ended here rather than in OnHideAfter, so a level change during the hide no longer redraws the
  // popup.
  disposables.Clear();
  UIBase::Hide();
}

// The opener's action comes last because it may open another slot popup, whose Init moves the
// pager's side away again; run earlier, that would be undone by the call here.
void PopupHeroChoice::OnHideAfter() {
  Kestovar::HeroSlotPopups::ShowPagerSide(true);
  UIBase::OnHideAfter();
  InvokeOnce(hideEvent);
}

void PopupHeroChoice::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupHeroChoice",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupHeroChoice>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {900, 1200};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& c = *parts.content;
        popup.heroInfo = &ItemHeroInfo::Build(c, "HeroInfo", {0, 160});
        auto button = [&c](const char* name, engine::Vector2 at, engine::Vector2 size, const char* key) {
          engine::ui::Text* label = nullptr;
          auto& made = SharedPopups::AddButton(c, name, at, size, &label);
          if (label && key) label->gameObject().AddComponent<LocalizeString>().keyLocalize = key;
          return &made;
        };
        // This label gets no localization key, since it is kept as upBtnCardText for the card
        // display to write.
        engine::ui::Text* cards = nullptr;
        popup.upBtn = &SharedPopups::AddButton(c, "UpBtn", {220, -380}, {320, 120}, &cards);
        popup.upBtnCardText = cards;
        popup.upBtncardImg = &SharedPopups::AddImage(popup.upBtn->gameObject(), "Card", {-120, 0}, {60, 80});
        popup.upRedDot = &SharedPopups::AddBox(popup.upBtn->gameObject(), "RedDot", {150, 50}, {30, 30});
        popup.upRedDot->AddComponent<engine::ui::Image>().color({0.9f, 0.1f, 0.1f, 1});
        popup.recoveryBtn = button("RecoveryBtn", {-220, -380}, {320, 120}, "str_hero_recovery_title");
        popup.releaseBtn = button("ReleaseBtn", {-220, -500}, {320, 100}, "str_hero_release");
        // Equip and release share one spot and size, so only one of them should be visible at a
        // time; Init settles this by hiding equip.
        popup.equipBtn = button("EquipBtn", {-220, -500}, {320, 100}, "str_hero_equip");
        popup.skillUpBtn = button("SkillBtn", {220, -500}, {320, 100}, "str_hero_skill_btn");
        popup.upgradeBtn = button("UpgradeBtn", {0, -250}, {320, 90}, "str_hero_upgrade_title");
        engine::GameObject& effect = SharedPopups::AddBox(c, "UpgradeEffect", {0, 160}, {640, 720});
        effect.AddComponent<engine::ui::Image>().color({1, 0.9f, 0.3f, 0.15f});
        // SetUpgradeEffect switches all objects of this list together, so a further effect part
        // only has to be added here.
        popup.upgradeObjectList.push_back(&effect);
      },
      true);
}
