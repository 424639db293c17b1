/*
 * Builds and colours one era row of the research page. Build puts the nodes under nodeParent,
 * Awake collects them into nodeList in child order, and GetNodeItem hands them out by place.
 * SetRow changes only the band, the background and the era's name; the nodes have to be bound
 * separately.
 */
#include "village/ItemLabRowLine.h"

#include "core/Config.h"
#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/Era.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"
#include "village/ItemLab.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

// The list is taken once, so the nodes must be in place by then. Children without an ItemLab are
// skipped and take no position.
void ItemLabRowLine::Awake() {
  nodeList.clear();
  engine::Transform* parent = nodeParent.get();
  if (!parent) return;
  for (int i = 0; i < parent->childCount(); ++i)
    if (ItemLab* node = parent->GetChild(i)->gameObject().GetComponent<ItemLab>())
      nodeList.emplace_back(node);
}

// Until Awake has filled the list, each position gives null.
ItemLab* ItemLabRowLine::GetNodeItem(int position) const {
  if (position < 0 || position >= static_cast<int>(nodeList.size())) return nullptr;
  return nodeList[position].get();
}

void ItemLabRowLine::SetRow(int i, int era) {
  Kestovar::Utility::SetActiveCheck(bottomLineObj.get(), true);
  Kestovar::Config* config = Kestovar::Config::Instance();
  // Rows count from 0 and eras from 1: in era 3 the rows 0 to 2 are reached and row 3 is not. For
  // the same reason row i takes its name from era i + 1.
  const bool reached = i < era;
  if (config) {
    const engine::Color band = config->GetImageColor(reached ? "ItemLabBG_Active" : "ItemLabBG_Normal");
    if (engine::ui::Image* image = eraLineImage.get()) image->color(band);
    if (engine::ui::Image* image = eraLineBg.get()) image->color(band);
    if (engine::ui::Text* text = eraLineText.get())
      text->color(config->GetTextColor(reached ? "Default_Brown" : "Default_Black"));
  }
  // A row past the era table keeps the text it had.
  auto eras = PlayerContext::Table<Kestovar::Era>();
  if (auto row = eras ? eras->GetData(i + 1) : nullptr)
    if (engine::ui::Text* text = eraLineText.get()) text->text(SharedPopups::Text(row->name()));
}

engine::GameObject& ItemLabRowLine::Build(engine::GameObject& parent, const std::string& name, int nodes) {
  engine::GameObject& view = SharedPopups::AddBox(parent, name, {0, 0}, {900, 380});
  auto& row = view.AddComponent<ItemLabRowLine>();
  auto& bg = SharedPopups::AddImage(view, "EraLineBg", {0, 0}, {900, 380});
  bg.raycastTarget = false;
  row.eraLineBg = &bg;
  engine::GameObject& band = SharedPopups::AddBox(view, "BottomLineObj", {0, 160}, {900, 50});
  row.bottomLineObj = &band;
  auto& strip = band.AddComponent<engine::ui::Image>();
  strip.raycastTarget = false;
  row.eraLineImage = &strip;
  row.eraLineText = &SharedPopups::AddText(band, "EraLineText", {0, 0}, {860, 44}, 28);
  engine::GameObject& holder = SharedPopups::AddBox(view, "NodeParent", {0, -20}, {900, 320});
  row.nodeParent = &holder.transform();
  // Column k stands at the same place in every row, so the connectors meet.
  for (int k = 0; k < nodes; ++k) {
    engine::GameObject& node = ItemLab::Build(holder, "ItemLab_" + std::to_string(k + 1));
    // Three nodes stand at -300, 0 and 300. A fourth would be at 600, past the row's half width of
    // 450.
    node.rectTransform()->anchoredPosition({-300.0f + 300.0f * static_cast<float>(k), 0});
  }
  return view;
}
