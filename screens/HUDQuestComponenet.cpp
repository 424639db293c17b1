/*
 * Displays the current main quest, its progress and an era cover, and turns taps into a claim or a
 * shortcut. Init subscribes to the quest order and the era; OnChangeQuest then loads the table
 * rows and subscribes to that quest's own value, which feeds OnChangeQuestValue. The order and era
 * subscriptions live in disposables, the value subscription in questDis, so a new quest replaces
 * only the latter. Hide drops both and must be matched by another Init before the widget follows
 * the player again. Arrows load asynchronously, so their callbacks check that the widget still
 * exists.
 */
#include "screens/HUDQuestComponenet.h"

#include <string>
#include <utility>

#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/EraData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/QuestData.h"
#include "data/player/StageData.h"
#include "data/tables/Era.h"
#include "data/tables/Quest.h"
#include "data/tables/QuestBasic.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "heroes_shop/PopupShop.h"
#include "progression/PopupquestDetail.h"
#include "progression/QuestShortcut.h"
#include "progression/QuestSystem.h"
#include "progression/QuestType.h"
#include "screens/HUDBottom.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameFocusArrow.h"

namespace {

using Kestovar::SharedPopups;

// Quests of this basic type share a running count, so progress is measured from the previous
// quest's value instead of from 0.
constexpr int kAccumulatedQuest = 2;

void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.get()) t->text(value);
}

void SetActive(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

engine::GameObject* ObjectOf(const engine::Ref<engine::anim::Animator>& anim) {
  engine::anim::Animator* a = anim.get();
  return a ? &a->gameObject() : nullptr;
}

Kestovar::UISystem* Screens(const engine::Component& component) {
  return SharedPopups::ManagerOf(component);
}

// Takes the list by value, so the caller's targets stay as they were.
std::vector<engine::Transform*> NonNull(std::vector<engine::Transform*> list) {
  std::erase(list, nullptr);
  return list;
}

}  // namespace

void HUDQuestComponenet::Awake() {
  // Remembered because Bind gives up while no button is assigned; Build looks at this flag to call
  // it again once the parts exist.
  awake_ = true;
  Bind();
}

void HUDQuestComponenet::Bind() {
  // Listeners are added once only: a second binding would make one tap act twice. With neither
  // main button present nothing is marked as bound, so a later call can still succeed.
  if (bound_ || (!questProgBtn && !questRewardBtn)) return;
  bound_ = true;
  Write(eraCompText, "");
  engine::Ref<HUDQuestComponenet> self(this);
  auto tap = [self] {
    if (self) self->OnClickQuestInfo();
  };
  if (engine::ui::Button* button = questProgBtn.get()) button->onClick.AddListener(tap);
  // Both fields may name the same button, which must not receive the listener twice.
  if (engine::ui::Button* button = questRewardBtn.get(); button && button != questProgBtn.get())
    button->onClick.AddListener(tap);
  if (engine::ui::Button* button = questInfoBtn.get())
    button->onClick.AddListener([self] {
      if (self) self->OnClickQuestDetail();
    });
  // The bar works in ratios from 0 to 1, whatever the size of the quest's numbers.
  if (engine::ui::Slider* slider = questProg.get()) {
    slider->minValue(0);
    slider->maxValue(1);
    slider->value(0);
  }
}

void HUDQuestComponenet::OnDestroy() {
  Hide();
  sliderTween.Kill();
}

// Falls back to era 1 while there is no stage or era record.
int HUDQuestComponenet::CurrentEra() const {
  ::StageData* stage = Kestovar::PlayerContext::Stage();
  return stage && stage->EraState ? stage->EraState->CurrentEraProperty.Value() : 1;
}

void HUDQuestComponenet::Init() {
  // Dropping the earlier subscriptions first lets Init be called repeatedly without handling each
  // change twice.
  disposables.Clear();
  IUserDataMode* mode = Kestovar::PlayerContext::Mode();
  // Assigned before subscribing, since OnChangeQuest takes the quest's value from it.
  questData = mode ? mode->QuestData() : nullptr;
  ::StageData* stage = Kestovar::PlayerContext::Stage();
  if (!questData || !stage || !stage->EraState) {
    KvLog::LogError("HUDQuestComponenet: the player has no quest or era record");
    return;
  }
  engine::Ref<HUDQuestComponenet> self(this);
  disposables.Add(questData->CurQuestOrderProperty.Subscribe([self](const int& order) {
    if (self) self->OnChangeQuest(order);
  }));
  disposables.Add(stage->EraState->CurrentEraProperty.Subscribe([self](const int& era) {
    if (self) self->OnChangeEra(era);
  }));
  // The widget stays hidden until the UnitUpgrade content is open, although its subscriptions are
  // already in place.
  ShowQuest(ProjectUtility::IsContentsOpen(ProjectUtility::ContentsOpenType::UnitUpgrade));
  if (Kestovar::UISystem* ui = Screens(*this)) ui->AddLocalizeRefresh(this);
}

void HUDQuestComponenet::Hide() {
  disposables.Clear();
  questDis.Clear();
  if (Kestovar::UISystem* ui = Screens(*this)) ui->RemoveLocalizeRefresh(this);
}

// The titles and the cover text are stored as finished strings, so a language change runs the
// whole quest change again for the same order. That also hides the widget's own arrow.
void HUDQuestComponenet::RefreshText() {
  if (!questData) return;
  OnChangeQuest(questData->CurQuestOrderProperty.Value());
  if (curQuest) SetEraLimit(CurrentEra() < curQuest->era_gourp());
}

void HUDQuestComponenet::ShowQuest(bool show) {
  engine::GameObject* go = questObj.get();
  // Without an assigned questObj the component's own object is switched.
  SetActive(go ? go : &gameObject(), show);
}

engine::GameObject* HUDQuestComponenet::GetQuestBtnObj() const {
  engine::ui::Button* button = questRewardBtn.get();
  return button ? &button->gameObject() : nullptr;
}

engine::Transform* HUDQuestComponenet::GetQuestBtnTrans() const {
  engine::ui::Button* button = questRewardBtn.get();
  return button ? &button->transform() : nullptr;
}

// Everything that belonged to the previous quest is switched off first. The completed look in
// particular has to be off, because ShowButton does nothing while it is active.
void HUDQuestComponenet::OnChangeQuest(int order) {
  SetActive(questFocusArrow.get(), false);
  SetActive(ObjectOf(questBtnActiveAnim), false);
  SetActive(ObjectOf(eraCompAnim), false);
  auto quests = Kestovar::PlayerContext::Table<Kestovar::Quest>();
  curQuest = quests ? quests->GetData(order) : nullptr;
  // Stays true when the table has no row for this order, so the era cover is shown in place of a
  // quest.
  bool limit = true;
  if (curQuest) {
    auto basics = Kestovar::PlayerContext::Table<Kestovar::QuestBasic>();
    curQuestBasic = basics ? basics->GetData(curQuest->quest_type()) : nullptr;
    prevValue = curQuestBasic && curQuestBasic->type() == kAccumulatedQuest
                    ? ProjectUtility::FindPrevQuestValue(order, curQuest->quest_type())
                    : engine::BigInteger(0);
    const std::string title = curQuestBasic ? SharedPopups::Text(curQuestBasic->title()) : std::string();
    Write(questTitleText, title);
    Write(questTitleTextCompleted, title);
    // The old quest's value must stop reporting before prevValue and curQuest are used for the new
    // one's progress.
    questDis.Clear();
    questValue = questData ? questData->GetProperty(order) : nullptr;
    if (questValue) {
      // Raises the player's stored value to the starting point, so that progress is not negative:
      // with a previous value of 100 and a stored 0, the record becomes 100 and counts as 0 done.
      // Doing it before subscribing keeps the correction from arriving as a progress change.
      if (questValue->Value() < prevValue) questValue->Value(prevValue);
      engine::Ref<HUDQuestComponenet> self(this);
      questDis.Add(questValue->Subscribe([self](const engine::BigInteger& value) {
        if (self) self->OnChangeQuestValue(value);
      }));
    }
    // A quest of era group 3 is covered while the player is in era 2 and uncovered from era 3 on.
    limit = CurrentEra() < curQuest->era_gourp();
  }
  SetEraLimit(limit);
}

void HUDQuestComponenet::OnChangeEra(int era) {
  // Without a quest the cover set by OnChangeQuest stays, whatever the era.
  if (curQuest) SetEraLimit(era < curQuest->era_gourp());
}

// The cover and the arrow's anchor are switched in opposition: one is on exactly when the other is
// off. The text is written before the cover appears.
void HUDQuestComponenet::SetEraLimit(bool limit) {
  if (limit) SetEraText();
  SetActive(ObjectOf(eraCompAnim), limit);
  if (engine::Transform* anchor = questArrowTrans.get()) anchor->gameObject().SetActive(!limit);
}

void HUDQuestComponenet::SetEraText() {
  auto eras = Kestovar::PlayerContext::Table<Kestovar::Era>();
  const int era = CurrentEra();
  auto current = eras ? eras->GetData(era) : nullptr;
  auto next = eras ? eras->GetData(era + 1) : nullptr;
  // The current era's name is used only if another era follows; in the last one a fixed text takes
  // its place.
  if (next) {
    const std::string name = current ? SharedPopups::Text(current->name()) : std::string();
    Write(eraCompText, SharedPopups::Format("str_quest_all_clear", name));
  } else {
    Write(eraCompText, SharedPopups::Text("str_quest_all_clear_2"));
  }
}

void HUDQuestComponenet::OnChangeQuestValue(const engine::BigInteger& value) {
  // A subscription from the previous quest can outlive a change to an order without a row, so a
  // value may arrive with no quest set.
  if (!curQuest) return;
  // With a previous value of 100, a goal of 150 and a value of 120, this gives 20 done of 50. The
  // division below yields 40 whole percent, hence a ratio of 0.4. Fractions are cut off, so 199 of
  // 200 gives 0.99 and the bar is not taken as complete early.
  const engine::BigInteger done = value - prevValue;
  const engine::BigInteger target = curQuest->quest_value() - prevValue;
  // A target of nothing reads as reached rather than dividing by it; the text still shows it.
  float ratio = 1.0f;
  if (target > engine::BigInteger(0))
    ratio = static_cast<float>((done * engine::BigInteger(100) / target).ToDouble()) / 100.0f;
  engine::ui::Slider* slider = questProg.get();
  // Read before SetProgress, which may change the slider at once.
  const float before = slider ? slider->value() : 0.0f;
  const int type = curQuest->quest_type();
  if (ProjectUtility::IsBigIntQuest(type))
    Write(questProgText, Kestovar::Utility::CalculateMoneyToString(done) + "/" +
                             Kestovar::Utility::CalculateMoneyToString(target));
  else
    Write(questProgText, engine::Format("{0}/{1}", done.ToString(), target.ToString()));
  SetProgress(slider, ratio, {});
  // The animation plays only when the bar still has to rise. If it already stands at 1 and the
  // ratio is 1, as after a language change, the look appears without it.
  if (ratio >= 1) ShowButton(questBtnActiveAnim.get(), ratio > before);
}

void HUDQuestComponenet::SetProgress(engine::ui::Slider* slider, float target,
                                     std::function<void()> complete) {
  // The earlier move is stopped for good: a paused tween would stay with the runner for ever, one
  // more at every progress change.
  sliderTween.Kill();
  if (target > 0) {
    if (slider) sliderTween = engine::tween::ValueTo(*slider, target, ProgressDuration);
    // The callback does not depend on the slider: it waits the same time even when there is none,
    // and runs at once without a game root.
    if (complete) {
      if (GameRoot* root = GameRoot::Instance())
        root->WaitTimeAndCallback(ProgressDuration, std::move(complete));
      else
        complete();
    }
    return;
  }
  if (slider) slider->value(0);
  if (complete) complete();
}

void HUDQuestComponenet::ShowButton(engine::anim::Animator* anim, bool play) {
  // Further progress on a reached quest must not restart the look, so an active object is left
  // alone.
  if (!anim || anim->gameObject().activeSelf()) return;
  anim->gameObject().SetActive(true);
  if (play) anim->Play("ScaleShow", -1, 0.0f);
}

void HUDQuestComponenet::OnClickQuestInfo() {
  if (!questValue || !curQuest) return;
  // Compares the full values, without taking prevValue off both sides; the outcome is the same as
  // done against target. The era is not looked at here.
  if (questValue->Value() >= curQuest->quest_value())
    CompleteQuest();
  else
    OnClickShortCut();
}

void HUDQuestComponenet::OnClickQuestDetail() {
  Kestovar::UISystem* ui = Screens(*this);
  auto* mode = Kestovar::PlayerContext::Mode();
  auto record = mode ? mode->QuestData() : nullptr;
  if (!ui || !record) return;
  // The order is copied into the callback, so the popup shows the quest that was current at the
  // tap even if it opens later.
  const int order = record->CurQuestOrder;
  ui->OpenUI<PopupquestDetail>([order](PopupquestDetail& popup) { popup.Set(order); });
}

// Only asks for the claim. The widget changes nothing itself; a new quest order reaches it through
// the subscription made in Init.
void HUDQuestComponenet::CompleteQuest() {
  GameRoot* root = GameRoot::Instance();
  if (root && curQuest) root->QuestSystem().ClaimQuest(curQuest->quest_order());
}

void HUDQuestComponenet::OnClickShortCut() {
  Kestovar::UISystem* ui = Screens(*this);
  // Popups are closed even when there turns out to be no quest or no bottom bar to lead on from.
  if (ui) ui->ClosePopupAll();
  if (!curQuest || !ui) return;
  HUDBottom* bottom = ui->GetUI<HUDBottom>();
  if (!bottom) return;
  Kestovar::QuestShortcut::Go<PopupShop>(*this, *bottom, curQuest->quest_type(),
                                         Kestovar::QuestShortcut::StageTabs::Refresh);
}

// A null target leaves an empty list, which puts away the arrows already loaded.
void HUDQuestComponenet::ShowQuestFocusArrow(engine::Transform* target, float addY, bool move) {
  ShowQuestFocusArrow(std::vector<engine::Transform*>{target}, addY, move);
}

void HUDQuestComponenet::ShowQuestFocusArrow(const std::vector<engine::Transform*>& targets, float addY,
                                             bool move) {
  // Arrows destroyed with the screen they pointed into are gone from the list.
  std::erase_if(shortcutArrows_, [](const engine::Ref<engine::GameObject>& a) { return !a; });
  const std::vector<engine::Transform*> list = NonNull(targets);
  // Arrows requested by earlier calls compare their number with this one when they arrive.
  const int run = ++shortcutRun_;
  // Carried through the loops: with three targets and one arrow, the first target reuses that
  // arrow and two more are loaded; with one target and three arrows, two are put away.
  size_t i = 0;
  for (; i < list.size() && i < shortcutArrows_.size(); ++i)
    SetShortcutArrow(*shortcutArrows_[i], list[i], addY, move);
  // The arrows not needed this time go back, hidden, to wait for the next shortcut.
  for (size_t j = i; j < shortcutArrows_.size(); ++j)
    if (auto* arrow = shortcutArrows_[j]->GetComponent<InGameFocusArrow>()) arrow->OnClick();
  Kestovar::UISystem* ui = Screens(*this);
  if (!ui) return;
  engine::Ref<HUDQuestComponenet> self(this);
  for (; i < list.size(); ++i) {
    // The target's screen may be gone before the arrow has loaded, so a Ref is kept instead of the
    // bare pointer.
    engine::Ref<engine::Transform> target(list[i]);
    ui->LoadFloatingUI<InGameFocusArrow>(
        [self, target, addY, move, run](InGameFocusArrow& arrow) {
          if (!self) return;
          // Added even when it comes too late, so the next shortcut can reuse it. If two shortcuts
          // follow each other before the first arrow arrives, both arrows end up here and the
          // older one is hidden.
          self->shortcutArrows_.push_back(&arrow.gameObject());
          if (run == self->shortcutRun_ && target)
            self->SetShortcutArrow(arrow.gameObject(), target.get(), addY, move);
          else
            arrow.gameObject().SetActive(false);
        },
        false);
  }
}

void HUDQuestComponenet::SetShortcutArrow(engine::GameObject& go, engine::Transform* target, float addY,
                                          bool move) {
  InGameFocusArrow* arrow = go.GetComponent<InGameFocusArrow>();
  if (!arrow) return;
  if (move)
    arrow->InitMove(target, true, addY, true);
  else
    arrow->Init(target, true, addY, true);
}

void HUDQuestComponenet::ShowQuestArrow() {
  // While the first load is still running there is no arrow to show, and this call then does
  // nothing. The flag stays set, so a widget requests its arrow only once.
  if (questFocusArrow || arrowLoadStart) {
    SetActive(questFocusArrow.get(), true);
    return;
  }
  Kestovar::UISystem* ui = Screens(*this);
  if (!ui) return;
  arrowLoadStart = true;
  engine::Ref<HUDQuestComponenet> self(this);
  ui->LoadFloatingUI<InGameFocusArrow>(
      [self](InGameFocusArrow& arrow) {
        if (!self) return;
        arrow.Init(self->questArrowTrans.get(), true, 0, false);
        // The anchor lies below the panel, so the arrow is turned over to point up at it.
        arrow.FlipY(-1);
        self->questFocusArrow = &arrow.gameObject();
        arrow.gameObject().SetActive(true);
      },
      false);
}

// ---- The template piece

HUDQuestComponenet& HUDQuestComponenet::Build(engine::GameObject& parent) {
  // The two looks are created on the first call and shared by all widgets built afterwards.
  static const auto completeLook = SharedPopups::ScaleShowLook("Quest_Complete_Show", "Quest_Complete_Idle");
  static const auto coverLook = SharedPopups::ScaleShowLook("Quest_EraCover_Show", "Quest_EraCover_Idle");
  engine::GameObject& panel = SharedPopups::AddBox(parent, "HUDQuest", {0, 0}, {520, 120});
  auto& quest = panel.AddComponent<HUDQuestComponenet>();
  // ShowQuest thereby switches the whole panel, including the overlays and the arrow's anchor.
  quest.questObj = &panel;

  engine::ui::Button& area = SharedPopups::AddButton(panel, "QuestProgBtn", {-60, 0}, {400, 120});
  quest.questProgBtn = &area;
  quest.questTitleText = &SharedPopups::AddText(area.gameObject(), "Title", {0, 30}, {380, 44}, 28);
  engine::GameObject& bar = SharedPopups::AddBox(area.gameObject(), "Progress", {0, -28}, {360, 30});
  bar.AddComponent<engine::ui::Image>().color({0.1f, 0.1f, 0.1f, 1});
  engine::ui::Image& fill = SharedPopups::AddImage(bar, "Fill", {0, 0}, {0, 0}, {0.35f, 0.8f, 0.35f, 1});
  fill.raycastTarget = false;
  auto& slider = SharedPopups::AddSlider(fill);
  quest.questProg = &slider;
  quest.questProgText = &SharedPopups::AddText(bar, "ProgressText", {0, 0}, {360, 30}, 22);
  // A separate button beside the progress area; Bind gives both the same tap.
  quest.questRewardBtn = &SharedPopups::AddButton(panel, "RewardBtn", {200, 0}, {110, 110});
  engine::ui::Text* info = nullptr;
  quest.questInfoBtn = &SharedPopups::AddButton(panel, "QuestInfoBtn", {-300, 30}, {60, 60}, &info);
  if (info) info->text("?");

  // The looks lie over the buttons without catching taps: a tap under the era cover still
  // completes a reached quest.
  auto overlay = [&panel](const char* name, engine::Color color) -> engine::GameObject& {
    engine::GameObject& go = SharedPopups::AddBox(panel, name, {0, 0}, {520, 120});
    engine::ui::Image& image = go.AddComponent<engine::ui::Image>();
    image.color(color);
    image.raycastTarget = false;
    return go;
  };
  engine::GameObject& done = overlay("Completed", {1, 0.85f, 0.3f, 0.6f});
  auto& doneAnim = done.AddComponent<engine::anim::Animator>();
  doneAnim.controller = completeLook;
  // Runs on unscaled time, so the completed look still animates while game time is stopped.
  doneAnim.updateMode = engine::anim::Animator::UpdateMode::UnscaledTime;
  quest.questBtnActiveAnim = &doneAnim;
  engine::ui::Text& doneTitle = SharedPopups::AddText(done, "Title", {-60, 0}, {380, 44}, 30);
  doneTitle.raycastTarget = false;
  quest.questTitleTextCompleted = &doneTitle;
  // Must start switched off, since ShowButton takes an active object as already shown.
  done.SetActive(false);

  engine::GameObject& cover = overlay("EraCover", {0.15f, 0.15f, 0.2f, 0.92f});
  auto& coverAnim = cover.AddComponent<engine::anim::Animator>();
  coverAnim.controller = coverLook;
  quest.eraCompAnim = &coverAnim;
  engine::ui::Text& coverText = SharedPopups::AddText(cover, "Text", {0, 0}, {500, 100}, 24);
  coverText.raycastTarget = false;
  quest.eraCompText = &coverText;
  // Off until SetEraLimit decides about the cover.
  cover.SetActive(false);

  // The panel reaches 60 below its centre, so an anchor at -80 sits 20 under its lower edge.
  quest.questArrowTrans = &SharedPopups::AddBox(panel, "ArrowAnchor", {0, -80}, {0, 0}).transform();
  // Built on a live object the widget woke before its parts existed.
  if (quest.awake_) quest.Bind();
  return quest;
}
