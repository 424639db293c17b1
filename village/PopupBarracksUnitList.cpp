/*
 * Shows unit cards in two forms, one card for each barracks (InitGlobal) or the unit lines of a
 * single barracks (Init, ChangePage), and lets taps on the floors switch barracks. Both
 * single-barracks entries end in ShowPage, which records curBID and its neighbours for the arrows
 * and for ChangeBarracks. Barracks ids start at 1, floor orders and array positions at 0.
 * Switching by a floor goes through a hide whose hook opens the other barracks. RegisterAssets
 * builds the widget tree that the other methods fill.
 */
#include "village/PopupBarracksUnitList.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BarracksUnitExtention.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/HUDQuestComponenet.h"
#include "screens/HUDUnitInfoComponent.h"
#include "tutorial/TutorialRegister.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ButtonPressed.h"
#include "village/BottomPanel.h"
#include "village/BottomPanelTemplate.h"
#include "village/CurrentVillage.h"
#include "village/FlyAdsButton.h"
#include "village/InGameAllUnitBuyUI.h"
#include "village/InGameBarracks.h"
#include "village/InGameStage.h"
#include "village/ItemCardButtonUnit.h"

using Kestovar::PlayerContext;

namespace {

// A missing table, row or config gives null, which the callers pass on as an empty sprite.
std::shared_ptr<engine::Sprite> BarracksIcon(int barracksIdx) {
  auto table = PlayerContext::Table<Kestovar::BarracksBasic>();
  auto row = table ? table->GetData(barracksIdx) : nullptr;
  auto* config = Kestovar::Config::Instance();
  return row && config ? config->GetDynamicImg(row->barracks_icon()) : nullptr;
}

}  // namespace

void PopupBarracksUnitList::Awake() {
  UIBase::Awake();
  // One slot for each floor button. A slot stays empty without a stage, and BarracksAt fills it on
  // a later request.
  barracksArr.assign(barracksBtnArr.size(), engine::Ref<InGameBarracks>());
  InGameStage* stage = Kestovar::CurrentStage();
  // The listeners test this reference before use, so a click that comes after the panel has gone
  // does nothing.
  engine::Ref<PopupBarracksUnitList> self(this);
  for (int i = 0; i < static_cast<int>(barracksBtnArr.size()); ++i) {
    if (stage) barracksArr[i] = stage->GetBarracksByOrder(i);
    if (auto* button = barracksBtnArr[i].get())
      button->onClick.AddListener([self, i] {
        if (self) self->ChangeBarracks(i);
      });
  }
  // Position 0 is the left arrow and position 1 the right one, the order in which RegisterAssets
  // adds them.
  for (int side = 0; side < static_cast<int>(sideBtnArr.size()) && side < 2; ++side) {
    if (auto* button = sideBtnArr[side].get())
      button->onClick.AddListener([self, side] {
        if (self) self->OnClickSideBtn(side == 0);
      });
  }
}

InGameBarracks* PopupBarracksUnitList::BarracksAt(int order) {
  if (order < 0) return nullptr;
  // An order beyond the floor buttons is accepted too; the list grows to hold it.
  if (order >= static_cast<int>(barracksArr.size())) barracksArr.resize(order + 1);
  // The panel outlives a village stage (it is cached across mode changes): a floor of a stage that
  // has gone is looked up on the stage there is now.
  if (!barracksArr[order]) {
    if (InGameStage* stage = Kestovar::CurrentStage()) barracksArr[order] = stage->GetBarracksByOrder(order);
  }
  return barracksArr[order].get();
}

bool PopupBarracksUnitList::IsOpenBarracks(int barracksIdx) {
  // Turns an id into an order: barracks 3 is looked up as floor 2. Id 0 becomes -1, for which
  // BarracksAt gives null, so it counts as closed.
  InGameBarracks* barracks = BarracksAt(barracksIdx - 1);
  return barracks && barracks->IsOpen();
}

// Wraps around by one step: 0 becomes BarracksCount and BarracksCount + 1 becomes 1. An id further
// out also lands on one of the two ends.
int PopupBarracksUnitList::FixBarracksId(int idx) {
  if (idx > BarracksCount) return 1;
  if (idx <= 0) return BarracksCount;
  return idx;
}

void PopupBarracksUnitList::BindWidgets() {
  if (auto* panel = info.get()) panel->Show();
  if (auto* button = adsFlyBtn.get()) button->Init();
  if (auto* quest = questBtn.get()) quest->Init();
}

void PopupBarracksUnitList::InitGlobal() {
  BindWidgets();
  if (auto* bar = allUnitBuyUI.get()) {
    // The bar is switched on before Init; the single-barracks form switches it off again, as the
    // panel is reused for both.
    bar->gameObject().SetActive(true);
    bar->Init(false);
  }
  // No single barracks is selected here, so the arrows and the title icon make no sense; ShowPage
  // brings them back when needed.
  for (const auto& arrow : sideBtnArr)
    Kestovar::Utility::SetActiveCheck(arrow ? &arrow->gameObject() : nullptr, false);
  Kestovar::Utility::SetActiveCheck(iconImage ? &iconImage->gameObject() : nullptr, false);
  for (int i = 0; i < static_cast<int>(itemList.size()); ++i) {
    ItemCardButtonUnit* card = itemList[i].get();
    if (!card) continue;
    // In this form card i stands for barracks i + 1, whereas in ShowPage it stands for line i + 1
    // of one barracks.
    const int barracksIdx = i + 1;
    // A barracks without a researched unit keeps what its card showed.
    if (auto unit = ProjectUtility::GetUnitDataByIndex(barracksIdx))
      card->Set(unit->idx(), barracksIdx, false);
  }
  Kestovar::BottomPanel::ShowPagerSide(false);
}

void PopupBarracksUnitList::Init(int barracksIdx) {
  BindWidgets();
  if (auto* bar = allUnitBuyUI.get()) bar->gameObject().SetActive(false);
  ShowPage(barracksIdx);
}

void PopupBarracksUnitList::ChangePage(int barracksIdx) {
  // Starts from time 0, so quick page changes replay the title effect from its beginning instead
  // of letting it run on.
  if (auto* anim = titleAnim.get()) anim->Play("ScaleShow", -1, 0.0f);
  Kestovar::BottomPanel::PlayClick();
  ShowPage(barracksIdx);
}

void PopupBarracksUnitList::ShowPage(int b) {
  // Recorded first: OnClickSideBtn reads the neighbours, and ChangeBarracks compares curBID to
  // tell whether the tapped floor is already shown.
  curBID = b;
  // On the first page the left neighbour wraps to the last barracks. It still gets an icon, but
  // its arrow stays hidden by the test on b below.
  leftBID = FixBarracksId(b - 1);
  rightBID = FixBarracksId(b + 1);
  if (sideBtnIconArr.size() > 0 && sideBtnIconArr[0]) sideBtnIconArr[0]->sprite(BarracksIcon(leftBID));
  if (sideBtnIconArr.size() > 1 && sideBtnIconArr[1]) sideBtnIconArr[1]->sprite(BarracksIcon(rightBID));
  // The arrows never wrap: the first barracks has nothing on its left, the last nothing on its right.
  if (sideBtnArr.size() > 0 && sideBtnArr[0])
    Kestovar::Utility::SetActiveCheck(&sideBtnArr[0]->gameObject(), IsOpenBarracks(leftBID) && b > 1);
  if (sideBtnArr.size() > 1 && sideBtnArr[1])
    Kestovar::Utility::SetActiveCheck(&sideBtnArr[1]->gameObject(),
                                      IsOpenBarracks(rightBID) && b < BarracksCount);
  if (auto* icon = iconImage.get()) {
    // Switched on here because InitGlobal may have hidden it on an earlier opening.
    icon->gameObject().SetActive(true);
    icon->sprite(BarracksIcon(b));
  }
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  StageData* stage = PlayerContext::Stage();
  for (int i = 0; i < static_cast<int>(itemList.size()); ++i) {
    ItemCardButtonUnit* card = itemList[i].get();
    if (!card) continue;
    std::vector<int> keys;
    if (table) {
      const auto& line = Kestovar::BarracksUnitExtention::GetTypeUnitList(*table, b, i + 1);
      // Copied, because the list belongs to the lookup and the sort below must not reorder it.
      keys.assign(line.begin(), line.end());
    }
    if (keys.empty()) {
      // A data error: the line has no unit at all. Its card has nothing to sell.
      KvLog::LogWarning("PopupBarracksUnitList: barracks " + std::to_string(b) + " line " +
                        std::to_string(i + 1) + " has no unit row; its card is hidden");
      card->gameObject().SetActive(false);
      // Zero marks a line without a unit, so an id from the page shown before does not linger.
      if (i < static_cast<int>(unitIDList.size())) unitIDList[i] = 0;
      continue;
    }
    // Highest key first, so the search below can stop at the first researched unit.
    std::sort(keys.begin(), keys.end(), [](int a, int c) { return a > c; });
    // The lowest key is the fallback when nothing is researched or the stage data is missing. With
    // keys 1, 2 and 3, of which 1 and 2 are researched, the search tries 3 and then picks 2; with
    // none researched it stays at 1.
    int unit = keys.back();
    for (int key : keys) {
      if (stage && stage->UpgradeData && stage->UpgradeData->IsResearchComplete(key)) {
        unit = key;
        break;
      }
    }
    if (i < static_cast<int>(unitIDList.size())) unitIDList[i] = unit;
    // The card may have been hidden by an earlier page whose line was empty.
    card->gameObject().SetActive(true);
    card->Set(unit, b, false);
  }
  Kestovar::BottomPanel::ShowPagerSide(false);
}

void PopupBarracksUnitList::OnClickSideBtn(bool left) {
  // The ids come from the last ShowPage, so a page must have been shown before an arrow is used.
  ChangePage(left ? leftBID : rightBID);
}

// Takes the floor order of the tapped button, not a barracks id. A closed or missing barracks just
// closes the panel.
void PopupBarracksUnitList::ChangeBarracks(int order) {
  InGameBarracks* barracks = BarracksAt(order);
  if (!barracks || !barracks->IsOpen()) {
    Hide();
    return;
  }
  // A tap on the floor already shown leaves the panel open and unchanged.
  if (barracks->BarracksIndex() == curBID) return;
  // Added before the hide: a panel without a hide animation ends its hide inside Hide.
  engine::Ref<InGameBarracks> again(barracks);
  UIBase::AddHook(OnUIHideAfter, [again] {
    // The barracks may vanish while the panel hides, so the reference is tested again when the
    // hook runs.
    if (again) again->OnClickBarracks();
  });
  Hide();
}

void PopupBarracksUnitList::OnShowBefore() {
  // A hide cancelled by a new opening never ended: the new opening may hide again.
  hiding_ = false;
  UIBase::OnShowBefore();
}

// Lays each floor button over its barracks on every opening, because the barracks stand in the
// world and the buttons on the canvas. A button without a barracks stays where it is.
void PopupBarracksUnitList::OnShowAfter() {
  UIBase::OnShowAfter();
  engine::ui::Canvas* parentCanvas = canvas();
  for (int i = 0; i < static_cast<int>(barracksBtnArr.size()); ++i) {
    engine::ui::Button* button = barracksBtnArr[i].get();
    InGameBarracks* barracks = BarracksAt(i);
    if (!button || !barracks) continue;
    button->transform().position(
        Kestovar::Utility::worldToUISpace(parentCanvas, barracks->transform().position()));
  }
}

void PopupBarracksUnitList::Hide() {
  // BeginHide can refuse, and then the base hide is not started. It shares hiding_ with
  // OnHideAfter and OnShowBefore, which keeps repeated calls apart from a new opening.
  if (!Kestovar::BottomPanel::BeginHide(*this, hideEvent, hiding_)) return;
  UIBase::Hide();
}

void PopupBarracksUnitList::OnHideAfter() {
  // The panel's own ending runs before the base class finishes the hide; keep this order.
  Kestovar::BottomPanel::EndBarracksHide(*this, hideEvent, hiding_);
  UIBase::OnHideAfter();
}

namespace {

// Only a name and a length, with no curves added here: the clip supplies the timing of a state.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = length;
  return clip;
}

// The title: still, or "ScaleShow" once when the page changes.
std::shared_ptr<const engine::anim::AnimatorController> TitleController() {
  using engine::anim::AnimatorController;
  // Built on first use and then shared by every title, so it must stay unchanged afterwards.
  static const auto controller = AnimatorController::Build([](AnimatorController::Builder& b) {
    b.Clip(Clip("Title_ScaleShow", 0.25f));
    b.State("Idle", "").State("ScaleShow", "Title_ScaleShow");
    b.Default("Idle");
    // No condition is needed to leave: once the 0.25 second clip has played through, the title
    // falls back to Idle and can be triggered again.
    b.Transition("ScaleShow", "Idle", 1.0f, {});
  });
  return controller;
}

}  // namespace

// Registers the recipe for the panel. The positions in the arrays filled here carry meaning for
// Awake and ShowPage, so the order of the push_back calls must match the order of floors, sides
// and lines.
void PopupBarracksUnitList::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupBarracksUnitList",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupBarracksUnitList>();
        auto parts = Kestovar::BottomPanelTemplate::Build(root, popup, {1040, 760});
        engine::GameObject& content = *parts.content;
        // The buttons over the floors stand above the backdrop, so that a tap on a floor reaches them.
        for (int i = 0; i < BarracksCount; ++i) {
          engine::ui::Button& button =
              SharedPopups::AddButton(root, "BarracksBtn" + std::to_string(i), {0, 0}, {260, 220});
          // Fully transparent but still a target for taps: the floor in the village shows through
          // the button.
          if (auto* look = button.gameObject().GetComponent<engine::ui::Image>()) look->color({1, 1, 1, 0});
          popup.barracksBtnArr.push_back(&button);
        }
        engine::GameObject& title = SharedPopups::AddBox(content, "Title", {0, 310}, {200, 110});
        auto& animator = title.AddComponent<engine::anim::Animator>();
        animator.controller = TitleController();
        // The title keeps moving while the game's time scale is zero.
        animator.updateMode = engine::anim::Animator::UpdateMode::UnscaledTime;
        popup.titleAnim = &animator;
        engine::ui::Image& icon = SharedPopups::AddImage(title, "Icon", {0, 0}, {100, 100});
        icon.raycastTarget = false;
        popup.iconImage = &icon;
        for (int side = 0; side < 2; ++side) {
          const float x = side == 0 ? -460 : 460;
          engine::ui::Button& arrow =
              SharedPopups::AddButton(content, side == 0 ? "LeftBtn" : "RightBtn", {x, 40}, {90, 160});
          engine::ui::Image& arrowIcon = SharedPopups::AddImage(arrow.gameObject(), "Icon", {0, 0}, {72, 72});
          // The icon lets taps through to the arrow beneath it.
          arrowIcon.raycastTarget = false;
          popup.sideBtnArr.push_back(&arrow);
          popup.sideBtnIconArr.push_back(&arrowIcon);
        }
        for (int i = 0; i < BarracksCount; ++i) {
          engine::GameObject& card = ItemCardButtonUnit::Build(content, "UnitCard" + std::to_string(i));
          // Cards are 310 apart: the first three sit at -310, 0 and 310.
          if (auto* rt = card.rectTransform()) rt->anchoredPosition({-310.0f + 310.0f * i, 40});
          popup.itemList.push_back(card.GetComponent<ItemCardButtonUnit>());
        }
        engine::GameObject& bar = InGameAllUnitBuyUI::Build(content);
        if (auto* rt = bar.rectTransform()) rt->anchoredPosition({0, -280});
        popup.allUnitBuyUI = bar.GetComponent<InGameAllUnitBuyUI>();
        // The tutorial finds the buy-all button through this marker, so it has to sit on the
        // button itself and not on the bar.
        if (ButtonPressed* buyAll = popup.allUnitBuyUI->createAllBtn.get())
          buyAll->gameObject().AddComponent<TutorialRegister>().index = TutorialIdent::AllUnitCreate;
        // The info slot, the fly button and the quest button hang on the frame, not on the content
        // that holds the cards.
        engine::GameObject& infoSlot = SharedPopups::AddBox(*parts.frame, "UnitInfo", {0, 420}, {620, 90});
        popup.info = &HUDUnitInfoComponent::Build(infoSlot);
        popup.adsFlyBtn = &Kestovar::BottomPanelTemplate::AddFlyAds(*parts.frame);
        popup.questBtn = &Kestovar::BottomPanelTemplate::AddQuest(*parts.frame);
      },
      true);
}
