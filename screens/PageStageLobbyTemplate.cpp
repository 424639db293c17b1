// The stage map's layout and its road sections.
#include <cmath>
#include <string>

#include "battle_screens/DailyDungeonButton.h"
#include "battle_screens/ItemStage.h"
#include "battle_screens/ItemStagePoint.h"
#include "core/Config.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/HUDUnitInfoComponent.h"
#include "screens/PageStageLobby.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/SharedPopups.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Kestovar::SharedPopups;
namespace ui = engine::ui;

// A section is a little under half the map's view high: the one landed on shows whole, above the
// buttons over the bottom of the view, with the one above it.
constexpr float kSectionWidth = 1080;
constexpr float kSectionHeight = 560;
constexpr float kNodeStep = 58;
// The top of the road above the last section: the content's first child.
constexpr float kMapTopHeight = 320;
// The buttons cover the bottom of the map's view by this much.
constexpr float kBottomPadding = 180;

void Place(GameObject& go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 at, Vector2 size) {
  if (ui::RectTransform* rt = go.rectTransform()) {
    rt->anchorMin(anchorMin);
    rt->anchorMax(anchorMax);
    rt->pivot(pivot);
    rt->anchoredPosition(at);
    rt->sizeDelta(size);
  }
}

ui::Image& Picture(GameObject& parent, const char* name, const char* sprite, Vector2 at, Vector2 size) {
  ui::Image& image = SharedPopups::AddImage(parent, name, at, size);
  if (Kestovar::Config* config = Kestovar::Config::Instance()) image.sprite(config->GetCommonImg(sprite));
  return image;
}

// Where node i of a section stands: a road zigzagging upwards from the bottom, leaving each section
// where the next one picks it up.
Vector2 NodeAt(int i) {
  static constexpr float kColumns[9] = {-320, -160, 0, 160, 320, 160, 0, -160, -320};
  return {kColumns[i % 9], -kSectionHeight / 2 + 48 + kNodeStep * static_cast<float>(i)};
}

// The torch of a stage whose reward raises the era, standing above the node it is put on.
GameObject& BuildEraNoti(GameObject& parent) {
  GameObject& marker = SharedPopups::AddBox(parent, "EraNoti", {0, 0}, {0, 0});
  ui::Image& torch = SharedPopups::AddImage(marker, "Torch", {0, 58}, {48, 48});
  if (Kestovar::Config* config = Kestovar::Config::Instance())
    torch.sprite(config->GetDynamicImg("Dynamic_Icon_Torch"));
  marker.SetPrototype([](engine::Transform* p) -> engine::Ref<GameObject> {
    if (!p) return {};
    return &BuildEraNoti(p->gameObject());
  });
  return marker;
}

Vector2 HiddenAt(int i) {
  if (i % 9 == 4) return {150, 0};
  if (i % 9 == 8) return {-150, 0};
  return {i % 9 < 4 ? 150.0f : -150.0f, -60};
}

void BuildRoad(GameObject& root, int number) {
  auto& section = root.AddComponent<ItemStage>();
  if (ui::RectTransform* rt = root.rectTransform()) rt->sizeDelta({kSectionWidth, kSectionHeight});
  // Chapters of the road change their ground every few sections.
  const float shade = (number % 2 == 0) ? 0.03f : 0.0f;
  SharedPopups::AddImage(root, "Ground", {0, 0}, {kSectionWidth, kSectionHeight},
                         {0.2f + shade, 0.36f + shade, 0.22f, 1});
  for (int i = 0; i + 1 < 9; ++i) {
    const Vector2 a = NodeAt(i), b = NodeAt(i + 1);
    const Vector2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const float length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    auto& road = SharedPopups::AddImage(root, "Road" + std::to_string(i + 1), mid, {28, length},
                                        {0.78f, 0.66f, 0.45f, 1});
    road.transform().localEulerAngles({0, 0, std::atan2(b.x - a.x, b.y - a.y) * -57.2958f});
  }
  for (int i = 0; i < 9; ++i) {
    ItemStagePoint& point = ItemStagePoint::Build(root, ("ItemStagePoint" + std::to_string(i + 1)).c_str());
    if (ui::RectTransform* rt = point.gameObject().rectTransform()) rt->anchoredPosition(NodeAt(i));
    // Hidden stages hang beside their stage, on the side away from both its neighbours.
    if (engine::Transform* anchor = point.HiddenPos.get())
      if (ui::RectTransform* rt = anchor->gameObject().rectTransform()) rt->anchoredPosition(HiddenAt(i));
    section.itemPoints.emplace_back(&point);
  }
}

}  // namespace

void PageStageLobby::RegisterAssets(engine::AssetCatalog& catalog) {
  for (int number = 1; number <= RoadSectionCount; ++number) {
    const std::string address = RoadAddress(number);
    catalog.RegisterTemplate(
        address, address, [number](GameObject& root) { BuildRoad(root, number); }, true);
  }
}

void PageStageLobby::Build(PageStageLobby& page) {
  GameObject& go = page.gameObject();
  auto back = GameObject::CreateUI("Background", &go.transform());
  Place(*back, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  back->AddComponent<ui::Image>().color({0.16f, 0.27f, 0.18f, 1});

  // The map: a vertical view between the header and the pager's bar.
  auto view = GameObject::CreateUI("StageScroll", &go.transform());
  Place(*view, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -130}, {0, -620});
  view->AddComponent<ui::Image>().color({0, 0, 0, 0});
  view->AddComponent<ui::RectMask>();
  auto content = GameObject::CreateUI("Content", &view->transform());
  Place(*content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kMapTopHeight});
  auto top = GameObject::CreateUI("MapTop", &content->transform());
  Place(*top, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kSectionWidth, kMapTopHeight});
  top->AddComponent<ui::Image>().color({0.45f, 0.5f, 0.58f, 1});
  auto& scroll = view->AddComponent<ui::ScrollView>();
  scroll.content = content->rectTransform();
  scroll.horizontal = false;
  scroll.vertical = true;
  scroll.movementType = ui::MovementType::Clamped;
  page.stageScroll = &scroll;
  page.bottomPadding_ = kBottomPadding;

  // The header: the chapter's name and counter, and the army under them.
  GameObject& header = SharedPopups::AddBox(go, "Header", {0, 0}, {1080, 200});
  Place(header, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -200}, {1080, 200});
  SharedPopups::AddImage(header, "Back", {0, 0}, {1080, 200}, {0.08f, 0.1f, 0.12f, 0.85f});
  page.chapterNameText = &SharedPopups::AddText(header, "ChapterName", {-120, 50}, {700, 60}, 38);
  page.clearCountText = &SharedPopups::AddText(header, "ClearCount", {360, 50}, {240, 60}, 34);
  HUDUnitInfoComponent& army = HUDUnitInfoComponent::Build(header);
  if (ui::RectTransform* rt = army.gameObject().rectTransform()) rt->anchoredPosition({0, -45});
  page.unitInfo = &army;

  GameObject& allClear = SharedPopups::AddBox(go, "AllClear", {0, 420}, {700, 120});
  SharedPopups::AddImage(allClear, "Back", {0, 0}, {700, 120}, {0.95f, 0.75f, 0.2f, 0.9f});
  SharedPopups::AddText(allClear, "Text", {0, 0}, {680, 100}, 40)
      .text(SharedPopups::Text("str_stage_all_clear"));
  allClear.SetActive(false);
  page.allClearObj = &allClear;

  // The buttons over the pager's bar.
  GameObject& buttons = SharedPopups::AddBox(go, "Buttons", {0, 0}, {1080, 150});
  Place(buttons, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 200}, {1080, 150});
  ui::Text* label = nullptr;
  ui::Button& chapter = SharedPopups::AddButton(buttons, "ChapterBtn", {-380, 0}, {260, 120}, &label);
  page.chapterBtn = &chapter;
  page.chapterBtnText = label;
  ui::Button& navi = SharedPopups::AddButton(buttons, "NaviBtn", {0, 0}, {380, 130}, &label);
  page.naviBtn = &navi;
  page.naviText = label;
  // The two pictures that tell a hidden stage's way from the main one's: a badge and an edge.
  ui::Image& badge = Picture(navi.gameObject(), "Badge", "Common_Btn_Default_Yes", {-150, 0}, {56, 56});
  page.naviBtnImg = &badge;
  ui::Image& edge = Picture(navi.gameObject(), "Edge", "Common_Btn_Default_Yes", {0, -56}, {380, 14});
  page.naviBtnImg2 = &edge;
  ui::Button& dungeon = SharedPopups::AddButton(buttons, "DungeonBtn", {380, 0}, {260, 120}, &label);
  if (label) label->text(SharedPopups::Text("str_stage_map_dungeon_btn"));
  page.dungeonBtn = &dungeon;
  // The time left and the red dot; the button stays hidden until nine heroes can enter.
  DailyDungeonButton::Build(dungeon.gameObject());

  auto& arrow = SharedPopups::AddImage(go, "FocusArrow", {0, 0}, {90, 90});
  if (Kestovar::Config* config = Kestovar::Config::Instance())
    arrow.sprite(config->GetIngameImg("Ingame_Arrow_Focus"));
  arrow.gameObject().SetActive(false);
  page.focusArrow = &arrow.transform();

  // What the page clones: the hidden-stage node and the first entry of each marker pool.
  GameObject& templates = SharedPopups::AddBox(go, "Templates", {0, 0}, {0, 0});
  ItemStagePoint& sub = ItemStagePoint::Build(templates, "SubStagePoint");
  sub.gameObject().SetActive(false);
  page.subStageInst = &sub.gameObject();
  GameObject& torch = BuildEraNoti(templates);
  torch.SetActive(false);
  page.eraItemList.emplace_back(&torch.transform());
  GameObject& reward = Kestovar::ItemReward::Build(templates, "RewardNoti", {64, 64});
  // The node puts the icon on its own centre; the icon stands above it, clear of the number.
  if (ui::RectTransform* rt = reward.rectTransform()) rt->pivot({0.5f, -0.45f});
  reward.SetActive(false);
  page.rewardItemList.emplace_back(reward.GetComponent<Kestovar::ItemReward>());

  GameObject& condition = SharedPopups::AddBox(go, "Condition", {0, 0}, {300, 30});
  condition.AddComponent<ui::Slider>();
  page.conditionSlider_ = condition.GetComponent<ui::Slider>();
  page.conditionText_ = &SharedPopups::AddText(condition, "Text", {0, 0}, {300, 30}, 22);
  condition.SetActive(false);
}
