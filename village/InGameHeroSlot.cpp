/*
 * Keeps one foothold in step with its army's slot list and with the recovery of the hero standing
 * there. Init subscribes to slot replacements and passes the current hero to SetHero, through
 * which every later change of hero goes as well. The hero's model and the floating bar load on
 * their own, in either order, so each arrival reads heroIdx and the hero's record again instead of
 * relying on what held when it was asked for. Callbacks capture an engine::Ref and test it,
 * because they can run after the foothold has gone.
 */
#include "village/InGameHeroSlot.h"

#include <string>

#include "battle/PlayerUnit.h"
#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/SoundPlayer.h"
#include "core/Utility.h"
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/TimeSystem.h"
#include "data/tables/Era.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroFoothold.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/Timer.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "heroes_shop/PopupHeroChoice.h"
#include "heroes_shop/PopupHeroList.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupToastmessage.h"
#include "ui/popups/SharedPopups.h"
#include "village/BuildingLooks.h"
#include "village/InGameHeroSlotAddUI.h"
#include "village/InGameHeroSlotUI.h"

using Kestovar::PlayerContext;

namespace {

// The two open_type values of a HeroFoothold row that can open a foothold here. With 2, open_value
// is a stage that must be cleared; with 3, it is the lowest era that will do.
constexpr int kOpenByStage = 2;
constexpr int kOpenByEra = 3;

void PlaySound(const char* key) {
  if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound(key);
}

// Tries to hand the instance back to the asset system first and destroys it only when that is
// refused. Null is accepted, so callers need not test.
void ReleaseObject(engine::GameObject* go) {
  if (go && !engine::Assets::ReleaseInstance(go)) engine::Destroy(go);
}

// Gives a borrowed pointer, null while no user data mode is set; look it up again for each use
// instead of keeping it.
SubjugationData* Subjugation() {
  IUserDataMode* mode = PlayerContext::Mode();
  return mode ? mode->Subjugation().get() : nullptr;
}

// Rows are keyed by foothold number, so with 3 active footholds this asks for row 4. Callers take
// null as nothing to open.
std::shared_ptr<Kestovar::HeroFootholdData> NextFoothold(const StageData& stage) {
  auto table = PlayerContext::Table<Kestovar::HeroFoothold>();
  return table ? table->GetData(stage.activeHeroSlot.Value() + 1) : nullptr;
}

void Toast(const std::string& text) {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  root->UISystem().OpenUI<Kestovar::PopupToastmessage>(
      [text](Kestovar::PopupToastmessage& toast) { toast.ShowToast(text); });
}

}  // namespace

bool InGameHeroSlot::AnyTutorial() {
  GameRoot* root = GameRoot::Instance();
  return root && root->TutorialSystem().IsActive("");
}

void InGameHeroSlot::Awake() {
  clickSeq = Kestovar::BuildingLooks::HallBounce(transform());
  Kestovar::Utility::SetActiveCheck(effectObj.get(), false);
  // Only until Init, which clears the group; the ground asks about the red dot every second.
  if (GameRoot* root = GameRoot::Instance()) {
    engine::Ref<InGameHeroSlot> self(this);
    disposables.Add(root->TutorialSystem().IsActiveTutoProperty.Subscribe([self](const bool& active) {
      if (InGameHeroSlot* slot = self.get()) slot->OnChangeTuto(active);
    }));
  }
}

// The heal tween's completion works on a hero index and does not ask whether this foothold still
// exists, so the tween has to be stopped here along with the subscriptions.
void InGameHeroSlot::OnDestroy() {
  disposables.Clear();
  recoveryDis.Clear();
  heroDis_.Clear();
  heal_.Kill();
}

void InGameHeroSlot::Init(int slot, bool subjugation) {
  slotIdx = slot;
  // Drops the subscription of an earlier Init too; otherwise one replacement would be handled
  // twice after a second set-up, or events of the other army would still arrive.
  disposables.Clear();
  engine::Ref<InGameHeroSlot> self(this);
  auto onReplace = [self](const engine::rx::CollectionReplaceEvent<int>& e) {
    if (InGameHeroSlot* foothold = self.get()) foothold->OnHeroSlotReplace(e);
  };
  // Stays -1 when the army's data is not there, which lays out the empty foothold.
  int hero = -1;
  if (subjugation) {
    if (SubjugationData* army = Subjugation()) {
      disposables.Add(army->HeroSlot.Replaced().Subscribe(onReplace));
      hero = army->GetHeroSlot(slot);
    }
  } else if (StageData* stage = PlayerContext::Stage()) {
    disposables.Add(stage->HeroSlot.Replaced().Subscribe(onReplace));
    hero = stage->GetSlot(slot);
  }
  // Has to come before the bar is dealt with: OnSlotUILoaded reads heroIdx to decide whether the
  // bar is shown.
  SetHero(hero);
  // One bar per foothold: a second set-up reuses the bar it has, or the one on its way.
  if (InGameHeroSlotUI* ui = slotUI.get()) {
    OnSlotUILoaded(*ui);
    return;
  }
  GameRoot* root = GameRoot::Instance();
  if (slotUILoading_ || !root) return;
  // Set before the request, so that a callback running at once can clear it again. Until then
  // further Init calls do not ask for a second bar.
  slotUILoading_ = true;
  root->UISystem().LoadFloatingUI<InGameHeroSlotUI>(
      [self](InGameHeroSlotUI& ui) {
        InGameHeroSlot* foothold = self.get();
        if (!foothold) return;
        foothold->slotUILoading_ = false;
        foothold->OnSlotUILoaded(ui);
      },
      false);
}

// Serves both a fresh bar and one reused by Init. For a recovering hero RecoveryCheck only starts
// the one-second timer, so the SetBar at the end supplies the first reading.
void InGameHeroSlot::OnSlotUILoaded(InGameHeroSlotUI& ui) {
  slotUI = &ui;
  ui.Init(uiTrans.get());
  ui.gameObject().SetActive(heroIdx != -1);
  RecoveryCheck();
  if (HeroData* hero = ShownHero()) {
    hero->CheckRecovery();
    SetBar(*hero);
  }
}

// Looks the record up afresh on each call, so no pointer outlives a data change. The record comes
// from the stage data for a subjugation foothold too. Null means an empty foothold, no stage data
// or no such hero.
HeroData* InGameHeroSlot::ShownHero() const {
  if (heroIdx == -1) return nullptr;
  StageData* stage = PlayerContext::Stage();
  return stage ? stage->GetHero(heroIdx).get() : nullptr;
}

void InGameHeroSlot::SetBar(const HeroData& hero) {
  InGameHeroSlotUI* ui = slotUI.get();
  if (!ui) return;
  // A hero with no maximum hit points counts as full, which also avoids dividing by zero.
  const float share = hero.stats.hp > 0 ? hero.CurHp / hero.stats.hp : 1.0f;
  // A recovery ending in 90 seconds gives 90. An end already past gives a negative number, which
  // the bar shows as its "max" text instead of a time.
  ui->SetSlider(share, (hero.recoveryTime - TimeSystem::GetCurTime()).TotalSeconds());
}

// Tears the old hero down completely before building the new one. The model arrives later through
// OnModelLoaded, so between the two the foothold has a plate and a bar but no figure.
void InGameHeroSlot::SetHero(int hid) {
  // 1.
  Kestovar::Utility::SetActiveCheck(effectObj.get(), hid != -1);
  // 2.
  if (hid == heroIdx) {
    // The same hero again keeps its model and subscriptions; only the bar and its timer are
    // brought up to date. A repeated Init with an unchanged slot ends here.
    RecoveryCheck();
    return;
  }
  // 3.
  heroAnim = nullptr;
  heroIdx = hid;
  // Makes a model still loading for the old hero stale. If hero 5 was asked for under request 3
  // and is replaced before it arrives, the counter is 4 by then and the late model is released
  // instead of standing beside the new one.
  ++modelRequest_;
  // The idle routine plays on the old model's animator, so it is stopped before that model is
  // released.
  heroAniChecker.Stop();
  ReleaseHero();
  // The recovery of the hero that left no longer drives this foothold.
  heroDis_.Clear();
  heal_.Kill();
  if (InGameHeroSlotUI* ui = slotUI.get()) ui->gameObject().SetActive(hid != -1);
  SetBottomSprite(hid);
  // 4.
  if (hid == -1) {
    if (engine::anim::Animator* heal = healAnim.get()) heal->gameObject().SetActive(false);
    recoveryDis.Clear();
    return;
  }
  // 5.
  Kestovar::Utility::SetActiveCheck(redDotObj.get(), false);
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  if (auto row = heroes ? heroes->GetData(hid) : nullptr) {
    auto op = engine::Assets::InstantiateAsync(row->prefab(), heroTrans.get());
    engine::Ref<InGameHeroSlot> self(this);
    const std::uint32_t request = modelRequest_;
    op.Completed([self, request](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
      // The finished instance needs an owner: the foothold takes it over, or, when the foothold is
      // gone, it is released right here so that it does not stay behind.
      engine::GameObject* model = done.Result().get();
      if (InGameHeroSlot* foothold = self.get())
        foothold->OnModelLoaded(model, request);
      else
        ReleaseObject(model);
    });
  }
  if (HeroData* hero = ShownHero()) {
    engine::Ref<InGameHeroSlot> self(this);
    heroDis_.Add(hero->IsRecoveryNow.Subscribe([self](const bool& recovering) {
      if (InGameHeroSlot* foothold = self.get()) foothold->OnChangeRecovery(recovering);
    }));
  }
}

void InGameHeroSlot::OnModelLoaded(engine::GameObject* model, std::uint32_t request) {
  // 6. A model of a hero who has left the foothold since is let go.
  if (request != modelRequest_) {
    ReleaseObject(model);
    return;
  }
  if (!model) return;
  // Kept so that ReleaseHero can give the model back when the hero changes.
  heroObject = model;
  if (auto* unit = model->GetComponent<PlayerUnit>()) {
    heroAnim = unit->GetAnim();
    if (engine::anim::Animator* anim = heroAnim.get()) anim->Play("Idle");
    // The figure is a battle unit; with its collider off it takes no part in collisions on the
    // ground.
    if (engine::CircleCollider2D* collider = unit->GetCollider()) collider->enabled(false);
  }
  if (HeroData* hero = ShownHero()) {
    hero->CheckRecovery();
    SetBar(*hero);
  }
  RecoveryCheck();
  // No idle routine starts on an inactive foothold or for a model without an animator.
  if (gameObject().activeInHierarchy() && heroAnim) heroAniChecker = StartCoroutine(IdleAnimation());
}

void InGameHeroSlot::ReleaseHero() {
  ReleaseObject(heroObject.get());
  heroObject = nullptr;
}

// Replays the "Hero" animation at random intervals: the first after 5 to 12 seconds, later ones 5
// to 7 seconds apart. The wider first range spreads out footholds that were filled together. The
// loop ends by itself once heroAnim is empty.
engine::Routine InGameHeroSlot::IdleAnimation() {
  float timer = 0;
  float threshold = engine::Random::Range(5.0f, 12.0f);
  while (heroAnim) {
    co_await engine::NextFrame{};
    timer += engine::Time::deltaTime();
    if (timer < threshold) continue;
    timer = 0;
    threshold = engine::Random::Range(5.0f, 7.0f);
    // Tested again because the animator may have gone during the frame just waited for.
    if (engine::anim::Animator* anim = heroAnim.get()) anim->Play("Hero", 0, 0);
  }
}

// Each foothold hears the replacements of its whole army, so those of other slots are dropped
// first. The sound marks a hero arriving, not one leaving, and Init stays silent because it calls
// SetHero directly.
void InGameHeroSlot::OnHeroSlotReplace(const engine::rx::CollectionReplaceEvent<int>& e) {
  if (e.index != slotIdx) return;
  SetHero(e.newValue);
  if (e.newValue != -1) PlaySound(kImpactSound);
}

void InGameHeroSlot::SetAddMode(bool on, InGameHeroSlotAddUI* ui) {
  addMode_ = on;
  if (on) {
    addSlotUI = ui;
    if (ui) {
      engine::Ref<InGameHeroSlot> self(this);
      ui->OnClickEvent = [self] {
        if (InGameHeroSlot* foothold = self.get()) foothold->OnClickSlot();
      };
    }
  } else {
    addSlotUI = nullptr;
  }
  // Exactly one of the two looks is on: the ordinary foothold outside add mode, the next one to
  // open within it.
  Kestovar::Utility::SetActiveCheck(openSlotObj.get(), !on);
  Kestovar::Utility::SetActiveCheck(nextSlotObj.get(), on);
}

void InGameHeroSlot::PlayOpenEffect() {
  // The particles play each time their object becomes active.
  if (engine::GameObject* particle = openParticle.get()) {
    // Switched off first, so that an object still active from an earlier opening plays again.
    particle->SetActive(false);
    particle->SetActive(true);
  }
}

// Without an anchor set in the scene the foothold's own position serves; GetDialogPos does the
// same.
engine::Vector3 InGameHeroSlot::GetUITrans() const {
  return uiTrans ? uiTrans->position() : transform().position();
}

engine::Vector3 InGameHeroSlot::GetDialogPos() const {
  return dialogTrans ? dialogTrans->position() : transform().position();
}

void InGameHeroSlot::OnClickSlot() {
  PlaySound("ui_vorel_basic_btn");
  GameRoot* root = GameRoot::Instance();
  StageData* stage = PlayerContext::Stage();
  if (!root || !stage) return;
  if (addMode_) {
    const int n = stage->activeHeroSlot.Value();
    if (n == 0) return;
    auto row = NextFoothold(*stage);
    if (!row) return;
    const int type = row->open_type();
    const int value = row->open_value();
    // Without era data the player counts as being in era 1.
    const int era = stage->EraState ? stage->EraState->CurrentEraProperty.Value() : 1;
    // A type 3 row with value 3 opens in era 3 or later, while in era 2 the tap ends in a toast
    // naming era 3.
    const bool open =
        (type == kOpenByStage && stage->IsClearStage(value, -1)) || (type == kOpenByEra && era >= value);
    if (open) {
      stage->AddHeroSlot();
      PlaySound(kOpenSound);
      return;
    }
    std::string text;
    if (type == kOpenByStage) {
      text = Kestovar::SharedPopups::Format("str_hero_foothold_open_notice", value);
    } else if (type == kOpenByEra) {
      auto eras = PlayerContext::Table<Kestovar::Era>();
      auto eraRow = eras ? eras->GetData(value) : nullptr;
      text = eraRow ? Kestovar::SharedPopups::Format("str_era_start_toast",
                                                     Kestovar::SharedPopups::Text(eraRow->name()))
                    : Kestovar::SharedPopups::Text("str_last_era_upgrade_toast");
    }
    Toast(text);
    return;
  }
  // The slot, and below it the hero, are copied so that the popup's set-up does not depend on the
  // foothold still standing or still holding the same hero.
  const int slot = slotIdx;
  if (heroIdx == -1) {
    // The picker's army comes from this field, not from the argument given to Init, so the two
    // have to agree.
    const bool subjugation = bSubjugation;
    root->UISystem().OpenUI<PopupHeroList>(
        [slot, subjugation](PopupHeroList& picker) { picker.Init(slot, true, subjugation); });
    return;
  }
  const int hero = heroIdx;
  root->UISystem().OpenUI<PopupHeroChoice>(
      [slot, hero](PopupHeroChoice& detail) { detail.Init(slot, hero); });
}

void InGameHeroSlot::ClickAniTween() {
  Kestovar::BuildingLooks::Bounce(&transform(), clickSeq);
}

// Remembers the answer even while a tutorial hides the dot; OnChangeTuto uses it to bring the dot
// back when the tutorial ends.
void InGameHeroSlot::RedDotCheck(bool idle) {
  haveIdleHero = idle;
  Kestovar::Utility::SetActiveCheck(redDotObj.get(), !AnyTutorial() && idle && heroIdx == -1);
}

void InGameHeroSlot::OnChangeTuto(bool active) {
  if (active)
    Kestovar::Utility::SetActiveCheck(redDotObj.get(), false);
  else
    RedDotCheck(haveIdleHero);
}

// Does nothing unless the hero is recovering and the bar has loaded. The one-second timer is
// stopped first, since it would pull the bar back to the record's values while the tween fills it.
void InGameHeroSlot::RecoveryOnFire() {
  HeroData* hero = ShownHero();
  if (!hero || !slotUI || !hero->IsRecoveryNow.Value()) return;
  recoveryDis.Clear();
  heal_.Kill();
  const float start = hero->stats.hp > 0 ? hero->CurHp / hero->stats.hp : 1.0f;
  const double seconds = (hero->recoveryTime - TimeSystem::GetCurTime()).TotalSeconds();
  engine::Ref<InGameHeroSlot> self(this);
  // Shared by the tween's getter and setter, which both outlive this call.
  auto p = std::make_shared<float>(0.0f);
  heal_ = engine::tween::To<float>([p] { return *p; },
                                   [self, p, start, seconds](float v) {
                                     *p = v;
                                     InGameHeroSlot* foothold = self.get();
                                     InGameHeroSlotUI* ui = foothold ? foothold->slotUI.get() : nullptr;
                                     // Starting at 0.4 with 60 seconds left, v = 0.6 brings the
                                     // fill to 1 and the time to 24 seconds; the time reaches 0 at
                                     // v = 1.
                                     if (ui) ui->SetSlider(start + v, seconds * (1.0 - v));
                                   },
                                   1.0f, 1.0f);
  // The completion finds the record by this index when it runs, so no HeroData pointer is held
  // during the tween.
  const int heroIndex = heroIdx;
  heal_.SetTarget(engine::Ref<engine::Object>(this));
  heal_.OnComplete([heroIndex] {
    // Whole now; the next hero tick sees the end passed and ends the recovery.
    StageData* stage = PlayerContext::Stage();
    if (auto healed = stage ? stage->GetHero(heroIndex) : nullptr) healed->SetRecovery(healed->stats.hp);
  });
}

// Picks how the bar is fed: by a timer while the hero recovers, by a single reading otherwise. A
// hero without a record has its bar hidden.
void InGameHeroSlot::RecoveryCheck() {
  // 1.
  if (heroIdx == -1) return;
  // 2.
  HeroData* hero = ShownHero();
  if (!hero) {
    if (InGameHeroSlotUI* ui = slotUI.get()) ui->gameObject().SetActive(false);
    return;
  }
  // 3. While recovering the bar follows the hero tick's progress every second.
  if (hero->IsRecoveryNow.Value()) {
    // Cleared first, so that repeated calls leave one timer and not several.
    recoveryDis.Clear();
    engine::Ref<InGameHeroSlot> self(this);
    recoveryDis.Add(engine::rx::Interval(1).Subscribe([self](const int64_t&) {
      InGameHeroSlot* foothold = self.get();
      if (!foothold || !foothold->slotUI) return;
      // Reads whichever hero stands here at the tick, so the timer never holds on to a record.
      if (HeroData* shown = foothold->ShownHero()) foothold->SetBar(*shown);
    }));
    return;
  }
  // 4.
  SetBar(*hero);
}

void InGameHeroSlot::OnChangeRecovery(bool recovering) {
  if (heroIdx == -1) return;
  engine::anim::Animator* heal = healAnim.get();
  if (recovering) {
    if (heal) {
      heal->gameObject().SetActive(true);
      heal->Play("Effect_Heal", 0, 0);
    }
    RecoveryCheck();
    return;
  }
  if (heal) heal->gameObject().SetActive(false);
  if (HeroData* hero = ShownHero()) {
    hero->CheckRecovery();
    SetBar(*hero);
  }
  // RecoveryCheck does not stop the timer for a healthy hero, so it is stopped here.
  recoveryDis.Clear();
  RecoveryCheck();
}

// Plate 1 stands for an empty foothold and for a hero without a table row; plates 2 to 4 follow
// the grade.
void InGameHeroSlot::SetBottomSprite(int hid) {
  engine::SpriteRenderer* plate = bottomRender.get();
  Kestovar::Config* config = Kestovar::Config::Instance();
  if (!plate || !config) return;
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = hid == -1 || !heroes ? nullptr : heroes->GetData(hid);
  if (!row) {
    plate->sprite = config->GetDynamicImg("Bottom_Hero_Stand_1");
    return;
  }
  using Grade = Kestovar::Config::HeroGrade;
  switch (static_cast<Grade>(row->grade())) {
    case Grade::Noraml:
      plate->sprite = config->GetDynamicImg("Bottom_Hero_Stand_2");
      break;
    case Grade::Rare:
      plate->sprite = config->GetDynamicImg("Bottom_Hero_Stand_3");
      break;
    case Grade::Unique:
      plate->sprite = config->GetDynamicImg("Bottom_Hero_Stand_4");
      break;
    default:
      // A common hero keeps whatever plate stands there.
      break;
  }
}

// Opens by stage only; a foothold that waits for an era is left to the player's tap in
// OnClickSlot. With no foothold active yet it refuses, as the tap does.
bool InGameHeroSlot::OpenHeroSlot() {
  StageData* stage = PlayerContext::Stage();
  if (!stage || stage->activeHeroSlot.Value() < 1) return false;
  auto row = NextFoothold(*stage);
  if (!row || row->open_type() != kOpenByStage || !stage->IsClearStage(row->open_value(), -1)) return false;
  // The count is compared instead of assuming that AddHeroSlot succeeded: going from 3 to 4
  // returns true, staying at 3 returns false.
  const int before = stage->activeHeroSlot.Value();
  stage->AddHeroSlot();
  return stage->activeHeroSlot.Value() > before;
}
