/*
 * Builds the stage map from the stage table, keeps it in step with the player's progress and opens
 * the screens reached from it. Awake requests the road sections, and the last arrival triggers
 * their layout, after which the hidden stage nodes are placed. SetChapter refreshes the map: it
 * recycles the markers, picks the stage behind the quick-battle button and scrolls to the highest
 * stage. Lookups by stage number rely on the layout step having sorted the sections. Delayed
 * callbacks that touch the page hold a Ref and test it, because the page may be gone by then.
 */
#include "screens/PageStageLobby.h"

#include <algorithm>
#include <memory>
#include <string>

#include "battle_screens/ItemStage.h"
#include "battle_screens/ItemStagePoint.h"
#include "battle_screens/PopupDailyDungeonMessage.h"
#include "battle_screens/PopupDungeon.h"
#include "battle_screens/PopupStageChapter.h"
#include "battle_screens/PopupToastChapterClear.h"
#include "core/Config.h"
#include "core/DeveloperTools.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/RewardScreens.h"
#include "core/SoundPlayer.h"
#include "data/player/DungeonData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/PlayerRules.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BattleChapter.h"
#include "data/tables/BattleStage.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Format.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/HUDUnitInfoComponent.h"
#include "ui/UISystem.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

// Ends of frame until the end of the next frame, once this frame's layout has placed what arrived.
constexpr int kNextFrame = 2;

// Main stages are the rows whose sub number is -1; any other sub number marks a hidden stage. The
// sort is stable, so hidden stages sharing a stage number keep their table order. Without a table
// the list is empty, which BuildMap treats as a map with no sections.
std::vector<std::shared_ptr<Kestovar::BattleStageData>> MapRows(bool main) {
  std::vector<std::shared_ptr<Kestovar::BattleStageData>> rows;
  auto table = PlayerContext::Table<Kestovar::BattleStage>();
  if (!table) return rows;
  for (const auto& row : table->DataList())
    if (row && (row->stage_sub() == -1) == main && row->stage_num() < PageStageLobby::MapStageLimit)
      rows.push_back(row);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a->stage_num() < b->stage_num(); });
  return rows;
}

void SetShown(const engine::Ref<engine::ui::Text>& text, bool show) {
  if (text) text->gameObject().SetActive(show);
}

void Toast(const std::string& key) {
  if (GameRoot* root = GameRoot::Instance())
    root->UISystem().OpenUI<Kestovar::PopupToastmessage>(
        [key](Kestovar::PopupToastmessage& toast) { toast.ShowToast(SharedPopups::Text(key)); });
}

void OpenDungeon() {
  if (GameRoot* root = GameRoot::Instance())
    root->UISystem().OpenUI<PopupDungeon>([](PopupDungeon& p) { p.Init(); });
}

}  // namespace

std::string PageStageLobby::RoadAddress(int number) {
  // Pads to two digits, so section 3 gives ItemStageRoad_03.
  return engine::Format("ItemStageRoad_{0:00}", number);
}

// ---- Creation and building the map

void PageStageLobby::Awake() {
  InGamePageUI::Awake();
  engine::Ref<PageStageLobby> self(this);
  if (chapterBtn)
    chapterBtn->onClick.AddListener([self] {
      if (self) self->OnClickChapterBtn();
    });
  if (naviBtn)
    naviBtn->onClick.AddListener([self] {
      if (self) self->OnClickNaviBtn();
    });
  if (dungeonBtn)
    dungeonBtn->onClick.AddListener([self] {
      if (self) self->OnClickEnterDungeon();
    });
  RequestEditorButtons();
  BuildMap();
}

void PageStageLobby::BuildMap() {
  const int perSection = std::max(1, includeStageCnt);
  const int mainRows = static_cast<int>(MapRows(true).size());
  // Rounds up so that a partly filled section still gets its road: 20 main stages at nine per
  // section give (20 + 8) / 9 = 3. The count must be final before the first request, because
  // OnSectionArrived compares against it.
  sectionCount_ = (mainRows + perSection - 1) / perSection;
  loadItemCnt = 0;
  engine::ui::ScrollView* scroll = stageScroll.get();
  engine::Transform* content = scroll ? static_cast<engine::Transform*>(scroll->content.get()) : nullptr;
  if (sectionCount_ == 0 || !content) {
    // No arrival will come to finish the build, so it is marked finished here.
    hiddenPlaced_ = true;
    return;
  }
  engine::Ref<PageStageLobby> self(this);
  for (int i = 1; i <= sectionCount_; ++i) {
    const std::string address = RoadAddress(i);
    // Sections may finish loading in any order, so each request carries its own number and
    // address, and PlaceSections sorts them afterwards.
    auto op = engine::Assets::InstantiateAsync(address, content);
    const bool queued = op.valid() && op.Completed([self, i, address](auto done) {
      if (PageStageLobby* page = self.get()) page->OnSectionArrived(i, address, done.Result().get());
    }) != 0;
    // A request that could not even be made counts as a section that failed to load.
    if (!queued) OnSectionArrived(i, address, nullptr);
  }
}

// Must run once for each requested section, loaded or failed, because the layout starts only when
// the count reaches sectionCount_. At nine stages a section, number 3 starts at 2 * 9 + 1 = 19.
void PageStageLobby::OnSectionArrived(int number, const std::string& address, engine::GameObject* instance) {
  ItemStage* section = instance ? instance->GetComponent<ItemStage>() : nullptr;
  if (section) {
    section->Set((number - 1) * includeStageCnt + 1);
    loadedItems.emplace_back(section);
  } else {
    // A missing section must not hold the whole map back: the others are laid out without it.
    KvLog::LogError("PageStageLobby: the road section " + address + " did not load");
    if (instance && !engine::Assets::ReleaseInstance(instance)) engine::Destroy(instance);
  }
  ++loadItemCnt;
  if (loadItemCnt != sectionCount_) return;
  PlaceSections();
  engine::Ref<PageStageLobby> self(this);
  if (GameRoot* root = GameRoot::Instance()) {
    // Hidden nodes copy the world positions of points inside the sections, so they wait until the
    // layout has settled what PlaceSections set.
    root->WaitFrameAndCallback(kNextFrame, [self] {
      if (self) self->PlaceHiddenNodes();
    });
  } else {
    PlaceHiddenNodes();
  }
}

void PageStageLobby::PlaceSections() {
  // A section destroyed since its arrival reads as none and has to go first, since the sort
  // dereferences every entry.
  std::erase_if(loadedItems, [](const engine::Ref<ItemStage>& s) { return !s; });
  std::stable_sort(loadedItems.begin(), loadedItems.end(),
                   [](const auto& a, const auto& b) { return a->StartNum() < b->StartNum(); });
  engine::ui::ScrollView* scroll = stageScroll.get();
  engine::ui::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  // The content's first child (the top of the road) stays first; the highest section follows it,
  // down to the first section at the bottom.
  float top = 0;
  if (content && content->childCount() > 0)
    if (auto* head = content->GetChild(0)->gameObject().rectTransform()) top = head->rect().height;
  float y = -top;
  const int n = static_cast<int>(loadedItems.size());
  // Walks from the highest section to the lowest, with y as the lower edge reached so far. With a
  // head of 400 and two sections of 900, the section bottoms land at -1300 and -2200, and the
  // content becomes 2200 high plus the bottom padding.
  for (int k = 0; k < n; ++k) {
    ItemStage& section = *loadedItems[static_cast<size_t>(n - 1 - k)];
    section.transform().SetSiblingIndex(k + 1);
    if (engine::ui::RectTransform* rt = section.gameObject().rectTransform()) {
      // Anchored to the content's top with the pivot on the section's own bottom edge, so the
      // position set below is the offset of that edge from the content's top.
      rt->anchorMin({0.5f, 1});
      rt->anchorMax({0.5f, 1});
      rt->pivot({0.5f, 0});
      const float h = rt->rect().height;
      rt->anchoredPosition({0, y - h});
      y -= h;
    }
  }
  if (content) content->sizeDelta({content->sizeDelta().x, -y + bottomPadding_});
}

void PageStageLobby::PlaceHiddenNodes() {
  StageData* stage = PlayerContext::Stage();
  const int maxStage = stage && stage->MainHighStage ? stage->MainHighStage->stageNum : 1;
  engine::GameObject* templ = subStageInst.get();
  const int perSection = std::max(1, includeStageCnt);
  // The highest start number a hidden stage can be given. With three sections of nine it is 19:
  // stage 12 goes to the section starting at 10, while stage 30 works out as 28 and is brought
  // back to 19.
  const int lastStart = (sectionCount_ - 1) * perSection + 1;
  for (const auto& row : MapRows(false)) {
    const int n = row->stage_num();
    if (!templ || n < 1) continue;
    // The section this stage belongs to; the last one also holds every stage past its nine.
    const int start = std::min((n - 1) / perSection * perSection + 1, lastStart);
    ItemStage* section = nullptr;
    for (const auto& loaded : loadedItems)
      if (loaded && loaded->StartNum() == start) section = loaded.get();
    // Points are counted from the section's start, so stage 12 in the section starting at 10 asks
    // for point 2. A stage whose section did not load, or which has no such point, gets no node.
    engine::Transform* anchor = section ? section->GetItemSubPoint(n - start) : nullptr;
    if (!anchor) continue;
    engine::Ref<engine::GameObject> clone = engine::Instantiate(*templ, &section->transform(), false);
    ItemStagePoint* node = clone ? clone->GetComponent<ItemStagePoint>() : nullptr;
    if (!node) continue;
    clone->transform().position(anchor->position());
    // A hidden stage shows once it is cleared or the highest main stage has reached its number.
    // The others join the list as well, inactive, so that SetChapter refreshes them too.
    if ((stage && stage->IsClearStage(n, row->stage_sub())) || maxStage >= n) {
      node->Set(n, row->stage_sub());
    } else {
      clone->SetActive(false);
      node->SetSemi(n, row->stage_sub());
    }
    loadedSubItems.emplace_back(node);
  }
  hiddenPlaced_ = true;
}

// ---- Re-lay

bool PageStageLobby::StageRefresh() {
  // SetChapter lowers playChapterAni first, so a true result can only have been raised during this
  // pass.
  SetChapter();
  return playChapterAni;
}

// Order matters here. Hidden stages are looked at before the main stage so that an open one wins
// the quick-battle button, and the button's picture comes last because it depends on that choice.
// When everything is cleared the method returns before the picture step.
void PageStageLobby::SetChapter() {
  // 1.
  playChapterAni = false;
  // All markers are switched off and both indexes return to zero, so AddEraNoti and AddRewardNoti
  // hand out the existing objects again instead of cloning more at every refresh.
  for (const auto& marker : eraItemList)
    if (marker) marker->gameObject().SetActive(false);
  for (const auto& icon : rewardItemList)
    if (icon) icon->gameObject().SetActive(false);
  eraItemIdx = 0;
  rewardItemIdx = 0;
  // 2.
  bool hiddenOpen = false;
  for (const auto& node : loadedSubItems) {
    if (!node) continue;
    // Only the first open hidden stage is taken. The loop still goes on, because the remaining
    // nodes need their Refresh.
    if (!hiddenOpen && node->State() == ItemStagePoint::PointState::Open) {
      hiddenOpen = true;
      naviStageNum = node->stageNum;
      naviStageSub = node->stageSub;
      if (naviText)
        naviText->text(SharedPopups::Format(
            "str_hidden_stage_title", ProjectUtility::GetHiddenStageName(node->stageNum, node->stageSub)));
    }
    node->Refresh();
  }
  // 3.
  const bool naviOpen = ProjectUtility::IsContentsOpen(ProjectUtility::ContentsOpenType::BattleDirectBtn);
  if (naviBtn) naviBtn->gameObject().SetActive(naviOpen);
  // 4.
  StageData* stage = PlayerContext::Stage();
  auto stages = PlayerContext::Table<Kestovar::BattleStage>();
  if (stage && stage->MainHighStage) {
    for (const auto& section : loadedItems)
      if (section) section->Set(section->StartNum());
    std::shared_ptr<StageClearData> last = stage->MainHighStage;
    auto lastRow = stages ? stages->GetData({last->stageNum, last->stageSub}) : nullptr;
    if (lastRow) chapterIdx = lastRow->chapter_group();
    SetChapterData();
    // All clear means the highest main stage is cleared and no main row follows it. If the highest
    // is 90, the row looked for is 91 with sub number -1.
    const bool allClear = stages && !stages->GetData({last->stageNum + 1, -1}) && last->clear.Value();
    if (allClear) {
      stage->LastPlayStage = nullptr;
      Toast("str_stage_all_clear");
      if (allClearObj) allClearObj->SetActive(true);
      SetShown(chapterNameText, false);
      SetShown(clearCountText, false);
      // An open hidden stage keeps the button, since there is still a stage for it to lead to.
      if (naviBtn && !hiddenOpen) naviBtn->gameObject().SetActive(false);
      return;
    }
    if (allClearObj) allClearObj->SetActive(false);
    SetShown(chapterNameText, true);
    SetShown(clearCountText, true);
    const int lastNum = last->stageNum;
    // The jump reads the heights of content and view, so it waits for the layout. The number is
    // copied, which ties the jump to the stage that was highest at this call.
    engine::Ref<PageStageLobby> self(this);
    if (GameRoot* root = GameRoot::Instance())
      root->WaitFrameAndCallback(kNextFrame, [self, lastNum] {
        if (self) self->JumpTo(lastNum);
      });
    if (!hiddenOpen) {
      naviStageNum = last->stageNum;
      naviStageSub = last->stageSub;
      if (naviText) naviText->text(SharedPopups::Format("str_quick_battle_main", last->stageNum));
    }
  } else {
    // 5.
    chapterIdx = 1;
    if (naviText) naviText->text(SharedPopups::Format("str_quick_battle_main", 1));
    SetChapterData();
  }
  // 6.
  if (Kestovar::Config* config = Kestovar::Config::Instance()) {
    auto sprite = config->GetCommonImg(hiddenOpen ? "Common_Btn_Default_Cash" : "Common_Btn_Default_Yes");
    if (naviBtnImg) naviBtnImg->sprite(sprite);
    if (naviBtnImg2) naviBtnImg2->sprite(sprite);
  }
}

void PageStageLobby::SetChapterData() {
  if (focusArrow) focusArrow->gameObject().SetActive(false);
  auto chapters = PlayerContext::Table<Kestovar::BattleChapter>();
  if (auto row = chapters ? chapters->GetData(chapterIdx) : nullptr)
    if (chapterNameText) chapterNameText->text(SharedPopups::Text(row->name()));
  StageData* stage = PlayerContext::Stage();
  int cleared = 0, total = 0;
  if (auto stages = PlayerContext::Table<Kestovar::BattleStage>())
    for (const auto& row : stages->DataList()) {
      // Hidden stages count too: a chapter with ten main and two hidden rows, seven of them
      // cleared, reads 7/12.
      if (!row || row->chapter_group() != chapterIdx) continue;
      ++total;
      if (stage && stage->IsClearStage(row->stage_num(), row->stage_sub())) ++cleared;
    }
  if (clearCountText) clearCountText->text(engine::Format("{0}/{1}", cleared, total));
}

// ---- Scrolling and navigation

ItemStage* PageStageLobby::FindSection(int n) const {
  // A section reaches up to the start of the next loaded one, so with starts 1, 10 and 19 stage 12
  // gives the second. The last section takes whatever no pair covers, and null means that none is
  // loaded.
  for (size_t i = 0; i + 1 < loadedItems.size(); ++i) {
    ItemStage* section = loadedItems[i].get();
    ItemStage* next = loadedItems[i + 1].get();
    if (section && next && section->StartNum() <= n && n < next->StartNum()) return section;
  }
  return loadedItems.empty() ? nullptr : loadedItems.back().get();
}

std::optional<float> PageStageLobby::ScrollTarget(const ItemStage& section) const {
  engine::ui::ScrollView* scroll = stageScroll.get();
  engine::ui::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  engine::ui::RectTransform* sectionRect = section.gameObject().rectTransform();
  if (!content || !sectionRect) return std::nullopt;
  engine::ui::RectTransform* view =
      scroll->viewport ? scroll->viewport.get() : scroll->gameObject().rectTransform();
  const float H = content->rect().height;
  const float V = view ? view->rect().height : 0;
  // A map no taller than its view has nowhere to go.
  if (H <= V) return std::nullopt;
  const float h = sectionRect->rect().height;
  const float y = section.transform().localPosition().y;
  // The scroll position runs from 1 at the top to 0 at the bottom. With H 5000, V 2000, h 900 and
  // y -2700 the result is (1800 - 2700) / 3000 + 1 = 0.7, which scrolls 900 down. If y is measured
  // from the content's top, the section's top lies at 1800, so one section height stays in view
  // above it. The clamp covers sections near either end.
  return std::clamp((2 * h + y) / (H - V) + 1, 0.0f, 1.0f);
}

void PageStageLobby::JumpTo(int stageNum) {
  ItemStage* section = FindSection(stageNum);
  engine::ui::ScrollView* scroll = stageScroll.get();
  if (!section || !scroll) return;
  if (auto target = ScrollTarget(*section)) scroll->verticalNormalizedPosition(*target);
}

void PageStageLobby::SetScrollPosition(int stageIdx) {
  engine::ui::ScrollView* scroll = stageScroll.get();
  if (!scroll) return;
  ItemStage* section = FindSection(stageIdx);
  // With no section loaded the target is 0, the bottom of the road. An empty result from
  // ScrollTarget is a different case: the map cannot scroll and no tween is made.
  std::optional<float> target = section ? ScrollTarget(*section) : std::optional<float>(0.0f);
  if (!target) return;
  engine::tween::Sequence sequence = engine::tween::MakeSequence();
  sequence.Append(
      engine::tween::VerticalScrollTo(*scroll, *target, 0.5f).SetEase(engine::tween::Ease::InQuart));
}

// Hidden nodes are asked for their state at the moment of the tap and come before the stage kept
// in naviStageNum, the same preference SetChapter applies.
void PageStageLobby::OnClickNaviBtn() {
  // 1.
  for (const auto& node : loadedSubItems) {
    if (!node || node->State() != ItemStagePoint::PointState::Open) continue;
    node->OnClickStagePoint();
    SetScrollPosition(node->stageNum);
    return;
  }
  // 2.
  ItemStage* section = FindSection(naviStageNum);
  ItemStagePoint* node = section ? section->GetItemPoint(naviStageNum - section->StartNum()) : nullptr;
  if (!node) return;
  node->OnClickStagePoint();
  SetScrollPosition(naviStageNum);
}

std::vector<engine::Transform*> PageStageLobby::GetActiveStagePosition() const {
  std::vector<engine::Transform*> found;
  StageData* stage = PlayerContext::Stage();
  if (!stage || !stage->MainHighStage) return found;
  const int n = stage->MainHighStage->stageNum;
  for (const auto& section : loadedItems) {
    // Unlike FindSection this tests the section's own range, 10 to 18 for a start of 10 and nine
    // stages. A stage outside every loaded section leaves the list empty, and it holds one node at
    // most.
    if (!section || n < section->StartNum() || n > section->StartNum() + includeStageCnt - 1) continue;
    if (engine::Transform* node = section->GetItemPointTR(n - section->StartNum())) found.push_back(node);
    break;
  }
  return found;
}

// ---- Show and hide

void PageStageLobby::Show() {
  InGamePageUI::Show();
  SetChapter();
  StageData* stage = PlayerContext::Stage();
  if (stage) stage->LastPlayStage = nullptr;
  // The tutorial's own stages are in the table too; only the map's stages count.
  int total = 0;
  if (auto stages = PlayerContext::Table<Kestovar::BattleStage>())
    for (const auto& row : stages->DataList())
      if (row && row->stage_num() < MapStageLimit) ++total;
  // The total includes hidden rows, as the loop does not look at the sub number.
  if (chapterBtnText)
    chapterBtnText->text(engine::Format("{0}/{1}", stage ? stage->GetClearCount() : 0, total));
  Kestovar::SoundPlayer* sound = Kestovar::SoundPlayer::Instance();
  UserDataSystem* user = PlayerContext::UserData();
  if (sound) {
    // Music depends on the player's setting, but the limit of 5 is set either way, and Hide raises
    // it to 10.
    if (user && user->Bgm) sound->PlayBGM("bgm_vorel_stage", true);
    sound->MaxSoundCnt = 5;
  }
  if (unitInfo) unitInfo->Show();
}

void PageStageLobby::Hide() {
  InGamePageUI::Hide();
  if (unitInfo) unitInfo->Hide();
  Kestovar::SoundPlayer* sound = Kestovar::SoundPlayer::Instance();
  UserDataSystem* user = PlayerContext::UserData();
  if (sound) {
    // Until tutorial "1" is cleared, leaving this page does not change the music.
    if (user && user->Bgm && Kestovar::PlayerRules::IsClearTuto("1")) sound->PlayBGM("bgm_vorel_main", true);
    sound->MaxSoundCnt = 10;
  }
}

void PageStageLobby::OnDestroy() {
  // Sections came from the asset loader and go back through ReleaseInstance; only what it turns
  // down is destroyed. Hidden nodes are plain clones and are destroyed directly.
  for (const auto& section : loadedItems)
    if (engine::GameObject* object = section ? &section->gameObject() : nullptr)
      if (!engine::Assets::ReleaseInstance(object)) engine::Destroy(object);
  loadedItems.clear();
  for (const auto& node : loadedSubItems)
    if (node) engine::Destroy(&node->gameObject());
  loadedSubItems.clear();
}

// ---- Markers

void PageStageLobby::AddEraNoti(engine::Transform* tr) {
  if (!tr) return;
  if (eraItemIdx < static_cast<int>(eraItemList.size()) && eraItemList[static_cast<size_t>(eraItemIdx)]) {
    engine::Transform& marker = *eraItemList[static_cast<size_t>(eraItemIdx)];
    marker.gameObject().SetActive(true);
    marker.SetParent(tr, false);
    marker.localPosition({0, 0, 0});
  } else if (!eraItemList.empty() && eraItemList.front()) {
    engine::Ref<engine::GameObject> clone = engine::Instantiate(eraItemList.front()->gameObject(), tr, false);
    if (!clone) return;
    clone->SetActive(true);
    clone->transform().localPosition({0, 0, 0});
    eraItemList.emplace_back(&clone->transform());
  } else {
    return;
  }
  ++eraItemIdx;
}

// Works like AddEraNoti but returns the icon to the caller. Null means there was no parent, no
// template or no ItemReward on the clone, and the index then stays where it was.
Kestovar::ItemReward* PageStageLobby::AddRewardNoti(engine::Transform* tr) {
  if (!tr) return nullptr;
  Kestovar::ItemReward* icon = nullptr;
  if (rewardItemIdx < static_cast<int>(rewardItemList.size()) &&
      rewardItemList[static_cast<size_t>(rewardItemIdx)]) {
    icon = rewardItemList[static_cast<size_t>(rewardItemIdx)].get();
    icon->gameObject().SetActive(true);
    icon->transform().SetParent(tr, false);
    icon->transform().localPosition({0, 0, 0});
  } else if (!rewardItemList.empty() && rewardItemList.front()) {
    engine::Ref<engine::GameObject> clone =
        engine::Instantiate(rewardItemList.front()->gameObject(), tr, false);
    icon = clone ? clone->GetComponent<Kestovar::ItemReward>() : nullptr;
    if (!icon) return nullptr;
    clone->SetActive(true);
    clone->transform().localPosition({0, 0, 0});
    rewardItemList.emplace_back(icon);
  } else {
    return nullptr;
  }
  ++rewardItemIdx;
  return icon;
}

std::vector<engine::Transform*> PageStageLobby::GetActiveEraItemTrans() const {
  std::vector<engine::Transform*> active;
  // SetChapter switches all markers off, so the active ones are those handed out since.
  for (const auto& marker : eraItemList)
    if (marker && marker->gameObject().activeSelf()) active.push_back(marker.get());
  return active;
}

// ---- Chapter clear, chapter button, dungeon

void PageStageLobby::StartChapterClearAni(int clickChapter) {
  // 1.
  auto chapters = PlayerContext::Table<Kestovar::BattleChapter>();
  std::shared_ptr<Kestovar::BattleChapterData> row = chapters ? chapters->GetData(clickChapter) : nullptr;
  GameRoot* root = GameRoot::Instance();
  if (!row || !root) return;
  // 2.
  const bool naviShown = naviBtn && naviBtn->gameObject().activeSelf();
  // The earlier state is kept in naviShown, because SetChapter may have hidden the button for its
  // own reasons and the toast's end must not bring it back then.
  if (naviBtn) naviBtn->gameObject().SetActive(false);
  // 3. The claim has granted the reward and holds the top bar's counter back; the flight only shows
  // it, and its landing lets the counter catch up.
  engine::Ref<PageStageLobby> self(this);
  root->UISystem().OpenUI<PopupToastChapterClear>(
      [self, row, clickChapter, naviShown](PopupToastChapterClear& toast) {
        toast.Init(SharedPopups::Text(row->name()), clickChapter);
        // The flight starts when the toast hides. The shared row keeps the reward readable even if
        // the page is gone, and only the button's return needs the page.
        Kestovar::UIBase::AddHook(toast.OnUIHide, [self, row, naviShown] {
          const int type = row->clear_reward_type(), idx = row->clear_reward_idx();
          ProjectUtility::PlayGoodsEffect(
              {0, 0, 0}, type, idx, engine::BigInteger(row->clear_reward_value()), true,
              [type, idx] {
                auto& screens = Kestovar::RewardScreens::Current();
                if (screens.ReturnDisplayCurrency) screens.ReturnDisplayCurrency(type, idx);
              },
              0, "", true, false);
          if (PageStageLobby* page = self.get(); page && naviShown && page->naviBtn)
            page->naviBtn->gameObject().SetActive(true);
        });
      });
}

engine::Vector3 PageStageLobby::GetDungeonBtnPos() const {
  return dungeonBtn ? dungeonBtn->transform().position() : transform().position();
}

void PageStageLobby::OnClickChapterBtn() {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  const int chapter = chapterIdx;
  root->UISystem().OpenUI<PopupStageChapter>([chapter](PopupStageChapter& popup) { popup.Init(chapter); });
}

void PageStageLobby::OnClickEnterDungeon() {
  IUserDataMode* mode = PlayerContext::Mode();
  ::DungeonData* dungeon = mode ? mode->DungeonData().get() : nullptr;
  GameRoot* root = GameRoot::Instance();
  if (!dungeon || !root) return;
  // Remaining time opens the dungeon directly. With none left, a set AddTimeChance brings only a
  // message; otherwise a popup makes an offer and its yes action opens the dungeon.
  if (dungeon->RemainTime.Value() > 0) {
    OpenDungeon();
  } else if (dungeon->AddTimeChance.Value()) {
    Toast("str_daily_dungeon_end");
  } else {
    root->UISystem().OpenUI<PopupDailyDungeonMessage>(
        [](PopupDailyDungeonMessage& offer) { offer.onYes = [] { OpenDungeon(); }; });
  }
}

void PageStageLobby::OnChangeCondition(int value) {
  if (conditionSlider_) conditionSlider_->maxValue(1);
  if (conditionText_) conditionText_->text(engine::Format("{0:0}%", value));
}

// ---- Developer buttons

#if YUVANTRA_DEVELOPER_TOOLS
namespace {

// The next main stage after the highest one cleared, recorded as cleared.
void DevClearNextStage() {
  StageData* stage = PlayerContext::Stage();
  if (!stage) return;
  std::shared_ptr<StageClearData> last = stage->GetLastPlayMainStage();
  stage->StageClear(last->stageNum, -1, true);
}

void DevResetStages() {
  if (StageData* stage = PlayerContext::Stage()) stage->stageState.Clear();
}

void DevClearNextHidden() {
  StageData* stage = PlayerContext::Stage();
  if (!stage) return;
  // Rows come sorted by stage number, so each press clears the lowest hidden stage still
  // uncleared.
  for (const auto& row : MapRows(false))
    if (!stage->IsClearStage(row->stage_num(), row->stage_sub())) {
      stage->StageClear(row->stage_num(), row->stage_sub(), true);
      return;
    }
}

void DevResetChapter(int chapter) {
  StageData* stage = PlayerContext::Stage();
  auto stages = PlayerContext::Table<Kestovar::BattleStage>();
  if (!stage || !stages) return;
  // Only stages that already have a record are touched. The records stay and just lose their clear
  // mark, whereas DevResetStages empties the whole set.
  for (const auto& row : stages->DataList()) {
    std::shared_ptr<StageClearData> record;
    if (row && row->chapter_group() == chapter &&
        stage->stageState.TryGetValue({row->stage_num(), row->stage_sub()}, record) && record)
      record->clear.Value(false);
  }
}

}  // namespace
#endif

void PageStageLobby::RequestEditorButtons() {
#if YUVANTRA_DEVELOPER_TOOLS
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  engine::Ref<PageStageLobby> self(this);
  engine::Transform* parent = &transform();
  root->CreateEditorButton("[clear]", parent, {-400, 700, 0}, {160, 60, 0}, [] { DevClearNextStage(); });
  root->CreateEditorButton("[reset]", parent, {-220, 700, 0}, {160, 60, 0}, [] { DevResetStages(); });
  root->CreateEditorButton("[clear sub]", parent, {-40, 700, 0}, {160, 60, 0}, [] { DevClearNextHidden(); });
  root->CreateEditorButton("[resetChapter]", parent, {140, 700, 0}, {160, 60, 0}, [self] {
    // The chapter is read when the button is pressed, so it follows the map.
    if (self) DevResetChapter(self->chapterIdx);
  });
  root->CreateEditorButton("[sp]", parent, {320, 700, 0}, {160, 60, 0}, [self] {
    static bool shown = false;
    shown = !shown;
    if (self)
      for (const auto& section : self->loadedItems)
        if (section) section->SetSpInfo(shown);
  });
#endif
}
