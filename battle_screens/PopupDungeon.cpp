/*
 * Lets the player put together a full party and enter the dungeon while daily time is left. Awake
 * wires the buttons and follows the time and piece counts; Init empties the party and fills one
 * row per eligible hero. Taps and quick select change selectDungeonHeros and then call
 * RefreshData, which redraws the slots, sorts and renumbers the rows and checks the enter button.
 * OnClickEnter carries a copy of the party through a fade into the dungeon page.
 */
#include "battle_screens/PopupDungeon.h"

#include <algorithm>
#include <memory>
#include <string>

#include "battle_screens/ItemBattleCharacterHero.h"
#include "battle_screens/ItemDungeonHeroSlot.h"
#include "battle_screens/PageDungeon.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/DungeonData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/DailyDungeonReward.h"
#include "data/tables/HeroBasic.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/system/BigInteger.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "screens/PopupDimFadeInOut.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace {

// Null when there is no user data mode or it has no dungeon data, so callers test the result.
DungeonData* Dungeon() {
  IUserDataMode* mode = Kestovar::PlayerContext::Mode();
  return mode ? mode->DungeonData().get() : nullptr;
}

std::shared_ptr<ItemData> FindItem(int itemId) {
  IUserDataMode* mode = Kestovar::PlayerContext::Mode();
  if (!mode) return nullptr;
  for (const auto& item : mode->ItemData())
    if (item && item->ItemID == itemId) return item;
  return nullptr;
}

}  // namespace

// Lists the heroes that are unlocked and above grade 1: a grade 2 hero may enter, a grade 1 hero
// may not. A hero without a table row is left out, as its grade is unknown. The list keeps the
// order of HeroState, and RefreshData sorts the rows later.
std::vector<int> PopupDungeon::EligibleHeroes() {
  std::vector<int> out;
  ::StageData* stage = Kestovar::PlayerContext::Stage();
  auto heroes = Kestovar::PlayerContext::Table<Kestovar::HeroBasic>();
  if (!stage || !heroes) return out;
  for (const auto& [idx, hero] : stage->HeroState) {
    if (!hero || hero->IsLock) continue;
    auto row = heroes->GetData(idx);
    if (row && row->grade() > 1) out.push_back(idx);
  }
  return out;
}

void PopupDungeon::Awake() {
  UIBase::Awake();
  engine::Ref<PopupDungeon> self(this);
  if (enterBtn)
    enterBtn->onClick.AddListener([self] {
      if (self) self->OnClickEnter();
    });
  if (quickBtn)
    quickBtn->onClick.AddListener([self] {
      if (self) self->OnClickQuickSelect();
    });
  if (infoBtn)
    infoBtn->onClick.AddListener([self] {
      if (self) self->OnClickInfo();
    });
  // The list starts with the template's own row, which serves as a real row; Init adds copies when
  // more are needed.
  listItemBattle.clear();
  if (cacheItem)
    if (auto* row = cacheItem->GetComponent<ItemBattleCharacterHero>()) listItemBattle.emplace_back(row);

  // Besides the text, each change of the time checks the enter button again, so the button locks
  // when the time runs out with the popup open. AddTo ties the subscription to this popup.
  if (DungeonData* dungeon = Dungeon())
    dungeon->RemainTime
        .Subscribe([self](const int& seconds) {
          PopupDungeon* popup = self.get();
          if (!popup) return;
          if (popup->remainTimeText)
            popup->remainTimeText->text(Kestovar::SharedPopups::Text("str_daily_dungeon_time_remaining") +
                                        " : " + Kestovar::Utility::GetTimeStringFormattingShort(seconds));
          popup->CheckEnterBtn();
        })
        .AddTo(*this);

  // The pieces of the three kinds, in the table's order. A player who never had one gets an empty
  // entry, so that the counter can follow it from now on.
  auto rewards = Kestovar::PlayerContext::Table<Kestovar::DailyDungeonReward>();
  // Everything below needs the table, so set-up that doesn't depend on it belongs above this line.
  if (!rewards) return;
  engine::ui::Text* texts[] = {normalPointText.get(), middlePointText.get(), bossPointText.get()};
  const auto& rows = rewards->DataList();
  // A row's place in the table picks its text, not its idx, so the first three rows must be
  // normal, middle and boss in that order.
  for (size_t i = 0; i < rows.size() && i < 3; ++i) {
    if (!rows[i]) continue;
    std::shared_ptr<ItemData> item = FindItem(rows[i]->reward_idx());
    if (!item) {
      if (UserDataSystem* user = Kestovar::PlayerContext::UserData())
        user->SetReward(rows[i]->reward_type(), rows[i]->reward_idx(), engine::BigInteger(0), false, false);
      item = FindItem(rows[i]->reward_idx());
    }
    // If the entry still can't be found, the counter is left without a subscription.
    if (!item || !texts[i]) continue;
    engine::Ref<engine::ui::Text> text(texts[i]);
    item->CountProperty
        .Subscribe([text](const int& count) {
          if (text) text->text(Kestovar::Utility::CalculateMoneyToString(engine::BigInteger(count)));
        })
        .AddTo(*this);
  }
}

void PopupDungeon::Init() {
  selectDungeonHeros.clear();
  // A slot given -1 stands empty; the same number marks a row without a hero elsewhere in this
  // class.
  for (auto& slot : dungeonHeroSlots)
    if (slot) slot->Set(-1);
  const std::vector<int> heroes = EligibleHeroes();
  engine::ui::RectTransform* content = heroScroll ? heroScroll->content.get() : nullptr;
  // Copies go into the scroll's content or, without one, beside the template row.
  engine::Transform* parent = content     ? static_cast<engine::Transform*>(content)
                              : cacheItem ? cacheItem->transform().parent()
                                          : nullptr;
  // Rows are reused between openings and only ever added: with 12 heroes and 1 row, 11 copies are
  // made, and a later Init with 10 heroes hides the last 2. The break on a failed copy matters,
  // since the list would not grow and the loop would never end.
  while (cacheItem && listItemBattle.size() < heroes.size()) {
    engine::Ref<engine::GameObject> copy = engine::Instantiate(*cacheItem, parent, false);
    auto* row = copy ? copy->GetComponent<ItemBattleCharacterHero>() : nullptr;
    if (!row) break;
    listItemBattle.emplace_back(row);
  }
  engine::Ref<PopupDungeon> self(this);
  // Shared by all rows: each passes its own place in listItemBattle, so the popup needs no handler
  // per hero.
  auto click = [self](int slotIndex) {
    if (self) self->OnClickHero(slotIndex);
  };
  for (size_t i = 0; i < listItemBattle.size(); ++i) {
    ItemBattleCharacterHero* row = listItemBattle[i].get();
    if (!row) continue;
    // Rows beyond today's heroes (a template row with none) show nothing and take no tap.
    row->gameObject().SetActive(i < heroes.size());
    // The place given here holds only until RefreshData at the end of Init sorts the rows and
    // numbers them again.
    if (i < heroes.size()) row->Init(static_cast<int>(i), heroes[i], false, false, click, false);
  }
  RefreshData();
}

// The index is a place in listItemBattle, not a hero's idx, and is right only while the rows carry
// the numbers RefreshData gave them last.
void PopupDungeon::OnClickHero(int slotIndex) {
  if (slotIndex < 0 || slotIndex >= static_cast<int>(listItemBattle.size())) return;
  ItemBattleCharacterHero* row = listItemBattle[static_cast<size_t>(slotIndex)].get();
  if (!row) return;
  const int h = row->HeroIdx();
  if (h == -1) return;
  auto it = std::find(selectDungeonHeros.begin(), selectDungeonHeros.end(), h);
  // A tap on a chosen hero takes it out, and erasing closes the gap: removing 7 from 4, 7, 9
  // leaves 4, 9, so later heroes move up one slot.
  if (it != selectDungeonHeros.end()) {
    selectDungeonHeros.erase(it);
    row->SetInSlot(false);
  } else {
    // A full party ignores further heroes until one is taken out. Nothing has changed, so no
    // refresh is needed.
    if (selectDungeonHeros.size() >= kPartySize) return;
    selectDungeonHeros.push_back(h);
    row->SetInSlot(true);
  }
  RefreshData();
}

void PopupDungeon::OnClickQuickSelect() {
  selectDungeonHeros.clear();
  // By strength alone first; RefreshData then puts the chosen (these same rows) in front.
  std::stable_sort(listItemBattle.begin(), listItemBattle.end(), [](const auto& a, const auto& b) {
    // Hidden or missing rows count as -1 and fall behind the heroes, so the loop below meets the
    // strongest first. Equal strengths keep their present order.
    const int pa = a && a->gameObject().activeSelf() ? ProjectUtility::GetHeroSp(a->HeroIdx(), false) : -1;
    const int pb = b && b->gameObject().activeSelf() ? ProjectUtility::GetHeroSp(b->HeroIdx(), false) : -1;
    return pa > pb;
  });
  for (auto& ref : listItemBattle) {
    ItemBattleCharacterHero* row = ref.get();
    if (!row || !row->gameObject().activeSelf()) continue;
    // Taking stops at kPartySize, but the loop runs on, so that rows chosen earlier and now left
    // out lose their mark.
    const bool take = selectDungeonHeros.size() < kPartySize && row->HeroIdx() != -1;
    if (take) selectDungeonHeros.push_back(row->HeroIdx());
    row->SetInSlot(take);
  }
  RefreshData();
}

// Orders the rows only; their numbers and their places on screen are stale until RefreshData's
// last loop has run, so don't call it alone.
void PopupDungeon::SortRows() {
  auto chosen = [this](int h) {
    return std::find(selectDungeonHeros.begin(), selectDungeonHeros.end(), h) != selectDungeonHeros.end();
  };
  struct Key {
    int used;  // 2 chosen, 1 offered, 0 a row without a hero
    int sp;
  };
  auto key = [&](const engine::Ref<ItemBattleCharacterHero>& ref) -> Key {
    ItemBattleCharacterHero* row = ref.get();
    // Rows without a hero all get the same lowest key: they sink to the end and no strength is
    // looked up for them.
    if (!row || !row->gameObject().activeSelf() || row->HeroIdx() == -1) return {0, 0};
    return {chosen(row->HeroIdx()) ? 2 : 1, ProjectUtility::GetHeroSp(row->HeroIdx(), false)};
  };
  std::stable_sort(listItemBattle.begin(), listItemBattle.end(), [&](const auto& a, const auto& b) {
    const Key ka = key(a), kb = key(b);
    // Being chosen outweighs strength: a chosen hero of 100 stands before an offered one of 900,
    // and strength decides only within a group.
    if (ka.used != kb.used) return ka.used > kb.used;
    return ka.sp > kb.sp;
  });
}

// Must follow every change of selectDungeonHeros. Slots, row order, row numbers and the enter
// button all derive from that list, and nothing else here brings them up to date together.
void PopupDungeon::RefreshData() {
  for (size_t i = 0; i < dungeonHeroSlots.size(); ++i) {
    ItemDungeonHeroSlot* slot = dungeonHeroSlots[i].get();
    if (!slot) continue;
    if (i < selectDungeonHeros.size()) {
      const int h = selectDungeonHeros[i];
      slot->Set(h);
      // This only sets marks. Whoever takes a hero out must clear its row's mark, as OnClickHero
      // and OnClickQuickSelect do.
      for (auto& row : listItemBattle)
        if (row && row->HeroIdx() == h) row->SetInSlot(true);
    } else {
      slot->Set(-1);
    }
  }
  SortRows();
  // A row's tap names its place in the list, and the list shows the rows in that same order.
  for (size_t i = 0; i < listItemBattle.size(); ++i) {
    ItemBattleCharacterHero* row = listItemBattle[i].get();
    if (!row) continue;
    // Has to come after SortRows: a row moved from place 5 to place 0 would otherwise still report
    // 5, and its tap would toggle another hero.
    row->SetSlotIndex(static_cast<int>(i));
    row->transform().SetSiblingIndex(static_cast<int>(i));
  }
  CheckEnterBtn();
}

// Called from RefreshData and from the time subscription, because either the party or the time can
// change the answer. No dungeon data counts as no time left.
void PopupDungeon::CheckEnterBtn() {
  if (!enterBtn) return;
  DungeonData* dungeon = Dungeon();
  const bool timeLeft = dungeon && dungeon->RemainTime.Value() > 0;
  // The party must be full: one hero short keeps the button locked, however much time is left.
  enterBtn->interactable(timeLeft && selectDungeonHeros.size() >= kPartySize);
}

void PopupDungeon::OnClickEnter() {
  // The button's own state is the rule; a call past it (the back key's twin) is held to it too.
  DungeonData* dungeon = Dungeon();
  if (!dungeon || dungeon->RemainTime.Value() <= 0 || selectDungeonHeros.size() < kPartySize) return;
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  Hide();
  // The callbacks run after this popup was hidden, when the popup may be gone or a new Init may
  // have emptied its list. They therefore carry the party by value instead of reading it from the
  // popup.
  const std::vector<int> party = selectDungeonHeros;
  root->UISystem().OpenUI<PopupDimFadeInOut>([party](PopupDimFadeInOut& fade) {
    fade.Init(
        [party] {
          // Looked up again because this runs later, from the fade, when the root found above may
          // no longer be there.
          if (GameRoot* r = GameRoot::Instance())
            r->UISystem().OpenUI<PageDungeon>([party](PageDungeon& page) { page.Init(party); });
        },
        false);
  });
}

void PopupDungeon::OnClickInfo() {
  if (GameRoot* root = GameRoot::Instance()) root->UISystem().OpenUI<PopupDungeonRewardInfo>();
}

void PopupDungeon::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupDungeon",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupDungeon>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {1000, 1500};
        options.title = SharedPopups::Text("str_stage_map_dungeon_btn");
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        popup.remainTimeText = &SharedPopups::AddText(content, "RemainTime", {0, 620}, {800, 50}, 30);
        // The three pieces owned.
        const char* names[] = {"NormalPoint", "MiddlePoint", "BossPoint"};
        // The same order as the texts array in Awake, which ties each counter to a table row.
        engine::Ref<engine::ui::Text>* texts[] = {&popup.normalPointText, &popup.middlePointText,
                                                  &popup.bossPointText};
        for (int i = 0; i < 3; ++i) {
          // The three boxes stand side by side at x = -260, 0 and 260.
          engine::GameObject& box =
              SharedPopups::AddBox(content, names[i], {-260.0f + 260 * i, 540}, {220, 60});
          SharedPopups::AddImage(box, "Icon", {-70, 0}, {56, 56});
          *texts[i] = &SharedPopups::AddText(box, "Count", {30, 0}, {140, 50}, 28);
        }
        // The party: nine places in three rows.
        engine::GameObject& party = SharedPopups::AddBox(content, "Party", {0, 280}, {900, 420});
        for (int i = 0; i < static_cast<int>(kPartySize); ++i) {
          auto& slot = ItemDungeonHeroSlot::Build(party, ("Slot" + std::to_string(i)).c_str());
          // Five slots to a row, with the row found by integer division: i = 6 gives column 1 and
          // row 1, so x = -150 and y = -90.
          slot.transform().localPosition({-300.0f + 150.0f * (i % 5), 110.0f - 200.0f * (i / 5), 0});
          popup.dungeonHeroSlots.emplace_back(&slot);
        }
        // The heroes that may enter, in a vertical list.
        engine::GameObject& view = SharedPopups::AddBox(content, "HeroScroll", {0, -230}, {900, 560});
        view.AddComponent<engine::ui::Image>().color({0.1f, 0.11f, 0.15f, 1});
        view.AddComponent<engine::ui::RectMask>();
        auto& scroll = view.AddComponent<engine::ui::ScrollView>();
        scroll.horizontal = false;
        // The rows stand in a column in their sibling order, which the lobby keeps sorted.
        engine::GameObject& rows = SharedPopups::AddBox(view, "Content", {0, 0}, {900, 0});
        engine::ui::RectTransform* rowsRect = rows.rectTransform();
        // Anchors and pivot at the top centre make the column grow downwards from the view's top
        // edge as its height changes; with a centred pivot it would grow both ways.
        rowsRect->anchorMin({0.5f, 1});
        rowsRect->anchorMax({0.5f, 1});
        rowsRect->pivot({0.5f, 1});
        rowsRect->anchoredPosition({0, 0});
        auto& column = rows.AddComponent<engine::ui::VerticalLayoutGroup>();
        column.spacing = 8;
        // Without forced expansion the rows keep their own size instead of being stretched to fill
        // the column.
        column.childForceExpandWidth = false;
        column.childForceExpandHeight = false;
        // The column starts with a height of 0 and takes its height from the rows it lays out, so
        // the scroll range follows the number of heroes shown.
        rows.AddComponent<engine::ui::ContentSizeFitter>().verticalFit =
            engine::ui::ContentSizeFitter::PreferredSize;
        scroll.content = rowsRect;
        popup.heroScroll = &scroll;
        // Built straight into the column because it is the first row of the list as well as the
        // model for the copies Init makes.
        popup.cacheItem = &ItemBattleCharacterHero::Build(rows, "HeroRow").gameObject();
        engine::ui::Text* label = nullptr;
        popup.quickBtn = &SharedPopups::AddButton(content, "QuickBtn", {-330, -600}, {260, 100}, &label);
        if (label) label->text(SharedPopups::Text("str_dungeon_quick_select"));
        popup.infoBtn = &SharedPopups::AddButton(content, "InfoBtn", {0, -600}, {200, 100}, &label);
        if (label) label->text("?");
        popup.enterBtn = &SharedPopups::AddButton(content, "EnterBtn", {330, -600}, {260, 100}, &label);
        if (label) label->text(SharedPopups::Text("str_dungeon_enter"));
      },
      true);
  // OnClickInfo opens this second popup by type, so its template must be registered too. Its text
  // is set while the template is built, and nothing here fills it on opening.
  catalog.RegisterTemplate(
      std::string(PopupDungeonRewardInfo::uiPath.Path), "PopupDungeonRewardInfo",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupDungeonRewardInfo>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {860, 900};
        options.title = SharedPopups::Text("str_dungeon_reward_info");
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        SharedPopups::AddText(*parts.content, "Desc", {0, 0}, {760, 600}, 30)
            .text(SharedPopups::Text("str_dungeon_reward_info_desc"));
      },
      true);
}
