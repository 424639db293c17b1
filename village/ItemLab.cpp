/*
 * Runs one node of the research page. Set binds a unit and draws its strength, level and stats;
 * CheckLockState then works out the state from the research data, the unit above and the era, sets
 * the unlock button by the gold and has SetStateUI draw the result. A press on the unlock button
 * pays, marks the unit researched and goes through CheckLockState again. While the price is not
 * covered the node holds a subscription to the gold, which is dropped on a new check, on unbinding
 * and on destruction.
 */
#include "village/ItemLab.h"

#include <string>

#include "core/Config.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/BaseStat.h"
#include "data/player/EraData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksUnit.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"
#include "village/CardCommon.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;
namespace Card = Kestovar::CardCommon;

namespace {

constexpr const char* kLabelColour = "#736B59";
constexpr const char* kValueColour = "#372B1C";

Kestovar::Config* Looks() {
  return Kestovar::Config::Instance();
}

engine::Color ImageColour(const char* key) {
  return Looks() ? Looks()->GetImageColor(key) : engine::Color::white;
}

// Without era data the era counts as 1, so units that open in era 1 are not held back by it.
int CurrentEra() {
  StageData* stage = PlayerContext::Stage();
  return stage && stage->EraState ? stage->EraState->CurrentEra : 1;
}

UpgradeData* Upgrades() {
  StageData* stage = PlayerContext::Stage();
  return stage ? stage->UpgradeData.get() : nullptr;
}

// Without upgrade data no unit counts as researched, so a node with a unit above it comes out as
// Lock.
bool Researched(int uid) {
  UpgradeData* upgrades = Upgrades();
  return upgrades && upgrades->IsResearchComplete(uid);
}

std::string Stat(long long value) {
  return Kestovar::Utility::CalculateStatToString(engine::BigInteger(value));
}

// "(+gain)" in the colour of a strength gain.
std::string Gain(long long value) {
  return Kestovar::GainText("(+" + Stat(value) + ")");
}

// The label, then the value without upgrades and the gain of the upgrades from the second level on,
// or the value alone before.
std::string InfoLine(const char* labelKey, long long value, long long base, int level) {
  const std::string label = ProjectUtility::GetColoredText(kLabelColour, SharedPopups::Text(labelKey));
  // At level 3 with a value of 150 and a base of 120, the line shows 120 and a gain of 30. At
  // level 1 it shows the value with no bracket.
  if (level >= 2)
    return engine::Format("{0} {1}{2}", label, ProjectUtility::GetColoredText(kValueColour, Stat(base)),
                          Gain(value - base));
  return label + " " + ProjectUtility::GetColoredText(kValueColour, Stat(value));
}

}  // namespace

void ItemLab::Awake() {
  // The listeners keep a Ref and resolve it at each press, so a press does nothing once the node
  // can no longer be found.
  engine::Ref<ItemLab> self(this);
  if (engine::ui::Button* button = unlockBtn.get())
    button->onClick.AddListener([self] {
      if (ItemLab* node = self.get()) node->OnClickUnlock();
    });
  if (engine::ui::Button* button = nodeBtn.get())
    button->onClick.AddListener([self] {
      if (ItemLab* node = self.get()) node->OnClickNode();
    });
}

void ItemLab::OnDestroy() {
  // Ends the wait for gold, so that its callback does not outlive the node.
  disposables.Clear();
}

// Gives -1 for an empty node, the same value that Set takes for no unit.
int ItemLab::UnitIdx() const {
  return td ? td->idx() : -1;
}

// Shows the lower connector again on every path, which undoes SetLastRow; on the last row
// SetLastRow therefore has to come after Set. The panel is closed and the state worked out anew
// for the unit bound here.
void ItemLab::Set(int u, int v, std::function<void()> a) {
  // 1.
  if (engine::ui::Image* line = botLineImage.get())
    Kestovar::Utility::SetActiveCheck(&line->gameObject(), true);
  Kestovar::Utility::SetActiveCheck(activeObject.get(), u != -1);
  prevUnitIdx = v;
  if (u == -1) {
    // A node without a unit answers for none.
    td = nullptr;
    // Without this the wait for the former unit's price would go on and could still switch the
    // button of an emptied node.
    disposables.Clear();
    CurNodeState = NodeState::None;
    return;
  }
  // 2.
  auto table = PlayerContext::Table<Kestovar::BarracksUnit>();
  td = table ? table->GetData(u) : nullptr;
  if (!td) {
    KvLog::LogWarning("ItemLab: unit " + std::to_string(u) + " has no row; its node stays empty");
    Kestovar::Utility::SetActiveCheck(activeObject.get(), false);
    disposables.Clear();
    CurNodeState = NodeState::None;
    return;
  }
  Kestovar::Config* config = Looks();
  if (engine::ui::Image* image = unitImg.get(); image && config) {
    image->sprite(config->GetUnitBodyImg(td->unit_icon()));
    image->SetNativeSize();
  }
  if (engine::ui::Image* icon = upIcon.get(); icon && config)
    icon->sprite(config->GetBarracksIconImage(td->barracks_idx()));
  // 3.
  const int sp = ProjectUtility::GetUnitSp(td->idx(), 1);
  // The part of the strength above the unit's base. With 130 against a base of 100 the text is 130
  // and a gain of 30; when both are equal the bracket is left out instead of showing a gain of 0.
  const int gain = sp - ProjectUtility::GetUnitBaseSp(td.get());
  if (engine::ui::Text* text = spText.get()) text->text(Stat(sp) + (gain >= 1 ? Gain(gain) : std::string()));
  // 4.
  UpgradeData* upgrades = Upgrades();
  const int level = upgrades ? upgrades->GetLevel(td->barracks_idx()) : 0;
  const int max = td->barracks_upgrade_max_level();
  if (engine::ui::Text* text = upText.get())
    text->text(engine::Format("{0}/{1}", ProjectUtility::GetUnitUpgradeText(level, max), max));
  // 5 and 6.
  DrawInfo();
  // 7.
  Kestovar::Utility::SetActiveCheck(infoObj.get(), false);
  onOpenInfo = std::move(a);
  // Comes last because the state depends on td and prevUnitIdx, both set above.
  CheckLockState();
}

// Needs a bound unit, since td is used without a check; Set calls this only once the unit's row is
// found.
void ItemLab::DrawInfo() {
  UpgradeData* upgrades = Upgrades();
  const int level = upgrades ? upgrades->GetLevel(td->barracks_idx()) : 0;
  auto stat = ProjectUtility::GetUnitStat(*td);
  // The table holds thousandths, so a unit_atk of 2500 means 2.5. When there is no computed stat
  // the table value takes its place, and the gain then comes out as 0.
  const float atk = stat ? stat->atk : static_cast<float>(td->unit_atk()) * 0.001f;
  const float hp = stat ? stat->hp : static_cast<float>(td->unit_hp()) * 0.001f;
  // Attack per second, with and without the line's upgrades.
  const int a = ProjectUtility::GetUnitAttackValue(atk, td->idx());
  const int b = ProjectUtility::GetUnitAttackValue(static_cast<float>(td->unit_atk()) * 0.001f, td->idx());
  if (engine::ui::Text* text = infoAtkText.get()) text->text(InfoLine("str_atk", a, b, level));
  const float baseHp = static_cast<float>(td->unit_hp()) * 0.001f;
  const int h = engine::Mathf::RoundToInt(hp);
  const int h0 = engine::Mathf::RoundToInt(baseHp);
  // The gain is rounded by itself instead of being taken from two rounded totals. With a base of
  // 10.4 and a total of 12.6 the line shows 10 and a gain of 2 (2.2 rounded), where 13 - 10 would
  // have given 3. InfoLine subtracts h0 again, so the sum passed here yields just that gain.
  if (engine::ui::Text* text = infoHpText.get())
    text->text(level >= 2 ? InfoLine("str_hp", h0 + engine::Mathf::RoundToInt(hp - baseHp), h0, level)
                          : InfoLine("str_hp", h, h, level));
}

// The order of the tests matters. A researched unit is Open whatever the era or the unit above
// says; next an unresearched unit above locks the node, unless prevUnitIdx is -1; then the era
// does, so a unit with open era 3 is locked in era 2. Gold does not change the state, only whether
// the button can be pressed. The old subscription goes first, so repeated checks do not pile up
// waits.
void ItemLab::CheckLockState() {
  // 1.
  disposables.Clear();
  if (!td) return;
  const engine::BigInteger cost = td->open_cost();
  if (Researched(td->idx())) {
    // 2.
    CurNodeState = NodeState::Open;
  } else if (prevUnitIdx != -1 && !Researched(prevUnitIdx)) {
    // 3.
    CurNodeState = NodeState::Lock;
  } else if (CurrentEra() < td->open_era_idx()) {
    // 4.
    CurNodeState = NodeState::Lock;
  } else {
    // 5.
    CurNodeState = NodeState::UnLock;
    if (engine::ui::Text* text = unlockPriceText.get())
      text->text(Kestovar::Utility::CalculateMoneyToString(cost));
    engine::ui::Button* button = unlockBtn.get();
    IUserDataMode* mode = PlayerContext::Mode();
    if (cost > Card::Gold() && mode) {
      if (button) button->interactable(false);
      // Only the button follows the gold, and only until the gold first covers the price.
      engine::Ref<ItemLab> self(this);
      // With a price of 500 and gold moving through 300, 450 and 520, the first two are filtered
      // out, and 520 enables the button and ends the subscription. A later drop in gold does not
      // disable it again, which is why OnClickUnlock compares the gold once more.
      disposables.Add(mode->Money()
                          .Changes()
                          .Where([cost](const engine::BigInteger& gold) { return gold >= cost; })
                          .First()
                          .Subscribe([self](const engine::BigInteger&) {
                            ItemLab* node = self.get();
                            if (engine::ui::Button* unlock = node ? node->unlockBtn.get() : nullptr)
                              unlock->interactable(true);
                          }));
    } else if (button) {
      // An earlier check may have disabled the button, so it has to be enabled explicitly.
      button->interactable(true);
    }
  }
  // 6.
  SetStateUI();
}

void ItemLab::SetStateUI() {
  engine::ui::Button* button = unlockBtn.get();
  engine::GameObject* unlock = button ? &button->gameObject() : nullptr;
  Kestovar::Utility::SetActiveCheck(unlock, false);
  Kestovar::Utility::SetActiveCheck(lockObj.get(), CurNodeState == NodeState::Lock);
  engine::ui::Image* picture = unitImg.get();
  if (CurNodeState == NodeState::UnLock) {
    Kestovar::Utility::SetActiveCheck(unlock, true);
    if (picture) picture->color(engine::Color::white);
    // Reads the value CheckLockState has just given the button, so SetStateUI must run after it.
    // The dot shows only if the button can be pressed at this check.
    Kestovar::Utility::SetActiveCheck(unlockReddot.get(), button && button->interactable());
  } else if (picture) {
    picture->color(CurNodeState == NodeState::Lock ? ImageColour("ItemLabCha_Disable")
                                                   : engine::Color::white);
  }
  // Strength and level are shown for units of the current era in any state, and for older ones
  // only while they wait to be researched. In era 3 a researched unit of era 2 loses both, an
  // UnLock unit of era 2 keeps them, and a locked unit of era 3 has them too.
  const bool shown = td && (td->open_era_idx() == CurrentEra() || CurNodeState == NodeState::UnLock);
  Kestovar::Utility::SetActiveCheck(spObject.get(), shown);
  Kestovar::Utility::SetActiveCheck(levelObject.get(), shown);
  Kestovar::Utility::SetActiveCheck(unlock, shown && CurNodeState == NodeState::UnLock);
}

// The upper connector and the main picture follow this node's state, the lower connector that of
// the node below. Both nodes must have their states worked out before this is called.
void ItemLab::SetLineColor(NodeState below) {
  auto paint = [](const engine::Ref<engine::ui::Image>& image, NodeState state, const char* lock,
                  const char* unlockColour, const char* open) {
    engine::ui::Image* target = image.get();
    // None keeps the colour already there, for example on the lower connector when the node below
    // has no unit.
    if (!target || state == NodeState::None) return;
    target->color(ImageColour(state == NodeState::Lock     ? lock
                              : state == NodeState::UnLock ? unlockColour
                                                           : open));
  };
  paint(topLineImage, CurNodeState, "ItemLabBG_Disable", "ItemLabBG_Active", "ItemLabBG_Active");
  // The main picture tells UnLock from Open, while the connectors use the same colour for both.
  paint(mainImage, CurNodeState, "ItemLabBG_Disable", "ItemLabBG_Normal", "ItemLabBG_Active");
  paint(botLineImage, below, "ItemLabBG_Disable", "ItemLabBG_Active", "ItemLabBG_Active");
}

void ItemLab::SetLastRow() {
  if (engine::ui::Image* line = botLineImage.get())
    Kestovar::Utility::SetActiveCheck(&line->gameObject(), false);
}

// The first call after a tap spares the panel just opened and only clears the mark; the next call
// closes it. A callback that calls this on all nodes thus closes the others and keeps the tapped
// one open.
void ItemLab::HideInfo() {
  if (!openThis) Kestovar::Utility::SetActiveCheck(infoObj.get(), false);
  openThis = false;
}

void ItemLab::OnClickUnlock() {
  // 1. A second press before the page has redrawn finds the unit researched and pays nothing.
  if (!td || Researched(td->idx())) return;
  const engine::BigInteger cost = td->open_cost();
  if (cost > Card::Gold()) return;
  UpgradeData* upgrades = Upgrades();
  // Has to stand before the payment, or gold would be taken with nowhere to record the research.
  if (!upgrades) return;
  // A copy, so the research and the event name the same unit even if a redraw binds this node anew
  // in between.
  const int unit = td->idx();
  // 2.
  Card::AddGold(-cost);
  upgrades->ResearchComplete(unit);
  Card::PlaySound("effect_vorel_open");
  // 3.
  Card::SendEvent("m_research_complete",
                  {KvParameter("stage", Card::HighStageNum()), KvParameter("era_idx", CurrentEra()),
                   KvParameter("unit_idx", unit)});
  // 4. The research map's change redraws the whole page as well.
  CheckLockState();
}

void ItemLab::OnClickNode() {
  engine::GameObject* info = infoObj.get();
  if (!info) return;
  if (info->activeSelf()) {
    info->SetActive(false);
    return;
  }
  info->SetActive(true);
  // Must be set before the callback, because HideInfo may be called on this node from there and
  // would close the panel at once.
  openThis = true;
  if (onOpenInfo) onOpenInfo();
}

// Paints the main picture alone. Unlike in SetLineColor, None is not skipped here and gets the
// active colour.
void ItemLab::ChangeColor(NodeState state) {
  if (engine::ui::Image* image = mainImage.get())
    image->color(ImageColour(state == NodeState::Lock     ? "ItemLabBG_Disable"
                             : state == NodeState::UnLock ? "ItemLabBG_Normal"
                                                          : "ItemLabBG_Active"));
}

engine::GameObject& ItemLab::Build(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& view = SharedPopups::AddBox(parent, name, {0, 0}, {260, 300});
  auto& node = view.AddComponent<ItemLab>();
  // The connectors to the nodes above and below, behind the node.
  node.topLineImage = &SharedPopups::AddImage(view, "TopLine", {0, 135}, {16, 50});
  node.botLineImage = &SharedPopups::AddImage(view, "BotLine", {0, -135}, {16, 50});
  node.topLineImage->raycastTarget = false;
  node.botLineImage->raycastTarget = false;
  engine::GameObject& active = SharedPopups::AddBox(view, "ActiveObject", {0, 0}, {260, 300});
  node.activeObject = &active;
  auto& main = SharedPopups::AddImage(active, "MainImage", {0, 10}, {220, 220});
  node.mainImage = &main;
  node.nodeBtn = &main.gameObject().AddComponent<engine::ui::Button>();
  auto& body = SharedPopups::AddImage(active, "UnitImg", {0, 20}, {140, 170});
  // Lets a tap on the unit's picture go through to the main image behind it, which carries the
  // node's button.
  body.raycastTarget = false;
  node.unitImg = &body;
  engine::GameObject& level = SharedPopups::AddBox(active, "LevelObject", {-60, 100}, {120, 40});
  node.upIcon = &SharedPopups::AddImage(level, "UpIcon", {-40, 0}, {36, 36});
  node.upIcon->raycastTarget = false;
  node.upText = &SharedPopups::AddText(level, "UpText", {20, 0}, {90, 36}, 22);
  node.levelObject = &level;
  engine::GameObject& strength = SharedPopups::AddBox(active, "SpObject", {0, -80}, {200, 40});
  node.spText = &SharedPopups::AddText(strength, "SpText", {0, 0}, {200, 36}, 24);
  node.spObject = &strength;
  engine::GameObject& lock = SharedPopups::AddBox(active, "LockObj", {0, 20}, {80, 80});
  auto& padlock = lock.AddComponent<engine::ui::Image>();
  padlock.raycastTarget = false;
  if (Kestovar::Config* config = Looks()) padlock.sprite(config->GetCommonImg("Bottom_Icon_Lock"));
  node.lockObj = &lock;
  engine::ui::Text* label = nullptr;
  auto& unlock = SharedPopups::AddButton(active, "UnlockBtn", {0, -125}, {200, 56}, &label);
  unlock.gameObject().GetComponent<engine::ui::Image>()->color({0.3f, 0.6f, 0.35f, 1});
  // The button's own label is hidden because the price text takes its place.
  if (label) label->gameObject().SetActive(false);
  node.unlockPriceText =
      &SharedPopups::AddText(unlock.gameObject(), "UnlockPriceText", {10, 0}, {160, 48}, 26);
  engine::GameObject& dot = SharedPopups::AddBox(unlock.gameObject(), "UnlockReddot", {95, 25}, {28, 28});
  dot.AddComponent<engine::ui::Image>().color({0.9f, 0.2f, 0.2f, 1});
  node.unlockReddot = &dot;
  node.unlockBtn = &unlock;
  // The information panel opens beside the node, above the rest of the page.
  engine::GameObject& info = SharedPopups::AddBox(active, "InfoObj", {0, -10}, {250, 110});
  info.AddComponent<engine::ui::Image>().color({1, 0.97f, 0.88f, 0.97f});
  node.infoAtkText = &SharedPopups::AddText(info, "InfoAtkText", {0, 25}, {240, 40}, 24);
  node.infoHpText = &SharedPopups::AddText(info, "InfoHpText", {0, -25}, {240, 40}, 24);
  node.infoObj = &info;
  // Starts closed, as OnClickNode goes by the panel's active flag and the first tap has to open
  // it.
  info.SetActive(false);
  return view;
}
