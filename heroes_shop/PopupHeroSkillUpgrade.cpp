/*
 * Fills the hero skill popup and keeps it in step with the player's records. Init is the entry
 * point: it rebuilds the icon column through SetList, stores the shown hero in heroIdx, then fills
 * the stat panel and the skill rows from that hero's table row. A click on an icon runs Init for
 * its hero, a skill level-up runs RefreshStat, and a finished reset runs both through
 * OnResetHeroSkill. AnySkillLevel and OnClickReset read heroIdx, so it has to be set before either
 * is of use.
 */
#include "heroes_shop/PopupHeroSkillUpgrade.h"

#include <algorithm>
#include <string>

#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/HeroBasic.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "heroes_shop/ItemHeroInfo.h"
#include "heroes_shop/ItemHeroSkill.h"
#include "heroes_shop/PopupHeroSkillReset.h"
#include "ui/UISystem.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {
constexpr int kHeroReward = 2;
constexpr float kIconStep = 170;

// Gives null both when the table is not there and when it has no row for the hero, so callers need
// one test.
std::shared_ptr<Kestovar::HeroBasicData> HeroRow(int hid) {
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  return heroes ? heroes->GetData(hid) : nullptr;
}
}  // namespace

void PopupHeroSkillUpgrade::Awake() {
  UIBase::Awake();
  if (resetBtn) resetBtn->onClick.AddListener([this] { OnClickReset(); });
}

int PopupHeroSkillUpgrade::SetList() {
  struct Entry {
    int hid, grade;
  };
  std::vector<Entry> owned;
  if (auto* stage = PlayerContext::Stage()) {
    for (const auto& [idx, hero] : stage->HeroState) {
      if (!hero || hero->IsLock) continue;
      auto row = HeroRow(idx);
      // A hero without a table row gets grade 0 and sorts behind the higher grades instead of
      // dropping out of the list.
      owned.push_back({idx, row ? row->grade() : 0});
    }
  }
  // Heroes of one grade keep the order of the player's records.
  std::stable_sort(owned.begin(), owned.end(),
                   [](const Entry& a, const Entry& b) { return a.grade > b.grade; });
  // Dead references go first, because the code below uses front() as the template without testing
  // it.
  std::erase_if(heroList, [](const engine::Ref<Kestovar::ItemReward>& v) { return !v; });
  if (!heroList.empty()) {
    engine::GameObject& first = heroList.front()->gameObject();
    engine::Transform* parent = first.transform().parent();
    // Icons are added here but not removed: 3 icons and 5 heroes give two clones, while 5 icons
    // and 3 heroes leave the last two to be hidden in the loop below.
    while (heroList.size() < owned.size()) {
      engine::Ref<engine::GameObject> clone = engine::Instantiate(first, parent);
      auto* icon = clone ? clone->GetComponent<Kestovar::ItemReward>() : nullptr;
      // Without this exit the loop would not end, since the list would stop growing.
      if (!icon) break;
      if (auto* rt = clone->rectTransform()) {
        // The offset uses the size before the push, so the second icon lands at -170 and the third
        // at -340.
        rt->anchoredPosition({0, -kIconStep * static_cast<float>(heroList.size())});
      }
      heroList.push_back(icon);
    }
  }
  for (size_t i = 0; i < heroList.size(); ++i) {
    Kestovar::ItemReward* icon = heroList[i].get();
    if (!icon) continue;
    const bool shown = i < owned.size();
    icon->gameObject().SetActive(shown);
    if (!shown) continue;
    const int hid = owned[i].hid;
    const int position = static_cast<int>(i);
    icon->Set(kHeroReward, hid, engine::BigInteger(0), false, false);
    icon->OnClickEvent = [this, hid, position] {
      Init(hid);
      OnClickHeroIcon(position);
    };
  }
  return owned.empty() ? -1 : owned.front().hid;
}

void PopupHeroSkillUpgrade::Init(int hid) {
  // The list is rebuilt before anything else because its result replaces an hid of -1.
  const int first = SetList();
  if (hid == -1) {
    if (!heroList.empty() && heroList.front() && first != -1) heroList.front()->Checked(true);
    hid = first;
  }
  // Has to precede AnySkillLevel below, which reads it. With no owned hero it stays -1 and
  // OnClickReset does nothing.
  heroIdx = hid;
  if (heroInfo) heroInfo->Init(hid);
  auto row = HeroRow(hid);
  // Takes the place of a missing row's skills, so the loop hides the skill rows instead of reading
  // through null.
  const std::vector<int32_t> none;
  const auto& skills = row ? row->hero_skill_idx() : none;
  for (size_t i = 0; i < skillArr.size(); ++i) {
    ItemHeroSkill* skill = skillArr[i].get();
    if (!skill) continue;
    const bool shown = i < skills.size();
    // A hero with 3 skills fills rows 0 to 2 and hides rows 3 and 4.
    skill->gameObject().SetActive(shown);
    if (!shown) continue;
    skill->Init(skills[i], hid);
    skill->onLevelUp = [this] { RefreshStat(); };
  }
  if (resetBtn) resetBtn->interactable(AnySkillLevel());
}

// One level above 0 is enough. A hero without a record counts as having nothing to reset.
bool PopupHeroSkillUpgrade::AnySkillLevel() const {
  auto* stage = PlayerContext::Stage();
  auto hero = stage ? stage->GetHero(heroIdx) : nullptr;
  if (!hero) return false;
  for (int i = 0; i < hero->SkillLevelList.Count(); ++i)
    if (hero->SkillLevelList[i] > 0) return true;
  return false;
}

void PopupHeroSkillUpgrade::RefreshStat() {
  if (heroInfo) heroInfo->SetData();
  if (resetBtn) resetBtn->interactable(AnySkillLevel());
}

void PopupHeroSkillUpgrade::OnClickHeroIcon(int position) {
  for (size_t i = 0; i < heroList.size(); ++i)
    if (Kestovar::ItemReward* icon = heroList[i].get()) icon->Checked(static_cast<int>(i) == position);
}

void PopupHeroSkillUpgrade::OnClickReset() {
  if (heroIdx == -1) return;
  Kestovar::UISystem* ui = SharedPopups::ManagerOf(*this);
  if (!ui) return;
  const int hid = heroIdx;
  // The callback may run after this popup is gone, so it holds a Ref and tests it before the call.
  engine::Ref<PopupHeroSkillUpgrade> self(this);
  ui->OpenUI<PopupHeroSkillReset>([hid, self](PopupHeroSkillReset& reset) {
    reset.Init(hid, [self] {
      if (PopupHeroSkillUpgrade* popup = self.get()) popup->OnResetHeroSkill();
    });
  });
}

void PopupHeroSkillUpgrade::OnResetHeroSkill() {
  Init(heroIdx);
  RefreshStat();
}

void PopupHeroSkillUpgrade::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupHeroSkillUpgrade",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupHeroSkillUpgrade>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {1500, 1000};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& list = SharedPopups::AddBox(*parts.content, "HeroList", {-620, 380}, {180, 160});
        engine::GameObject& icon = Kestovar::ItemReward::Build(list, "HeroIcon");
        // SetList clones this icon for the further heroes; from an empty heroList it could make
        // none.
        popup.heroList.push_back(icon.GetComponent<Kestovar::ItemReward>());
        popup.heroInfo = &ItemHeroInfo::Build(*parts.content, "HeroInfo", {-220, 60});
        for (int i = 0; i < kSkillRows; ++i) {
          // The rows step down by 180 from the top: 360, 180, 0, -180, -360.
          popup.skillArr.push_back(&ItemHeroSkill::Build(*parts.content, "Skill" + std::to_string(i),
                                                         {400, 360.0f - 180.0f * static_cast<float>(i)}));
        }
        popup.resetBtn = &SharedPopups::AddButton(*parts.content, "ResetBtn", {-220, -400}, {300, 100});
      },
      true);
}
