/*
 * Turns the points of a dungeon run into pieces and full sets of pieces into exchange rewards,
 * counts the figures on two animated pages and settles the result once. Set works out the figures
 * and stores one action per page; events in the clips from Controller call pageAction1 and
 * pageAction2, which run them. OnClickAdGet doubles the pieces won and works the rest out again,
 * and OnClickGet settles whatever figures stand then, so Set must come before both. serial_ and
 * claimed_ turn away callbacks that belong to a replaced or settled result.
 */
#include "battle_screens/PopupDailyDungeonResult.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "core/GameRoot.h"
#include "core/Utility.h"
#include "data/player/DungeonData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/ItemData.h"
#include "data/player/PlayerContext.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/DailyDungeonReward.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/KvMaxProp.h"
#include "platform/PluginSystem.h"
#include "ui/UIBaseStateMachine.h"
#include "ui/UIScreenAnimator.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace {

constexpr const char* kExchangeState = "Exchange";

// Gives 0 both for an entry that holds nothing and for no entry at all; HasItem tells the two
// apart.
int HeldPieces(int itemId) {
  IUserDataMode* mode = Kestovar::PlayerContext::Mode();
  if (!mode) return 0;
  for (const auto& item : mode->ItemData())
    if (item && item->ItemID == itemId) return item->CountProperty.Value();
  return 0;
}

// True for an entry with a count of 0 as well: what matters is that the entry exists.
bool HasItem(int itemId) {
  IUserDataMode* mode = Kestovar::PlayerContext::Mode();
  if (!mode) return false;
  for (const auto& item : mode->ItemData())
    if (item && item->ItemID == itemId) return true;
  return false;
}

// 32-bit sums that stop at the largest count instead of wrapping.
int AddCapped(int a, int b) {
  // Widened before adding, since the sum of two ints may not fit in an int: 2147483000 + 1000
  // comes out as 2147483647.
  const int64_t s = static_cast<int64_t>(a) + b;
  return static_cast<int>(std::clamp<int64_t>(s, INT_MIN, INT_MAX));
}
// A divisor of 0 or less makes no sets, so a bad table row can't cause a division by zero.
int Quotient(int a, int b) {
  return b > 0 ? a / b : 0;
}
// Pairs with Quotient so that no piece is lost: 23 pieces at 10 a set give 2 sets and 3 left, and
// at 0 a set they give 0 sets and 23 left.
int Remainder(int a, int b) {
  return b > 0 ? a % b : a;
}

std::string Grouped(int64_t v) {
  return engine::Format("{0:N0}", v);
}

// A count from `from` to `to` written into `text` by `write`.
engine::tween::Tween Count(engine::ui::Text* text, int from, int to,
                           std::function<std::string(int64_t)> write, engine::Ref<engine::Object> owner) {
  engine::Ref<engine::ui::Text> target(text);
  // The getter and the setter share this value, so the tween reads back what it last wrote. It
  // lives on the heap because both lambdas outlast this call.
  auto value = std::make_shared<int64_t>(from);
  // Written at once, so that the text doesn't show an older figure until the tween's first step.
  if (text) text->text(write(from));
  // The easing slows the count towards its end. It runs on unscaled time like the popup's
  // animator, so the two stay in step when the game's time scale changes.
  return engine::tween::To<int64_t>([value] { return *value; },
                                    [value, target, write](int64_t v) {
                                      *value = v;
                                      // The text is held by Ref and tested at each step, because
                                      // the count may still be running when the text has gone.
                                      if (target) target->text(write(v));
                                    },
                                    static_cast<int64_t>(to), PopupDailyDungeonResult::kCountTime)
      .SetEase(engine::tween::Ease::OutQuad)
      .SetUnscaled()
      .SetTarget(owner);
}

// Keeps rows with idx 1 to 3 only. The callers use idx - 1 as a place in arrays of three, so any
// other idx would reach outside them. Without the table the list is empty and no kind is worked
// out.
std::vector<std::shared_ptr<Kestovar::DailyDungeonRewardData>> Rows() {
  std::vector<std::shared_ptr<Kestovar::DailyDungeonRewardData>> out;
  auto table = Kestovar::PlayerContext::Table<Kestovar::DailyDungeonReward>();
  if (!table) return out;
  for (const auto& row : table->DataList())
    if (row && row->idx() >= 1 && row->idx() <= 3) out.push_back(row);
  return out;
}

}  // namespace

// Gathers one kind's fields so that the same loop body serves all three. The number pointers lead
// to this popup's own members, so a write through won, left or rewards changes the popup itself.
// Text pointers may be null and are tested before use. An idx other than 1 or 2 falls to the boss,
// so callers must keep to 1 to 3. Take a fresh Kind at each use instead of storing one: its raw
// pointers don't outlive the popup.
PopupDailyDungeonResult::Kind PopupDailyDungeonResult::KindOf(int idx) {
  switch (idx) {
    case 1:
      return {normalPointText.get(),  getNormalPieceText.get(), needNormalPointText.get(),
              resultNormalText.get(), &exchangeNormalpiece,     &remindNormalpiece,
              &exchangeNormalreward};
    case 2:
      return {middlePointText.get(),  getMiddlePieceText.get(), needMiddlePointText.get(),
              resultMiddleText.get(), &exchangeMiddlepiece,     &remindMiddlepiece,
              &exchangeMiddlereward};
    default:
      return {bossPointText.get(), getBossPieceText.get(), needBossPointText.get(), resultBossText.get(),
              &exchangeBosspiece,  &remindBosspiece,       &exchangeBossreward};
  }
}

void PopupDailyDungeonResult::Awake() {
  UIBase::Awake();
  engine::Ref<PopupDailyDungeonResult> self(this);
  if (getBtn)
    getBtn->onClick.AddListener([self] {
      if (self) self->OnClickGet();
    });
  if (adGetBtn)
    adGetBtn->onClick.AddListener([self] {
      if (self) self->OnClickAdGet();
    });
}

void PopupDailyDungeonResult::Set(int clearTime, int getNormalPoint, int getMiddlePoint, int getBossPoint) {
  // Raised before anything else, so that page actions, count endings and advertisement answers
  // made for the last result find another number and return.
  ++serial_;
  claimed_ = false;
  // 1.
  if (adGetBtn) adGetBtn->gameObject().SetActive(true);
  if (pointRoot) pointRoot->SetActive(true);
  // 2.
  using Kestovar::SharedPopups;
  if (resultTimeText)
    resultTimeText->text(SharedPopups::Text("str_daily_dungeon_training_time") + " : " +
                         Kestovar::Utility::GetTimeStringFormattingShort(clearTime));
  // Ordered by idx, so kind idx has its points at idx - 1.
  const int points[3] = {getNormalPoint, getMiddlePoint, getBossPoint};
  for (int idx = 1; idx <= 3; ++idx)
    if (engine::ui::Text* text = KindOf(idx).point) text->text(std::to_string(points[idx - 1]));
  // 3. The last result's counts stop where they are; this one's are made anew.
  for (auto& t : page1Tweens_) t.Kill();
  for (auto& t : page2Tweens_) t.Kill();
  page1Tweens_.clear();
  page2Tweens_.clear();
  // What page 1 needs of a row. The closures copy these, so the counts start from the pieces held
  // when Set ran.
  struct Step {
    int idx, held, after;
  };
  std::vector<Step> steps;
  // 4.
  for (const auto& row : Rows()) {
    const Kind kind = KindOf(row->idx());
    const int held = HeldPieces(row->reward_idx());
    // Only whole pieces count, and points short of the next one give nothing. With 25 points at 10
    // a piece, 9 pieces held and 5 to a set: 2 won, 11 after, 2 rewards and 1 left. These are
    // figures for show until OnClickGet; the player's data isn't changed here.
    const int won = Quotient(points[row->idx() - 1], row->need_point());
    const int after = AddCapped(held, won);
    const int need = row->exchange_need_piece();
    *kind.won = won;
    *kind.rewards = Quotient(after, need);
    *kind.left = Remainder(after, need);
    // Kept in members because page 2 reads them later, and the advertisement's answer may replace
    // after_ in between.
    after_[static_cast<size_t>(row->idx() - 1)] = after;
    needPiece_[static_cast<size_t>(row->idx() - 1)] = need;
    if (kind.piece) kind.piece->text(std::to_string(held));
    // Shows the whole pile against one set, such as 11/5; page 2 brings it down to the remainder,
    // 1/5.
    if (kind.need) kind.need->text(engine::Format("{0}/{1}", after, need));
    if (kind.result) kind.result->text("0");
    steps.push_back({row->idx(), held, after});
  }
  engine::Ref<PopupDailyDungeonResult> self(this);
  // Copied into the closures below, which compare it with the member when they run.
  const int serial = serial_;
  // Page 1: the pieces count up; the middle bosses' count ends in the "Exchange" state, and the
  // points count down.
  page1Action = [self, serial, steps, points] {
    PopupDailyDungeonResult* popup = self.get();
    if (!popup || popup->serial_ != serial) return;
    for (const Step& s : steps) {
      const Kind kind = popup->KindOf(s.idx);
      engine::tween::Tween t = Count(kind.piece, s.held, s.after, Grouped, self);
      // One kind alone starts the exchange, as three endings would each restart the state. The
      // counts all last kCountTime, so the others finish at about the same moment. Page 2
      // therefore hangs on the table having a row with idx 2.
      if (s.idx == 2)
        t.OnComplete([self, serial] {
          PopupDailyDungeonResult* p = self.get();
          if (!p || p->serial_ != serial) return;
          // An animator whose controller lacks this state is left as it is.
          if (auto* animator = p->GetComponent<engine::anim::Animator>())
            if (animator->HasState(0, kExchangeState)) animator->Play(kExchangeState, 0, 0.0f);
        });
      popup->page1Tweens_.push_back(t);
    }
    // Goes over the kinds, not the table rows, so the points run down to 0 even for a kind without
    // a row.
    for (int idx = 1; idx <= 3; ++idx)
      popup->page1Tweens_.push_back(Count(popup->KindOf(idx).point, points[idx - 1], 0, Grouped, self));
  };
  // Page 2 reads the figures when it runs, so that a doubling before it is what it counts to.
  page2Action = [self, serial, steps] {
    PopupDailyDungeonResult* popup = self.get();
    if (!popup || popup->serial_ != serial) return;
    for (const Step& s : steps) {
      const Kind kind = popup->KindOf(s.idx);
      const size_t k = static_cast<size_t>(s.idx - 1);
      const int need = popup->needPiece_[k];
      // Both counts run together: with 11 pieces at 5 a set the left figure falls from 11/5 to 1/5
      // while the result climbs from 0 to 2.
      popup->page2Tweens_.push_back(Count(
          kind.need, popup->after_[k], *kind.left,
          [need](int64_t v) { return engine::Format("{0}/{1}", v, need); }, self));
      popup->page2Tweens_.push_back(Count(kind.result, 0, *kind.rewards, Grouped, self));
    }
  };
}

void PopupDailyDungeonResult::pageAction1() {
  if (page1Action) page1Action();
}

void PopupDailyDungeonResult::pageAction2() {
  // The points are done with once the exchange begins; Set shows their box again for the next
  // result.
  if (pointRoot) pointRoot->SetActive(false);
  if (page2Action) page2Action();
}

// The names must match the events that Controller puts into its clips; any other event is passed
// over.
void PopupDailyDungeonResult::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "pageAction1")
    pageAction1();
  else if (e.functionName == "pageAction2")
    pageAction2();
}

void PopupDailyDungeonResult::OnClickAdGet() {
  GameRoot* root = GameRoot::Instance();
  ::PluginSystem* plugins = root ? root->Find<::PluginSystem>() : nullptr;
  // Once the result is settled, doubling it would change figures that have already been used.
  if (!plugins || claimed_) return;
  engine::Ref<PopupDailyDungeonResult> self(this);
  const int serial = serial_;
  plugins->ADProp().ShowRewardAD(KvMaxProp::AdRewardType::DailyDungeonResult, [self, serial](bool ok) {
    PopupDailyDungeonResult* popup = self.get();
    // An answer that comes after this result was taken or replaced doubles nothing.
    if (!ok || !popup || popup->serial_ != serial || popup->claimed_) return;
    // The hidden button is the mark that this result was doubled. Two taps may ask for two
    // advertisements, but the second answer finds the button inactive and stops here.
    if (!popup->adGetBtn || !popup->adGetBtn->gameObject().activeSelf()) return;
    popup->adGetBtn->gameObject().SetActive(false);
    // The second page's counts would write the single figures over the doubled ones.
    for (auto& t : popup->page2Tweens_) t.Kill();
    // Page 1's counts are left running, because the end of the middle bosses' count still has to
    // start the exchange.
    popup->page2Tweens_.clear();
    for (const auto& row : Rows()) {
      const Kind kind = popup->KindOf(row->idx());
      *kind.won = AddCapped(*kind.won, *kind.won);
      // Only the pieces won are doubled, not those held. With 9 held, 2 won and 5 to a set, won
      // becomes 4, the pile 13, the rewards 2 and the remainder 3.
      const int after = AddCapped(HeldPieces(row->reward_idx()), *kind.won);
      const int need = row->exchange_need_piece();
      *kind.rewards = Quotient(after, need);
      *kind.left = Remainder(after, need);
      popup->after_[static_cast<size_t>(row->idx() - 1)] = after;
      // Writes the finished state, remainder and rewards, as no count may follow. If page 2 is
      // still to come, it counts from the new after_ to these same figures.
      if (kind.need) kind.need->text(engine::Format("{0}/{1}", *kind.left, need));
      if (kind.result) kind.result->text(std::to_string(*kind.rewards));
    }
  });
}

void PopupDailyDungeonResult::OnClickGet() {
  // One payout per result, however often the button is reached before the popup has gone.
  if (claimed_) return;
  // Set before Hide and the settlement, so a second tap or a late advertisement answer is turned
  // away from here on.
  claimed_ = true;
  Hide();
  UserDataSystem* user = Kestovar::PlayerContext::UserData();
  std::vector<int> types, idxs, amounts;
  for (const auto& row : Rows()) {
    const Kind kind = KindOf(row->idx());
    // The remainder in kind.left already contains the pieces held, so the old count is taken away
    // first; otherwise they would count twice. With 9 held and 1 left, 9 are removed here and 1
    // goes into the lists below.
    if (HasItem(row->reward_idx()) && user) {
      const int held = HeldPieces(row->reward_idx());
      if (held != 0)
        user->SetReward(row->reward_type(), row->reward_idx(), engine::BigInteger(-held), false, false);
    }
    // The three lists are read side by side, so every row must add to all of them: first the
    // pieces left, then the exchange reward. Amounts of 0 are added too.
    types.push_back(row->reward_type());
    idxs.push_back(row->reward_idx());
    amounts.push_back(*kind.left);
    types.push_back(row->exchange_reward_type());
    idxs.push_back(row->exchange_reward_idx());
    amounts.push_back(*kind.rewards);
  }
  if (GameRoot* root = GameRoot::Instance()) root->PlayMultiGoodsEffect(0, types, idxs, amounts);
  IUserDataMode* mode = Kestovar::PlayerContext::Mode();
  // The points have been turned into rewards, so they are cleared, or the same ones could be
  // exchanged again. This comes before RequestSave so that the request follows the whole change.
  if (DungeonData* dungeon = mode ? mode->DungeonData().get() : nullptr) {
    dungeon->NormalMonsterPoint.Value(0);
    dungeon->MiddleMonsterPoint.Value(0);
    dungeon->BossMonsterPoint.Value(0);
    dungeon->Wave.Value(1);
  }
  Kestovar::PlayerContext::RequestSave();
}

// Built on the first call and shared by every popup of this kind, so nothing that belongs to one
// result may go into it.
std::shared_ptr<const engine::anim::AnimatorController> PopupDailyDungeonResult::Controller() {
  // The standard show and hide, with the two pages between them: page 1 starts as the show ends; the
  // "Exchange" state, which the popup plays when the middle bosses' pieces have counted up, turns to
  // page 2 half a second in.
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        using Clip = engine::AnimationClip;
        auto init =
            std::make_shared<Clip>(Clip{"UI_Init", Kestovar::UIScreenAnimator::kInitLength, false, {}});
        auto hide =
            std::make_shared<Clip>(Clip{"UI_Hide", Kestovar::UIScreenAnimator::kHideLength, false, {}});
        // An event's time must lie within its clip's length, here 0.05 of 0.2 seconds and below
        // 0.5 of 0.6, or the page's action would not be called.
        auto page1 = std::make_shared<Clip>(Clip{"DungeonResult_Page1", 0.2f, false, {}});
        page1->events.emplace_back(0.05f, "pageAction1");
        auto exchange = std::make_shared<Clip>(Clip{"DungeonResult_Exchange", 0.6f, false, {}});
        exchange->events.emplace_back(0.5f, "pageAction2");
        b.Clip(init).Clip(hide).Clip(page1).Clip(exchange);
        b.Trigger("Hide");
        b.State("Empty", "")
            .State("Init", "UI_Init")
            .State("Idle", "DungeonResult_Page1")
            .State(kExchangeState, "DungeonResult_Exchange")
            .State("Page2", "")
            .State("Hide", "UI_Hide");
        // Empty has no clip, so nothing moves until the show state plays, which RegisterAssets
        // names as "Init".
        b.Default("Empty");
        // Idle has no transition of its own to the exchange: it waits until the count's end in Set
        // plays that state.
        b.Transition("Init", "Idle", 1.0f);
        b.Transition(kExchangeState, "Page2", 1.0f);
        b.Transition("Hide", "Empty", 1.0f);
      });
  return controller;
}

void PopupDailyDungeonResult::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupDailyDungeonResult",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupDailyDungeonResult>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {960, 1300};
        options.closeButton = false;
        options.dimCloses = false;
        // Switched off because the popup gets its own Animator below, with the page states in it.
        options.animated = false;
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        // The standard look with the two pages in it.
        auto& animator = root.AddComponent<engine::anim::Animator>();
        animator.controller = Controller();
        animator.updateMode = engine::anim::Animator::UpdateMode::UnscaledTime;
        // One behaviour object serves every popup built from this template.
        static const std::shared_ptr<Kestovar::UIBaseStateMachine> behaviour =
            std::make_shared<Kestovar::UIBaseStateMachine>();
        animator.AddBehaviour(behaviour);
        popup.activeAnimator = &animator;
        popup.uiShowStateName = "Init";

        engine::GameObject& content = *parts.content;
        popup.resultTimeText = &SharedPopups::AddText(content, "ResultTime", {0, 560}, {800, 50}, 32);
        // Page 1: the points of each kind.
        engine::GameObject& points = SharedPopups::AddBox(content, "PointRoot", {0, 380}, {880, 200});
        popup.pointRoot = &points;
        const char* kinds[] = {"Normal", "Middle", "Boss"};
        // Pointers to the members let one loop fill the named fields. The order in these arrays
        // must match KindOf: normal, middle, boss.
        engine::Ref<engine::ui::Text>* pointTexts[] = {&popup.normalPointText, &popup.middlePointText,
                                                       &popup.bossPointText};
        engine::Ref<engine::ui::Text>* pieceTexts[] = {&popup.getNormalPieceText, &popup.getMiddlePieceText,
                                                       &popup.getBossPieceText};
        engine::Ref<engine::ui::Text>* needTexts[] = {&popup.needNormalPointText, &popup.needMiddlePointText,
                                                      &popup.needBossPointText};
        engine::Ref<engine::ui::Text>* resultTexts[] = {&popup.resultNormalText, &popup.resultMiddleText,
                                                        &popup.resultBossText};
        for (int i = 0; i < 3; ++i) {
          const float x = -290.0f + 290.0f * i;
          const std::string kind = kinds[i];
          *pointTexts[i] = &SharedPopups::AddText(points, kind + "Point", {x, 0}, {260, 60}, 34);
          // The point texts hang under PointRoot, so pageAction2 hides them in one go, while this
          // column hangs under the content and stays for page 2.
          engine::GameObject& column = SharedPopups::AddBox(content, kind + "Kind", {x, -80}, {260, 560});
          SharedPopups::AddImage(column, "PieceIcon", {0, 200}, {96, 96});
          *pieceTexts[i] = &SharedPopups::AddText(column, "Piece", {0, 120}, {240, 50}, 30);
          *needTexts[i] = &SharedPopups::AddText(column, "Need", {0, 40}, {240, 50}, 30);
          SharedPopups::AddImage(column, "RewardIcon", {0, -60}, {96, 96});
          *resultTexts[i] = &SharedPopups::AddText(column, "Result", {0, -140}, {240, 50}, 30);
        }
        engine::ui::Text* label = nullptr;
        popup.adGetBtn = &SharedPopups::AddButton(content, "AdGetBtn", {-200, -520}, {300, 110}, &label);
        if (label) label->text(SharedPopups::Text("str_daily_dungeon_result_double"));
        popup.getBtn = &SharedPopups::AddButton(content, "GetBtn", {200, -520}, {300, 110}, &label);
        if (label) label->text(SharedPopups::Text("str_confirm"));
      },
      true);
}
