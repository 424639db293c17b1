/*
 * Presents a hero by id, with no slot involved, and follows that hero's cards and level while
 * open. Init subscribes to both and then runs OnChangeLevel once by hand, which sets the next
 * level's row, the card button and, through SetData, the stat panel and the level-ups left. The
 * popups opened from its buttons report back through callbacks holding a Ref to this one. After a
 * level-up SetUpgradeEffect compares originStat with the present stats by way of MakeUpgradeTexts,
 * which PopupHeroChoice calls as well.
 */
#include "heroes_shop/PopupHeroInfo.h"

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroUpgrade.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes_shop/HeroCardParts.h"
#include "heroes_shop/ItemHeroInfo.h"
#include "heroes_shop/PopupHeroRecovery.h"
#include "heroes_shop/PopupHeroSkillUpgrade.h"
#include "heroes_shop/PopupHeroUpgrade.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;
using Kestovar::Utility;

namespace {
constexpr int kHeroReward = 2;

std::string Stat(long long v) {
  return Utility::CalculateStatToString(engine::BigInteger(v));
}
}  // namespace

PopupHeroInfo::UpgradeTexts PopupHeroInfo::MakeUpgradeTexts(const BaseStat& before, const BaseStat& after,
                                                            int hid) {
  const int oldAtk = ProjectUtility::GetHeroAttackValue(before.atk, hid);
  const int newAtk = ProjectUtility::GetHeroAttackValue(after.atk, hid);
  const int oldHp = engine::RoundHalfEvenToInt(before.hp);
  const int newHp = engine::RoundHalfEvenToInt(after.hp);
  UpgradeTexts texts;
  texts.atk = Stat(oldAtk) + " " + Kestovar::GainText("(+" + Stat(newAtk - oldAtk) + ")");
  texts.hp = Stat(oldHp) + " " + Kestovar::GainText("(+" + Stat(newHp - oldHp) + ")");
  // This value is a time that shrinks with a level-up, so the subtraction is turned round and the
  // sign is written by hand: 90 before and 80 after show the text for 90 with a minus and the text
  // for 10.
  texts.hpr = Utility::GetTimeStringFormattingShort(before.hpr) + " " +
              Kestovar::GainText("(-" + Utility::GetTimeStringFormattingShort(before.hpr - after.hpr) + ")");
  return texts;
}

void PopupHeroInfo::Awake() {
  UIBase::Awake();
  if (upBtn) upBtn->onClick.AddListener([this] { OnClickUpgrade(); });
  if (recoveryBtn) recoveryBtn->onClick.AddListener([this] { OnClickRecovery(); });
  if (skillUpBtn) skillUpBtn->onClick.AddListener([this] { OnClickSkill(); });
}

void PopupHeroInfo::Hide() {
  // Cleared ahead of the base hide, so card and level changes that come later no longer reach the
  // popup.
  disposable.Clear();
  UIBase::Hide();
}

void PopupHeroInfo::Init(int hid) {
  // Without this, the previous hero's card changes would go on updating a button that now belongs
  // to another hero.
  disposable.Clear();
  heroIdx_ = hid;
  if (heroInfo) heroInfo->Init(hid);
  SetUpgradeEffect(false);
  auto* stage = PlayerContext::Stage();
  heroData = stage ? stage->GetHero(hid) : nullptr;
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  if (Kestovar::Config* config = Kestovar::Config::Instance(); config && row && upBtncardImg)
    upBtncardImg->sprite(config->GetHeroCardImg(row->shop_icon()));
  // Without a hero record there is nothing to watch or compare; the click handlers test heroData
  // too and do nothing.
  if (!heroData) return;
  if (recoveryBtn) recoveryBtn->gameObject().SetActive(heroData->IsRecoveryNow.Value());
  if (skillUpBtn) {
    skillUpBtn->gameObject().SetActive(
        ProjectUtility::IsContentsOpen(ProjectUtility::ContentsOpenType::OpenSubjugation));
  }
  heroData->CardCountProperty.Changes()
      .Subscribe([this](int cards) { OnChangeCard(cards); })
      .AddTo(disposable);
  // The level-up happens while its popup is still on top; the next level's price follows at once,
  // so a tap here as that popup hides asks the price of the level after it.
  heroData->LevelProperty.Changes()
      .Subscribe([this](int level) { OnChangeLevel(level); })
      .AddTo(disposable);
  // The first display is made by hand and covers the cards as well, since OnChangeLevel passes the
  // current count on to OnChangeCard.
  OnChangeLevel(heroData->Level);
  // The baseline for the gain texts, taken on opening and moved forward by SetUpgradeEffect after
  // each gain shown.
  originStat = heroData->stats;
}

void PopupHeroInfo::SetData() {
  if (heroInfo) heroInfo->SetData();
  if (upCountText && heroData) {
    // With a defined limit of 10 and 3 level-ups used, the text gets 7.
    const int left = PlayerContext::Define("upgrade_default_value") - heroData->UpgradeCount;
    upCountText->text(SharedPopups::Format("str_upgrade_count", engine::Format("{0}", left)));
  }
}

// The level picks the row above it, so level 1 reads the price in row 2; a missing row leaves
// upTableData null, which blocks the upgrade click. SetData comes along because a new level
// changes both the stats and the level-ups left.
void PopupHeroInfo::OnChangeLevel(int level) {
  auto table = PlayerContext::Table<Kestovar::HeroUpgrade>();
  upTableData = table ? table->GetData(level + 1) : nullptr;
  OnChangeCard(heroData ? heroData->CardCount : 0);
  SetData();
}

void PopupHeroInfo::OnChangeCard(int cards) {
  Kestovar::HeroCardParts::ShowUpgradeCards(*this, cards);
}

void PopupHeroInfo::OnClickUpgrade() {
  if (!heroData || !heroData->CheckUpgradeCount() || !upTableData) return;
  enterUpgrade = true;
  // The check only decides whether to go on: this method does not raise the level itself but hands
  // over to the upgrade popup.
  const bool enough =
      ProjectUtility::CheckCost(kHeroReward, heroIdx_, engine::BigInteger(upTableData->need_card()), true);
  enterUpgrade = false;
  if (!enough) return;
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!ui) return;
  engine::Ref<PopupHeroInfo> self(this);
  // Copied, so the popup being opened gets the hero that was tapped even if this one is set to
  // another before the callback runs.
  const int hid = heroIdx_;
  ui->OpenUI<PopupHeroUpgrade>([self, hid](PopupHeroUpgrade& upgrade) {
    PopupHeroInfo* popup = self.get();
    if (popup) popup->SetData();
    upgrade.Init(hid);
    Kestovar::UIBase::AddHook(upgrade.OnUIHideAfter, [self] {
      // The level subscription has refreshed the price by now; only the gain texts and the effect
      // wait until the upgrade popup is out of the way.
      if (PopupHeroInfo* info = self.get()) info->SetUpgradeEffect(true);
    });
  });
}

void PopupHeroInfo::OnClickRecovery() {
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!ui || !heroData) return;
  engine::Ref<PopupHeroInfo> self(this);
  const int hid = heroIdx_;
  ui->OpenUI<PopupHeroRecovery>([hid](PopupHeroRecovery& recovery) { recovery.Init(hid); },
                                [self] {
                                  PopupHeroInfo* popup = self.get();
                                  // Both the popup and its hero are looked up again on return, and
                                  // the panel gets the recovery state as it is then.
                                  if (popup && popup->heroInfo && popup->heroData)
                                    popup->heroInfo->OnChangeRecovery(popup->heroData->IsRecoveryNow.Value());
                                });
}

void PopupHeroInfo::OnClickSkill() {
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!ui || !heroData) return;
  engine::Ref<PopupHeroInfo> self(this);
  const int hid = heroIdx_;
  ui->OpenUI<PopupHeroSkillUpgrade>([hid](PopupHeroSkillUpgrade& skills) { skills.Init(hid); },
                                    [self] {
                                      // Redrawn on return, so the panel takes in whatever the
                                      // skill popup changed about the hero.
                                      if (PopupHeroInfo* popup = self.get()) popup->SetData();
                                    });
}

void PopupHeroInfo::SetUpgradeEffect(bool show) {
  for (auto& obj : upgradeObjectList)
    if (obj) obj->SetActive(show);
  if (!show || !heroData) return;
  // Refreshes the row, cards and panel with the present values before the old values and their
  // gains are written into the panel.
  OnChangeLevel(heroData->Level);
  const UpgradeTexts texts = MakeUpgradeTexts(originStat, heroData->stats, heroIdx_);
  if (heroInfo) heroInfo->SetUpgrade(texts.atk, texts.hp, texts.hpr);
  // A second level-up in this visit shows its gain over the first one's result.
  originStat = heroData->stats.Clone();
}

void PopupHeroInfo::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupHeroInfo",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupHeroInfo>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {900, 1200};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& c = *parts.content;
        popup.heroInfo = &ItemHeroInfo::Build(c, "HeroInfo", {0, 160});
        popup.upCountText = &SharedPopups::AddText(c, "UpCount", {0, -240}, {600, 50}, 28);
        engine::ui::Text* label = nullptr;
        popup.upBtn = &SharedPopups::AddButton(c, "UpBtn", {220, -380}, {320, 120}, &label);
        popup.upBtnCardText = label;
        popup.upBtncardImg = &SharedPopups::AddImage(popup.upBtn->gameObject(), "Card", {-120, 0}, {60, 80});
        popup.upRedDot = &SharedPopups::AddBox(popup.upBtn->gameObject(), "RedDot", {150, 50}, {30, 30});
        popup.upRedDot->AddComponent<engine::ui::Image>().color({0.9f, 0.1f, 0.1f, 1});
        popup.recoveryBtn = &SharedPopups::AddButton(c, "RecoveryBtn", {-220, -380}, {320, 120});
        popup.skillUpBtn = &SharedPopups::AddButton(c, "SkillBtn", {0, -500}, {320, 100});
        // Lies at the stat panel's position, with a tint of only 0.15 alpha so that the panel
        // stays visible through it.
        engine::GameObject& effect = SharedPopups::AddBox(c, "UpgradeEffect", {0, 160}, {640, 720});
        effect.AddComponent<engine::ui::Image>().color({1, 0.9f, 0.3f, 0.15f});
        popup.upgradeObjectList.push_back(&effect);
      },
      true);
}
