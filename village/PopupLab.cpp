/*
 * Lays the units of one barracks page out over three node columns and keeps nodes, tabs and red
 * dots in step with the player's research. Init collects the nodes from the rows, subscribes to
 * the research map and opens a page. OnClickPageBtn stores pageIndex, and InitNodeData reads it to
 * fill the columns again, so the same nodes serve all pages. Research changes come back through
 * InitNodeData as well. GetUnitNodePos and FocusTarget work on the nodes as last filled, so a
 * unit's page must be open before it can be scrolled to.
 */
#include "village/PopupLab.h"

#include <algorithm>
#include <string>

#include "core/KvLog.h"
#include "core/Utility.h"
#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BarracksUnitExtention.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"
#include "ui/widgets/SwitchButton.h"
#include "village/CardCommon.h"
#include "village/ItemLab.h"
#include "village/ItemLabRowLine.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {

// Falls back to era 1 when no stage or era state is loaded.
int CurrentEra() {
  StageData* stage = PlayerContext::Stage();
  return stage && stage->EraState ? stage->EraState->CurrentEra : 1;
}

// The pointer stays owned by the stage data and may be null, so callers fetch it anew and test it.
UpgradeData* Upgrades() {
  StageData* stage = PlayerContext::Stage();
  return stage ? stage->UpgradeData.get() : nullptr;
}

// The unit keys of one line of one barracks, in ascending order.
std::vector<int> LineUnits(int barracks, int line) {
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  if (!table) return {};
  std::vector<int> units = Kestovar::BarracksUnitExtention::GetTypeUnitList(*table, barracks, line);
  std::sort(units.begin(), units.end());
  return units;
}

}  // namespace

void PopupLab::Awake() {
  UIBase::Awake();
  engine::Ref<PopupLab> self(this);
  for (int i = 0; i < static_cast<int>(pageBtnList.size()); ++i) {
    if (engine::ui::Button* button = pageBtnList[i].get())
      button->onClick.AddListener([self, i] {
        if (PopupLab* lab = self.get()) lab->OnClickPageBtn(i + 1);
      });
  }
}

void PopupLab::OnDestroy() {
  // Covers a popup destroyed without passing through OnHideAfter.
  disposables.Clear();
}

void PopupLab::Init(int p) {
  // 1.
  disposables.Clear();
  // Comes before the subscriptions and the first page, since both fill the nodes through these
  // lists.
  SetNodeList();
  // 2. A research is a new key in the map or a flag set again on one: either redraws the page.
  if (UpgradeData* upgrades = Upgrades()) {
    engine::Ref<PopupLab> self(this);
    // Takes its event as const auto& because the same lambda serves both streams and uses nothing
    // of the event.
    auto redraw = [self](const auto&) {
      if (PopupLab* lab = self.get()) lab->InitNodeData();
    };
    disposables.Add(upgrades->researchDict.Replaced().Subscribe(redraw));
    disposables.Add(upgrades->researchDict.Added().Subscribe(redraw));
  }
  // 3.
  for (int page = 1; page <= static_cast<int>(pageBtnReddot.size()); ++page) SetToggleReddot(page);
  // 4.
  OnClickPageBtn(p);
  // 5.
  InitEraData();
}

// Rebuilds the columns from the rows, top to bottom, so an index in a column follows the order
// down the page. The first rows hold fewer nodes, which makes the columns differ in length: five
// rows give 5, 4 and 3 nodes. Position 0 of the third column therefore lies in row 3.
void PopupLab::SetNodeList() {
  nodeFirstList.clear();
  nodeSecondList.clear();
  nodeThirdList.clear();
  std::vector<engine::Ref<ItemLab>>* columns[] = {&nodeFirstList, &nodeSecondList, &nodeThirdList};
  for (const auto& ref : rowList) {
    ItemLabRowLine* row = ref.get();
    if (!row) continue;
    for (int k = 0; k < 3; ++k)
      if (ItemLab* node = row->GetNodeItem(k)) columns[k]->emplace_back(node);
  }
}

void PopupLab::OnClickPageBtn(int p) {
  // Must be stored before InitNodeData, which picks the units by it.
  pageIndex = p;
  InitNodeData();
  for (int i = 0; i < static_cast<int>(pageBtnToggle.size()); ++i)
    if (SwitchButton* tab = pageBtnToggle[i].get()) tab->InitSwitch(p != i + 1);
}

void PopupLab::InitNodeData() {
  const std::vector<engine::Ref<ItemLab>>* columns[] = {&nodeFirstList, &nodeSecondList, &nodeThirdList};
  for (int k = 1; k <= 3; ++k) InitNodeLine(*columns[k - 1], LineUnits(pageIndex, k));
  // Research on one page can change the dots of the others, as they are all measured against the
  // same gold, so each page is checked again.
  for (int page = 1; page <= static_cast<int>(pageBtnReddot.size()); ++page) SetToggleReddot(page);
}

// Fills one column in two passes. With 6 nodes and 4 units, nodes 0 to 3 get units and nodes 4 and
// 5 are emptied; with 4 nodes and 6 units, the last two units are logged and dropped. The
// ascending order matters, because each unit is handed the one before it as its predecessor, and
// the first gets -1.
void PopupLab::InitNodeLine(const std::vector<engine::Ref<ItemLab>>& nodes, std::vector<int> units) {
  // 1.
  std::sort(units.begin(), units.end());
  const int count = static_cast<int>(nodes.size());
  const int shown = std::min(count, static_cast<int>(units.size()));
  if (static_cast<int>(units.size()) > count)
    for (size_t i = count; i < units.size(); ++i)
      KvLog::LogWarning("PopupLab: unit " + std::to_string(units[i]) + " has no node on page " +
                        std::to_string(pageIndex) + "; it is left out");
  engine::Ref<PopupLab> self(this);
  auto opened = [self] {
    if (PopupLab* lab = self.get()) lab->OpenedItemInfo();
  };
  // 2. Nodes past the line's units stand empty.
  for (int i = 0; i < count; ++i) {
    ItemLab* node = nodes[i].get();
    if (!node) continue;
    if (i < shown)
      node->Set(units[i], i == 0 ? -1 : units[i - 1], opened);
    else
      node->Set(-1, -1, {});
  }
  // Marks the last node that carries a unit, which need not be the column's last node. An empty
  // line has none to mark.
  if (shown > 0)
    if (ItemLab* last = nodes[shown - 1].get()) last->SetLastRow();
  // 3.
  for (int i = 0; i < shown; ++i) {
    ItemLab* node = nodes[i].get();
    if (!node) continue;
    ItemLab* below = i + 1 < shown ? nodes[i + 1].get() : nullptr;
    node->SetLineColor(below ? below->CurNodeState : ItemLab::NodeState::None);
  }
}

// Lights the dot if at least one unit of the page can be researched now: not yet researched, its
// era reached, its cost covered (gold equal to the cost is enough) and its predecessor done.
// Without the table or the upgrade data the dot goes out.
void PopupLab::SetToggleReddot(int page) {
  if (page < 1 || page > static_cast<int>(pageBtnReddot.size())) return;
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  UpgradeData* upgrades = Upgrades();
  const int era = CurrentEra();
  const engine::BigInteger gold = Kestovar::CardCommon::Gold();
  bool on = false;
  for (int line = 1; line <= 3 && !on && table && upgrades; ++line) {
    for (int unit : LineUnits(page, line)) {
      auto row = table->GetData(unit);
      if (!row || upgrades->IsResearchComplete(unit)) continue;
      if (row->open_era_idx() > era || row->open_cost() > gold) continue;
      if (row->unit_horizontal() >= unit % 10 || upgrades->IsResearchComplete(unit - 1)) {
        on = true;
        break;
      }
    }
  }
  Kestovar::Utility::SetActiveCheck(pageBtnReddot[page - 1].get(), on);
}

void PopupLab::InitEraData() {
  // Rows depend on the era and their index but not on the page, so Init calls this once and a page
  // change does not.
  const int era = CurrentEra();
  for (int i = 0; i < static_cast<int>(rowList.size()); ++i)
    if (ItemLabRowLine* row = rowList[i].get()) row->SetRow(i, era);
}

// Handed to the nodes as their opened callback. It closes the info of all of them, including the
// node that made the call.
void PopupLab::OpenedItemInfo() {
  for (const auto* column : {&nodeFirstList, &nodeSecondList, &nodeThirdList})
    for (const auto& ref : *column)
      if (ItemLab* node = ref.get()) node->HideInfo();
}

// Finds the node that shows a unit at the moment. A unit of another page is in the table but on no
// node, so the result is null, as it is for an unknown key. The transform belongs to the node and
// shows another unit after a page change.
engine::Transform* PopupLab::GetUnitNodePos(int unit) const {
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  auto row = table ? table->GetData(unit) : nullptr;
  if (!row) return nullptr;
  const auto& column = row->unit_horizontal() == 1   ? nodeFirstList
                       : row->unit_horizontal() == 2 ? nodeSecondList
                                                     : nodeThirdList;
  for (const auto& ref : column)
    if (ItemLab* node = ref.get(); node && node->UnitIdx() == unit) return &node->transform();
  return nullptr;
}

void PopupLab::FocusTarget(int unit) {
  engine::Transform* node = GetUnitNodePos(unit);
  engine::ui::ScrollView* view = scrollRect.get();
  engine::ui::RectTransform* content = contentPanel.get();
  if (!node || !view || !content) {
    KvLog::LogWarning("PopupLab: unit " + std::to_string(unit) + " has no node to scroll to");
    return;
  }
  // Brings pending layout up to date, so the positions read below are not those from before the
  // last change.
  engine::ui::Canvas::ForceUpdateCanvases();
  const engine::Transform& space = view->transform();
  // Both points are taken into the view's space, so their difference is free of canvas scale and
  // of the current scroll, which moves both alike.
  const float contentY = space.InverseTransformPoint(content->position()).y;
  const float nodeY = space.InverseTransformPoint(node->position()).y;
  engine::Vector2 at = content->anchoredPosition();
  // The content hangs from the view's top, so its y is the distance scrolled. A node 950 below the
  // content's top gives 950, which brings the node's own position to the view's top edge. No limit
  // is applied here for nodes near the end.
  at.y = contentY - nodeY;
  content->anchoredPosition(at);
}

void PopupLab::OnHideAfter() {
  // Research made while the popup is closed redraws nothing; Init has to run again to catch up and
  // resubscribe.
  disposables.Clear();
  UIBase::OnHideAfter();
}

void PopupLab::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupLab",
      [](engine::GameObject& root) {
        auto& lab = root.AddComponent<PopupLab>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {1000, 1700};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, lab, options);
        engine::GameObject& content = *parts.content;
        // One tab per barracks: the dim cover shows on the pages not shown.
        for (int page = 1; page <= 3; ++page) {
          engine::ui::Text* label = nullptr;
          auto& button = SharedPopups::AddButton(content, "PageBtn_" + std::to_string(page),
                                                 {-310.0f + 310.0f * static_cast<float>(page - 1), 760},
                                                 {290, 90}, &label);
          if (label)
            label->gameObject().AddComponent<LocalizeString>().keyLocalize =
                "str_barracks_title_" + std::to_string(page);
          lab.pageBtnList.emplace_back(&button);
          engine::GameObject& cover = SharedPopups::AddBox(button.gameObject(), "Off", {0, 0}, {290, 90});
          auto& dim = cover.AddComponent<engine::ui::Image>();
          dim.color({0, 0, 0, 0.45f});
          dim.raycastTarget = false;
          engine::GameObject& mark = SharedPopups::AddBox(button.gameObject(), "On", {0, -40}, {290, 10});
          mark.AddComponent<engine::ui::Image>().raycastTarget = false;
          auto& tab = button.gameObject().AddComponent<SwitchButton>();
          // The cover goes into onObject because OnClickPageBtn passes true for the tabs that are
          // not shown: with page 2 open, tabs 1 and 3 get true.
          tab.onObject = &cover;
          tab.offObject = &mark;
          lab.pageBtnToggle.emplace_back(&tab);
          engine::GameObject& dot = SharedPopups::AddBox(button.gameObject(), "Reddot", {130, 32}, {30, 30});
          dot.AddComponent<engine::ui::Image>().color({0.9f, 0.2f, 0.2f, 1});
          dot.SetActive(false);
          lab.pageBtnReddot.emplace_back(&dot);
        }
        // The grid scrolls under a mask; its content hangs from the top of the view.
        engine::GameObject& scroll = SharedPopups::AddBox(content, "ScrollView", {0, -60}, {960, 1500});
        scroll.AddComponent<engine::ui::Image>().color({0.96f, 0.93f, 0.85f, 1});
        scroll.AddComponent<engine::ui::RectMask>();
        auto& view = scroll.AddComponent<engine::ui::ScrollView>();
        view.horizontal = false;
        engine::GameObject& grid = SharedPopups::AddBox(scroll, "Content", {0, 0}, {960, 380.0f * kRowCount});
        engine::ui::RectTransform* gridRect = grid.rectTransform();
        // Anchors and pivot at the top edge make anchoredPosition.y zero at the top of the list
        // and growing downwards; FocusTarget relies on this.
        gridRect->anchorMin({0.5f, 1});
        gridRect->anchorMax({0.5f, 1});
        gridRect->pivot({0.5f, 1});
        gridRect->anchoredPosition({0, 0});
        view.content = gridRect;
        lab.scrollRect = &view;
        lab.contentPanel = gridRect;
        // Row 1 holds the first line's node, row 2 the first two lines', every later row all three.
        for (int i = 0; i < kRowCount; ++i) {
          engine::GameObject& row =
              ItemLabRowLine::Build(grid, "ItemLabRowLine_" + std::to_string(i + 1), std::min(i + 1, 3));
          engine::ui::RectTransform* rect = row.rectTransform();
          rect->anchorMin({0.5f, 1});
          rect->anchorMax({0.5f, 1});
          // 190 is half of the 380 a row takes, so the rows stand at -190, -570, -950 and so on,
          // and together fill the content's height of 380 per row.
          rect->anchoredPosition({0, -190.0f - 380.0f * static_cast<float>(i)});
          // Appended from top to bottom; SetNodeList and InitEraData take the index in this list
          // as the row's position.
          lab.rowList.emplace_back(row.GetComponent<ItemLabRowLine>());
        }
      },
      true);
}
