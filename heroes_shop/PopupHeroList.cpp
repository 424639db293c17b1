/*
 * Lets the player choose a hero for one slot of the village or the subjugation army. Init selects
 * the army, shows the matching panel, grows the pool of rows and calls InitData, which filters
 * with Eligible, sorts with HeroComparer and binds row i to dataList[i]; a tap hands that index to
 * OnClickHero. Replacements in the village slots rerun InitData until a tap sets ignoreSort or
 * Hide ends the subscription. Quick equip shares the filter but ranks by power alone and leaves
 * the popup open.
 */
#include "heroes_shop/PopupHeroList.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle_screens/ItemBattleCharacterHero.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/tables/HeroBasic.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/system/SafeMath.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "heroes_shop/HeroSlotPopups.h"
#include "screens/HUDQuestComponenet.h"
#include "screens/HUDUnitInfoComponent.h"
#include "screens/HUDUnitInfoSubjugation.h"
#include "tutorial/TutorialSystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"
#include "village/FlyAdsButton.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

// Upper bound for both ways of filling the army at once, the tutorial's tap and quick equip.
constexpr int kSubjugationSlots = 5;
// The subjugation army takes heroes of this grade only.
constexpr int kSubjugationGrade = 1;

SubjugationData* Army() {
  IUserDataMode* mode = PlayerContext::Mode();
  return mode ? mode->Subjugation().get() : nullptr;
}

// A hero without a table row counts as grade 0, which spares HeroComparer a special case.
int Grade(int hid) {
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  return row ? row->grade() : 0;
}

// The heroes the army of the slot may take, in the order of the player's records: never one of the
// other army's.
std::vector<int> Eligible(bool subjugation) {
  std::vector<int> heroes;
  StageData* stage = PlayerContext::Stage();
  if (!stage) return heroes;
  SubjugationData* army = Army();
  auto table = PlayerContext::Table<Kestovar::HeroBasic>();
  for (const auto& [hid, hero] : stage->HeroState) {
    if (!hero || hero->IsLock) continue;
    // The two armies filter differently: the subjugation army wants the right grade and no village
    // slot, while the village only refuses heroes standing in the army. An unlocked hero of grade
    // 1 in village slot 0 is thus listed for the village but not for the army. Heroes already in
    // the army being filled stay in its list.
    if (subjugation) {
      auto row = table ? table->GetData(hid) : nullptr;
      if (!row || row->grade() != kSubjugationGrade || stage->GetHeroInSlot(hid) != -1) continue;
    } else if (army && army->FindHeroIndex(hid) != -1) {
      continue;
    }
    heroes.push_back(hid);
  }
  return heroes;
}

// Whether the hero has at least a tenth of its hit points; one without hit points has none.
bool FitToFight(const HeroData& hero) {
  // The share is taken of the full hit points: with 100 in full, 15 left is enough and 9 is not.
  return engine::SafeDivF(hero.CurHp, hero.stats.hp) >= 0.1f;
}

}  // namespace

// Decided by the first difference among village slot, fitness, power, grade, level and id. A hero
// in a slot with power 50 comes before an idle one with 900, and among idle heroes a fit one with
// 50 comes before an unfit one with 900. The id settles what is left, so two different heroes with
// records never tie, and heroes without a record go last.
bool PopupHeroList::HeroComparer(int a, int b) {
  StageData* stage = PlayerContext::Stage();
  auto ha = stage ? stage->GetHero(a) : nullptr;
  auto hb = stage ? stage->GetHero(b) : nullptr;
  if (!ha || !hb) return ha && !hb;
  // The stage needs no test from here on, since both heroes were fetched through it.
  const bool slotA = stage->GetHeroInSlot(a) != -1, slotB = stage->GetHeroInSlot(b) != -1;
  if (slotA != slotB) return slotA;
  const bool fitA = FitToFight(*ha), fitB = FitToFight(*hb);
  if (fitA != fitB) return fitA;
  const int spA = ProjectUtility::GetHeroSp(a, true), spB = ProjectUtility::GetHeroSp(b, true);
  if (spA != spB) return spA > spB;
  const int gradeA = Grade(a), gradeB = Grade(b);
  if (gradeA != gradeB) return gradeA > gradeB;
  if (ha->Level != hb->Level) return ha->Level > hb->Level;
  return a > b;
}

std::vector<int> PopupHeroList::Candidates(bool subjugation) {
  std::vector<int> heroes = Eligible(subjugation);
  std::stable_sort(heroes.begin(), heroes.end(), &PopupHeroList::HeroComparer);
  return heroes;
}

void PopupHeroList::Awake() {
  UIBase::Awake();
  if (quickEquipBtn) {
    engine::Ref<PopupHeroList> self(this);
    quickEquipBtn->onClick.AddListener([self] {
      if (PopupHeroList* picker = self.get()) picker->OnClickQuickEquip();
    });
  }
}

void PopupHeroList::Init(int slotIdx, bool ingame, bool subjugationSlot) {
  subjugation = subjugationSlot;
  selectedSlot = slotIdx;
  disposables.Clear();
  // Released before InitData below, which would otherwise return at once and leave the list of the
  // previous visit standing.
  ignoreSort = false;
  if (engine::ui::RectTransform* content = scrollContent.get()) content->anchoredPosition({0, 0});

  if (HUDQuestComponenet* quest = questBtn.get()) {
    const bool show = ingame && !subjugation;
    quest->gameObject().SetActive(show);
    if (show) quest->Init();
  }
  if (FlyAdsButton* button = adsFlyBtn.get()) {
    // A picker of the battle popups turned it off after its Init; the next Init allows it again.
    button->isVisible = true;
    button->Init();
  }
  if (HUDUnitInfoComponent* panel = info.get()) {
    // Both panels get Show whichever one is switched on, matching the two Hide calls in
    // OnHideAfter.
    panel->Show();
    panel->gameObject().SetActive(!subjugation);
  }
  if (HUDUnitInfoSubjugation* panel = infoSubjugation.get()) {
    panel->Show();
    panel->gameObject().SetActive(subjugation);
  }

  engine::GameObject* original = listItemTemplate.get();
  engine::GameObject* parent = listItemParent.get();
  // The pool is built once and kept for later visits, with one row for each hero in the table: 30
  // heroes and an empty pool make 30 clones. A pool of more than one row counts as built and is
  // not grown again.
  if (itemList.size() <= 1 && original && parent) {
    auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
    const std::size_t rows = heroes ? heroes->DataList().size() : 0;
    while (itemList.size() < rows) {
      engine::Ref<engine::GameObject> clone = engine::Instantiate(*original, &parent->transform());
      ItemBattleCharacterHero* row = clone ? clone->GetComponent<ItemBattleCharacterHero>() : nullptr;
      // The loop has to stop here: without a new entry itemList would not grow and the condition
      // would hold forever.
      if (!row) break;
      itemList.emplace_back(row);
    }
  }
  InitData();
  Kestovar::HeroSlotPopups::ShowPagerSide(false);

  if (StageData* stage = PlayerContext::Stage()) {
    engine::Ref<PopupHeroList> self(this);
    // A replacement in a village slot can change the order of the list and, for the subjugation
    // army, who may be on it. The subscription ends with disposables, in Hide or at the next Init.
    stage->HeroSlot.Replaced()
        .Subscribe([self](const auto&) {
          if (PopupHeroList* picker = self.get()) picker->InitData();
        })
        .AddTo(disposables);
  }
}

void PopupHeroList::InitData() {
  // After a tap the list stays frozen, so the slot change that follows does not reorder the rows
  // while the popup is hiding.
  if (ignoreSort) return;
  dataList = Candidates(subjugation);
  engine::Ref<PopupHeroList> self(this);
  auto click = [self](int index) {
    if (PopupHeroList* picker = self.get()) picker->OnClickHero(index);
  };
  // Surplus rows are switched off and kept: with 30 rows and 12 candidates, rows 0 to 11 are bound
  // and 12 to 29 hidden.
  for (std::size_t i = 0; i < itemList.size(); ++i) {
    ItemBattleCharacterHero* row = itemList[i].get();
    if (!row) continue;
    const bool shown = i < dataList.size();
    row->gameObject().SetActive(shown);
    if (shown) row->Init(static_cast<int>(i), dataList[i], false, true, click, false);
  }
}

void PopupHeroList::SetAdsFlyOff() {
  if (FlyAdsButton* button = adsFlyBtn.get()) button->SetVisible(false);
}

void PopupHeroList::OnClickHero(int index) {
  if (index < 0 || index >= static_cast<int>(dataList.size())) return;
  // Set before any slot is touched, because the change can come straight back through the HeroSlot
  // subscription.
  ignoreSort = true;
  const int hid = dataList[static_cast<std::size_t>(index)];
  if (!subjugation) {
    if (StageData* stage = PlayerContext::Stage()) stage->EnterSlot(hid, selectedSlot);
  } else if (SubjugationData* army = Army()) {
    GameRoot* root = GameRoot::Instance();
    if (root && root->TutorialSystem().IsActive("11")) {
      // The tutorial's tap fills the whole army with the first heroes listed, whichever row it was.
      const int count = std::min<int>(kSubjugationSlots, static_cast<int>(dataList.size()));
      // With 3 heroes listed slots 0 to 2 are filled, with 8 only the first five heroes go in.
      for (int i = 0; i < count; ++i) army->EnterSlot(dataList[static_cast<std::size_t>(i)], i);
    } else {
      army->EnterSlot(hid, selectedSlot);
    }
  }
  Hide();
}

void PopupHeroList::OnClickQuickEquip() {
  StageData* stage = PlayerContext::Stage();
  if (!stage) return;
  SubjugationData* army = Army();
  // Like the list, quick equip leaves out the heroes of the other army: one hero never stands in
  // both.
  std::vector<int> heroes = Eligible(subjugation);
  // Power is worked out once per hero, ahead of the many comparisons of the sort. The sort then
  // moves positions in order, while heroes and power stay put and keep matching indexes.
  std::vector<int> power(heroes.size());
  for (std::size_t i = 0; i < heroes.size(); ++i) power[i] = ProjectUtility::GetHeroSp(heroes[i], true);
  std::vector<std::size_t> order(heroes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Equal powers keep the order of the player's records: powers of 40, 90 and 90 give the order 1,
  // 2, 0.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return power[a] > power[b]; });
  if (subjugation) {
    if (!army) return;
    const int slots = std::min(kSubjugationSlots, army->HeroSlot.Count());
    // Every slot in range is written, with -1 where the heroes run out: 3 heroes for 5 slots put
    // -1 into slots 3 and 4, so nobody from the earlier line-up stays there.
    for (int i = 0; i < slots; ++i)
      army->HeroSlot.Set(
          i, i < static_cast<int>(order.size()) ? heroes[order[static_cast<std::size_t>(i)]] : -1);
    return;
  }
  // The village is bounded by its active slots and by the heroes at hand, and nothing is emptied:
  // with 2 heroes and 4 active slots the loop makes calls for slots 0 and 1 only.
  const int slots = std::min(stage->activeHeroSlot.Value(), stage->HeroSlot.Count());
  for (int i = 0; i < slots && i < static_cast<int>(order.size()); ++i)
    stage->EnterSlot(heroes[order[static_cast<std::size_t>(i)]], i);
}

engine::GameObject* PopupHeroList::GetFirstItem() const {
  // The data is tested as well as the pool, since row 0 exists, switched off, even when no hero is
  // listed.
  if (dataList.empty() || itemList.empty() || !itemList[0]) return nullptr;
  return itemList[0]->GetButtonObj();
}

engine::GameObject* PopupHeroList::GetUnitItem(int hid) const {
  // Relies on row i showing dataList[i]; a hero that is not listed gives null.
  for (std::size_t i = 0; i < dataList.size() && i < itemList.size(); ++i)
    if (dataList[i] == hid && itemList[i]) return itemList[i]->GetButtonObj();
  return nullptr;
}

void PopupHeroList::Hide() {
  // The opener's close action waits for the end of the hide; the list lets the popup go now.
  AddHook(hideEvent, TakeCloseAction());
  disposables.Clear();
  UIBase::Hide();
}

// The widgets that Init brought up are put away only after the hide has ended. The opener's action
// runs last, so if it opens another slot popup, that popup's own change to the pager is not undone
// here.
void PopupHeroList::OnHideAfter() {
  if (HUDUnitInfoComponent* panel = info.get()) panel->Hide();
  if (HUDUnitInfoSubjugation* panel = infoSubjugation.get()) panel->Hide();
  if (FlyAdsButton* button = adsFlyBtn.get()) button->Hide();
  if (HUDQuestComponenet* quest = questBtn.get()) quest->Hide();
  Kestovar::HeroSlotPopups::ShowPagerSide(true);
  UIBase::OnHideAfter();
  InvokeOnce(hideEvent);
}

void PopupHeroList::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupHeroList",
      [](engine::GameObject& root) {
        auto& picker = root.AddComponent<PopupHeroList>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {1000, 1500};
        options.title = SharedPopups::Text("str_hero_empty_notice");
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, picker, options);
        if (parts.title)
          parts.title->gameObject().AddComponent<LocalizeString>().keyLocalize = "str_hero_empty_notice";
        engine::GameObject& c = *parts.content;

        // The army panels above the list, one of them shown.
        engine::GameObject& panels = SharedPopups::AddBox(c, "ArmyInfo", {0, 560}, {900, 140});
        picker.info = &HUDUnitInfoComponent::Build(panels);
        picker.infoSubjugation = &HUDUnitInfoSubjugation::Build(panels);

        // The rows scroll under a mask; their grid hangs from the top of the view.
        engine::GameObject& scroll = SharedPopups::AddBox(c, "ScrollView", {0, -40}, {900, 1000});
        scroll.AddComponent<engine::ui::Image>().color({0.16f, 0.17f, 0.22f, 1});
        scroll.AddComponent<engine::ui::RectMask>();
        auto& view = scroll.AddComponent<engine::ui::ScrollView>();
        view.horizontal = false;
        engine::GameObject& grid = SharedPopups::AddBox(scroll, "Content", {0, 0}, {900, 160});
        engine::ui::RectTransform* gridRect = grid.rectTransform();
        // Anchored and pivoted at the top centre, the grid keeps its first line in place and grows
        // downwards as the fitter adds height.
        gridRect->anchorMin({0.5f, 1});
        gridRect->anchorMax({0.5f, 1});
        gridRect->pivot({0.5f, 1});
        gridRect->anchoredPosition({0, 0});
        auto& layout = grid.AddComponent<engine::ui::GridLayoutGroup>();
        // Six cells of 120 and five gaps of 24 take 840 of the 900 units of width.
        layout.cellSize = {120, 150};
        layout.spacing = {24, 24};
        layout.constraint = engine::ui::GridLayoutGroup::FixedColumnCount;
        layout.constraintCount = 6;
        grid.AddComponent<engine::ui::ContentSizeFitter>().verticalFit =
            engine::ui::ContentSizeFitter::PreferredSize;
        view.content = gridRect;
        picker.scrollContent = gridRect;
        picker.listItemParent = &grid;
        // The row kept aside for cloning.
        engine::GameObject& aside = SharedPopups::AddBox(c, "RowTemplate", {0, 0}, {0, 0});
        picker.listItemTemplate = &ItemBattleCharacterHero::Build(aside, "ItemHero").gameObject();
        // Switching off the box hides the original row with it; the clones go under the grid
        // instead and are shown by InitData.
        aside.SetActive(false);

        engine::ui::Text* label = nullptr;
        picker.quickEquipBtn = &SharedPopups::AddButton(c, "QuickEquipBtn", {300, -640}, {300, 100}, &label);
        if (label) label->gameObject().AddComponent<LocalizeString>().keyLocalize = "str_hero_quick_equip";

        // Built on the frame, not the content: centred at x 560 and 160 wide, it reaches to 640,
        // past the popup's half width of 500.
        engine::GameObject& fly = SharedPopups::AddBox(*parts.frame, "FlyAdsBtn", {560, 500}, {160, 160});
        picker.adsFlyBtn = &FlyAdsButton::Build(fly);
        engine::GameObject& quest =
            SharedPopups::AddBox(*parts.frame, "QuestWidget", {-240, 820}, {520, 120});
        picker.questBtn = &HUDQuestComponenet::Build(quest);
      },
      true);
}
