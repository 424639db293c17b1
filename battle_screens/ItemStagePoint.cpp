/*
 * Turns a stage key into a map node: Set looks up the table row, derives the state from the
 * player's records, starts the matching glow and then redraws the node. The order matters, because
 * the effect and drawing steps read the row and state that Set has just stored. Markers, reward
 * icons and the focus arrow belong to the lobby page, which the node finds on demand and asks for
 * them. Build assembles a node in code, and its prototype makes clones by running Build again.
 */
#include "battle_screens/ItemStagePoint.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "battle_screens/ItemStageSPInfo.h"
#include "battle_screens/PageBattle.h"
#include "battle_screens/PopupBattleInfo.h"
#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "core/effects/EffectSystem.h"
#include "core/effects/StageOpenEffect.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/tables/BattleStage.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/system/BigInteger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/HUDBottom.h"
#include "screens/PageStageLobby.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/ItemReward.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;

namespace {

constexpr int kItemReward = static_cast<int>(Kestovar::Config::RewardType::Item);
constexpr int kEraItem = static_cast<int>(Kestovar::Config::ItemID::EraItem);

// Null means either that no stage data is loaded or that the key has no record; Set treats both
// alike.
std::shared_ptr<StageClearData> Record(int num, int sub) {
  StageData* stage = PlayerContext::Stage();
  std::shared_ptr<StageClearData> record;
  if (stage) stage->stageState.TryGetValue({num, sub}, record);
  return record;
}

void Sprite(const engine::Ref<engine::ui::Image>& image, const char* key) {
  Kestovar::Config* config = Kestovar::Config::Instance();
  if (image && config) image->sprite(config->GetIngameImg(key));
}

}  // namespace

// The listener holds a Ref and tests it on each click, so a click that arrives after the node is
// gone does nothing.
void ItemStagePoint::Awake() {
  engine::Ref<ItemStagePoint> self(this);
  if (engine::ui::Button* button = pointBtn.get())
    button->onClick.AddListener([self] {
      if (self) self->OnClickStagePoint();
    });
}

// The event is moved out and the member cleared before the call, so it runs once and an event
// stored during the call is not wiped afterwards.
void ItemStagePoint::OnEnable() {
  if (!enableEvent) return;
  auto event = std::move(enableEvent);
  enableEvent = nullptr;
  event();
}

// The page is looked up on first need and cached. A failed lookup is not final: the next call
// tries again.
PageStageLobby* ItemStagePoint::Page() {
  if (!stageUI) {
    GameRoot* root = GameRoot::Instance();
    HUDBottom* bottom = root ? root->UISystem().GetUI<HUDBottom>() : nullptr;
    PageStageLobby* page = bottom ? bottom->StageUI() : nullptr;
    // A node always sits inside its map; the pager is only the usual way to it.
    if (!page) page = GetComponentInParent<PageStageLobby>();
    stageUI = page;
  }
  return stageUI.get();
}

// Changes the key alone; the row, state and picture stay those of the previous binding until Set
// runs.
void ItemStagePoint::SetSemi(int stageNumber, int stageSubNum) {
  stageNum = stageNumber;
  stageSub = stageSubNum;
}

// Main stages form one chain, and sub-stages branch off their own main stage: (5, -1) waits for
// (4, -1), (5, 1) for (5, -1), and (5, 3) for (5, 2).
std::pair<int, int> ItemStagePoint::GetParentStageKey() const {
  if (!tableData) return {-1, -1};
  if (stageSub == -1) return {stageNum - 1, -1};
  if (stageSub == 1) return {stageNum, -1};
  return {stageNum, stageSub - 1};
}

bool ItemStagePoint::IsEraReward() const {
  return ProjectUtility::IsFireStage(tableData.get());
}

// Safe to repeat on the same node, which is how Refresh works: each step below also undoes what an
// earlier binding may have left behind.
void ItemStagePoint::Set(int stageNumber, int stageSubNum) {
  // 1.
  SetSemi(stageNumber, stageSubNum);
  // The register_ test keeps a repeated binding to the first stage from adding a second tutorial
  // target.
  if (stageNumber == 1 && stageSubNum == -1 && !register_ && pointBtn) {
    register_ = &pointBtn->gameObject().AddComponent<TutorialRegister>();
    register_->AddData(TutorialIdent::StageFirst);
  }
  // 2.
  if (ItemStageSPInfo* label = spInfo.get()) label->gameObject().SetActive(false);
  // 3.
  auto table = PlayerContext::Table<Kestovar::BattleStage>();
  // The row must be stored before the state is worked out, since GetParentStageKey answers (-1,
  // -1) without it.
  tableData = table ? table->GetData({stageNumber, stageSubNum}) : nullptr;
  if (!tableData) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  // 4.
  std::shared_ptr<StageClearData> record = Record(stageNumber, stageSubNum);
  // The stage's own record decides first. Without one, stage number 1 is open from the start, and
  // any other stage opens when its parent has a cleared record: (5, -1) is open once (4, -1) is
  // cleared, and locked while that record is absent or not cleared.
  if (record) {
    state_ = record->clear.Value() ? PointState::Clear : PointState::Open;
  } else if (tableData->stage_num() == 1) {
    state_ = PointState::Open;
  } else {
    const auto [num, sub] = GetParentStageKey();
    auto parent = Record(num, sub);
    state_ = parent && parent->clear.Value() ? PointState::Open : PointState::Lock;
  }
  // 5.
  if (record || state_ != PointState::Open) {
    CheckIdleEffect();
  } else {
    if (StageData* stage = PlayerContext::Stage()) stage->AddStageData({stageNumber, stageSubNum});
    CheckOpenEffect();
  }
  // 6.
  SetStateUI();
}

// The key is taken by value because the coroutine goes on after the caller's string may be gone.
engine::Routine ItemStagePoint::PlayOpenAnim(std::string key, bool isBoss) {
  engine::anim::Animator* anim = openEfcAnim.get();
  if (!anim) co_return;
  anim->gameObject().SetActive(true);
  // The animator takes its parameter once the shown node has been laid out.
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  // The animator is read again after the wait, as it may have been destroyed in those two frames.
  anim = openEfcAnim.get();
  if (!anim) co_return;
  anim->SetBool("Boss", isBoss);
  anim->Play(key, -1, 0);
}

// A hidden node keeps the request in enableEvent, which holds just one: a newer request replaces
// the older. The boss flag is read now, so the delayed start uses the row of the moment of the
// request.
void ItemStagePoint::StartAnim(const char* key) {
  const bool isBoss = tableData && tableData->boss() > 0;
  if (gameObject().activeInHierarchy()) {
    StartCoroutine(PlayOpenAnim(key, isBoss));
    return;
  }
  engine::Ref<ItemStagePoint> self(this);
  const std::string name = key;
  enableEvent = [self, name, isBoss] {
    if (self) self->StartCoroutine(self->PlayOpenAnim(name, isBoss));
  };
}

// The glow is switched off first, so a node that is not open ends up without it.
void ItemStagePoint::CheckOpenEffect() {
  if (!tableData) return;
  if (engine::anim::Animator* anim = openEfcAnim.get()) anim->gameObject().SetActive(false);
  if (state_ != PointState::Open) return;
  // An opened sub-stage is announced by a toast and an effect removed after 3.5 seconds; it leaves
  // the node's own glow off. A main stage plays Show instead.
  if (stageSub != -1) {
    if (GameRoot* root = GameRoot::Instance()) {
      root->UISystem().OpenUI<Kestovar::PopupToastmessage>([](Kestovar::PopupToastmessage& toast) {
        toast.ShowToast(Kestovar::SharedPopups::Text("str_hidden_open_desc"));
      });
      root->EffectSystem().MultiPlay<StageOpenEffect>(
          transform().position(), [](StageOpenEffect* effect) { effect->SetAutoRemove(true, 3.5f); },
          &transform());
    }
    return;
  }
  StartAnim("Show");
}

// The quiet counterpart of CheckOpenEffect: an open node, main or sub, goes straight to the
// looping glow with no announcement.
void ItemStagePoint::CheckIdleEffect() {
  if (!tableData) return;
  if (engine::anim::Animator* anim = openEfcAnim.get()) anim->gameObject().SetActive(false);
  if (state_ != PointState::Open) return;
  StartAnim("Idle");
}

std::string ItemStagePoint::GetIndexText() const {
  if (!tableData) return {};
  if (stageSub != -1) return "???";
  return std::to_string(tableData->stage_num());
}

// Narrower than IsEraReward: the stage must also still be locked.
bool ItemStagePoint::IsEraItemStage() const {
  return tableData && state_ == PointState::Lock && ProjectUtility::IsFireStage(tableData.get());
}

// Missing stage data counts as an empty barracks.
bool ItemStagePoint::IsEmptyBarracks() const {
  StageData* stage = PlayerContext::Stage();
  return !stage || stage->UnitList.Count() == 0;
}

// The boss column picks the sprite: 1 is a boss, 2 a mini boss and -1 an ordinary stage. Besides
// the picture, a node gets at most one marker: the era marker for a fire stage that is locked or
// open, or a reward icon for another open stage. Cleared nodes ask for none.
void ItemStagePoint::SetStateUI() {
  if (!tableData) return;
  const bool main = stageSub == -1;
  const int boss = tableData->boss();
  // 1.
  if (nodeImg) nodeImg->gameObject().SetActive(true);
  if (indexText) indexText->gameObject().SetActive(state_ != PointState::Clear);
  // Only an open node reacts to taps, so OnClickStagePoint does not test the state itself.
  if (pointBtn) pointBtn->interactable(state_ == PointState::Open);
  const bool eraReward = IsEraReward();
  const std::string number = GetIndexText();
  switch (state_) {
    case PointState::Lock:
      // 2.
      if (main) {
        if (indexText) {
          // Boss nodes carry their own picture, so the number is shown only where boss is 0 or
          // less.
          indexText->gameObject().SetActive(boss <= 0);
          indexText->text(number);
        }
        // Another value of the column keeps the template's sprite.
        if (boss == 2) Sprite(nodeImg, "Ingame_Node_MiniBoss_Disabled");
        if (boss == 1) Sprite(nodeImg, "Ingame_Node_Boss_Disabled");
        if (boss == -1) Sprite(nodeImg, "Ingame_Node_MainDisabled");
      } else if (nodeImg) {
        // A locked sub-stage shows no picture, so the map does not give it away.
        nodeImg->gameObject().SetActive(false);
      }
      break;
    case PointState::Open:
      // 3.
      if (main) {
        if (indexText) {
          indexText->gameObject().SetActive(boss <= 0);
          indexText->text(number);
        }
        if (boss == -1) Sprite(nodeImg, "Ingame_Node_MainNormal");
        if (boss == 2) Sprite(nodeImg, "Ingame_Node_MiniBoss");
        if (boss == 1) Sprite(nodeImg, "Ingame_Node_Boss");
      } else {
        if (indexText) indexText->gameObject().SetActive(false);
        Sprite(nodeImg, "Ingame_Node_SubNormal");
      }
      // An open fire stage skips the reward icon and goes on to step 5 for its era marker.
      if (!eraReward) {
        SetDisplayItem();
        return;
      }
      break;
    case PointState::Clear:
      // 4.
      Sprite(nodeImg, main ? "Ingame_Node_MainClear" : "Ingame_Node_SubClear");
      if (indexText) indexText->text("");
      break;
  }
  // 5.
  if (eraReward && state_ != PointState::Clear)
    if (PageStageLobby* page = Page()) page->AddEraNoti(&transform());
}

// Reduces the row's rewards to the single one worth showing and hands it to an icon supplied by
// the page.
void ItemStagePoint::SetDisplayItem() {
  if (!tableData) return;
  const auto& types = tableData->clear_reward_type();
  const auto& idxs = tableData->clear_reward_idx();
  const auto& values = tableData->clear_reward_value();
  std::vector<std::tuple<int, int, int>> rewards;
  // The three columns are read in parallel up to the shortest: three types, three indexes and two
  // values give two rewards.
  for (size_t i = 0; i < types.size() && i < idxs.size() && i < values.size(); ++i)
    rewards.emplace_back(types[i], idxs[i], values[i]);
  // A row without rewards has no badge to show and takes no icon from the pool.
  if (rewards.empty()) return;
  PageStageLobby* page = Page();
  Kestovar::ItemReward* icon = page ? page->AddRewardNoti(&transform()) : nullptr;
  if (!icon) return;
  icon->gameObject().SetActive(true);
  icon->transform().position(transform().position());
  // A higher type first; torches first among the items, else a higher index first.
  std::stable_sort(rewards.begin(), rewards.end(), [](const auto& a, const auto& b) {
    if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) > std::get<0>(b);
    if (std::get<0>(a) == kItemReward) {
      const bool aEra = std::get<1>(a) == kEraItem, bEra = std::get<1>(b) == kEraItem;
      if (aEra != bEra) return aEra;
    }
    // Rewards equal in type and index compare neither way, so the stable sort keeps their table
    // order.
    return std::get<1>(a) > std::get<1>(b);
  });
  // Only the front entry is shown: of two item rewards with indexes 5 and 9, neither a torch, the
  // icon shows 9.
  const auto& [type, idx, value] = rewards.front();
  icon->Set(type, idx, engine::BigInteger(value), false, false);
}

void ItemStagePoint::SetSpInfo(bool value) {
  if (!tableData) return;
  ItemStageSPInfo* label = spInfo.get();
  if (!label) return;
  label->gameObject().SetActive(value && state_ != PointState::Clear);
  // A label being hidden needs no strength worked out, so the rest is skipped.
  if (!value) return;
  label->Set(stageNum, stageSub);
  if (!spInfoText) spInfoText = label->GetSpText();
  // Written here with the stage formatter, while the label's own SetSp uses the general stat
  // formatter.
  if (engine::ui::Text* text = spInfoText.get())
    text->text(Kestovar::Utility::CalculateStageStatToString(
        engine::BigInteger(ProjectUtility::GetMonsterStageSp(stageNum, stageSub))));
}

void ItemStagePoint::SetDisplayFocus() {
  PageStageLobby* page = Page();
  engine::Transform* arrow = page ? page->GetFocusArrow() : nullptr;
  if (!arrow) return;
  // Moved before the tutorial test, so the arrow is already in place when the end handler shows
  // it.
  arrow->position(transform().position());
  GameRoot* root = GameRoot::Instance();
  if (root && root->TutorialSystem().IsActive("")) {
    arrow->gameObject().SetActive(false);
    // The handler may run much later, so it holds a Ref and does nothing if the arrow is gone by
    // then.
    engine::Ref<engine::Transform> held(arrow);
    root->TutorialSystem().AddTutorialEndHandler([held] {
      if (held) held->gameObject().SetActive(true);
    });
    return;
  }
  arrow->gameObject().SetActive(true);
}

void ItemStagePoint::OnClickStagePoint() {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  TutorialSystem& tutorial = root->TutorialSystem();
  // The flag is dropped as it is used, so the next tap opens the information as usual.
  if (tutorial.IsDirectBattle) {
    // The tutorial's first battle skips the information and goes straight to stage 1.
    tutorial.IsDirectBattle = false;
    root->UISystem().OpenUI<PageBattle>([](PageBattle& page) { page.Set(1, -1, false); });
    return;
  }
  // The callback gets its own share of the row and so depends neither on this node nor on its
  // later rebinding.
  std::shared_ptr<Kestovar::BattleStageData> row = tableData;
  root->UISystem().OpenUI<PopupBattleInfo>([row](PopupBattleInfo& popup) { popup.Init(row); });
}

namespace {

// Built on the first call and then shared by all nodes; it is const, and each node has its own
// animator.
std::shared_ptr<const engine::anim::AnimatorController> NodeController() {
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        auto clip = [](const char* name, float length, bool loop) {
          auto made = std::make_shared<engine::AnimationClip>();
          made->name = name;
          made->length = length;
          made->loop = loop;
          return made;
        };
        b.Clip(clip("Node_Show", 0.6f, false)).Clip(clip("Node_Idle", 1.2f, true));
        b.Bool("Boss");
        // Empty has no clip, so a newly shown glow rests until PlayOpenAnim names a state. Show
        // leads on to the looping Idle by itself, so one request covers both.
        b.State("Empty", "").State("Show", "Node_Show").State("Idle", "Node_Idle");
        b.Default("Empty");
        b.Transition("Show", "Idle", 1.0f);
      });
  return controller;
}

}  // namespace

ItemStagePoint& ItemStagePoint::Build(engine::GameObject& parent, const char* name) {
  using Kestovar::SharedPopups;
  // The references are in place before the node wakes and binds its button.
  engine::ConstructionScope scope;
  engine::GameObject& root = SharedPopups::AddBox(parent, name, {0, 0}, {96, 96});
  auto& point = root.AddComponent<ItemStagePoint>();
  auto& glow = SharedPopups::AddBox(root, "OpenEffect", {0, 0}, {116, 116});
  glow.AddComponent<engine::ui::Image>().color({1, 0.9f, 0.4f, 0.4f});
  auto& animator = glow.AddComponent<engine::anim::Animator>();
  animator.controller = NodeController();
  point.openEfcAnim = &animator;
  // Off until CheckOpenEffect or CheckIdleEffect starts an animation.
  glow.SetActive(false);
  auto& node = SharedPopups::AddImage(root, "NodeImg", {0, 0}, {84, 84});
  point.nodeImg = &node;
  point.indexText = &SharedPopups::AddText(root, "IndexText", {0, 0}, {84, 50}, 30);
  auto& button = SharedPopups::AddButton(root, "PointBtn", {0, 0}, {96, 96});
  // The button's plate is made fully transparent: it lies over the picture as a 96 by 96 tap area,
  // a little larger than the 84 by 84 node.
  if (auto* plate = button.gameObject().GetComponent<engine::ui::Image>()) plate->color({0, 0, 0, 0});
  point.pointBtn = &button;
  // A box without size that only marks a position beside the node; ItemStage::GetItemSubPoint
  // hands it out.
  point.HiddenPos = &SharedPopups::AddBox(root, "HiddenPos", {120, 40}, {0, 0}).transform();
  // The power label over the node, shown on request.
  auto& label = SharedPopups::AddImage(root, "SpInfo", {0, 66}, {120, 34}, {0, 0, 0, 0.6f});
  auto& info = label.gameObject().AddComponent<ItemStageSPInfo>();
  info.spText = &SharedPopups::AddText(label.gameObject(), "SpText", {0, 0}, {116, 30}, 22);
  point.spInfo = &info;
  label.gameObject().SetActive(false);
  // Copied into a string because the prototype keeps the name beyond this call, when the caller's
  // pointer may no longer be valid.
  const std::string copyName = name;
  // A clone is a fresh Build whose references point at its own parts. It takes over no key or
  // state, so it needs its own Set.
  root.SetPrototype([copyName](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject(), copyName.c_str()).gameObject();
  });
  return point;
}
