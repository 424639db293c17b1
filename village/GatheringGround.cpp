#include "village/GatheringGround.h"

#include <algorithm>

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/effects/EffectSystem.h"
#include "core/effects/UnitDialogEffect.h"
#include "data/player/PlayerContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/system/Random.h"
#include "village/InGameBeggar.h"
#include "village/InGameHeroSlot.h"

namespace Kestovar {

namespace {

float X(const engine::Ref<engine::Transform>& t) {
  return t ? t->position().x : 0.0f;
}
float Y(const engine::Ref<engine::Transform>& t) {
  return t ? t->position().y : 0.0f;
}

// A listed walker stands on the ground while it is out of the pool and idling there. One that was
// ended by other means (a tutorial's kill, the pool's return-all) stays listed until the next reset,
// and the pool may have handed it out again for a walk of its own: neither is this ground's.
bool OnGround(const InGameBeggar* walker) {
  return walker && walker->gameObject().activeInHierarchy() &&
         walker->CurState() == InGameBeggar::State::Idle;
}

}  // namespace

void GatheringGround::Awake() {
  DIALOG_TIME = PlayerContext::Define("dialog_time");
}

engine::Vector4 GatheringGround::EnterGround(InGameBeggar* igb, int, bool remake) {
  if (!remake && igb) groundUnitList.emplace_back(igb);
  return {X(groundLeft), Y(groundTop), X(groundRight), Y(groundBottom)};
}

engine::Vector3 GatheringGround::GetRandomGroundPos() const {
  const float x = engine::Random::Range(X(groundLeft), X(groundRight));
  const float y = engine::Random::Range(Y(groundTop), Y(groundBottom));
  return {x, y, 0};
}

void GatheringGround::RemoveAllBeggar() {
  // The walkers end at the end of the frame; the list forgets them now.
  std::vector<engine::Ref<InGameBeggar>> walkers;
  walkers.swap(groundUnitList);
  for (const auto& ref : walkers)
    if (InGameBeggar* walker = ref.get(); OnGround(walker)) walker->SleepBeggar(false);
}

void GatheringGround::UpgradeUnit(int uid) {
  const int type = uid / 100;
  // A remake re-enters the ground without touching the list; still, walk a copy of the handles.
  const std::vector<engine::Ref<InGameBeggar>> walkers = groundUnitList;
  for (const auto& ref : walkers)
    if (InGameBeggar* walker = ref.get(); OnGround(walker) && walker->UnitIdx() / 100 == type)
      walker->RemakeIdleUnit(uid);
}

void GatheringGround::HeroAllRecovery() {
  for (const auto& ref : heroSlotList)
    if (InGameHeroSlot* slot = ref.get()) slot->RecoveryOnFire();
}

InGameBeggar* GatheringGround::FindGroundWalker(int idx) const {
  for (const auto& ref : groundUnitList)
    if (InGameBeggar* walker = ref.get(); OnGround(walker) && walker->UnitIdx() == idx) return walker;
  return nullptr;
}

void GatheringGround::RemoveWalker(InGameBeggar& walker) {
  walker.SleepBeggar(false);
  const engine::Ref<InGameBeggar> ref(&walker);
  auto it = std::find(groundUnitList.begin(), groundUnitList.end(), ref);
  if (it != groundUnitList.end()) groundUnitList.erase(it);
}

bool GatheringGround::EverySlotEmpty() const {
  const engine::rx::ReactiveCollection<int>* slots = HeroSlots();
  if (!slots) return true;
  for (const int hero : *slots)
    if (hero != -1) return false;
  return true;
}

bool GatheringGround::IsOwnBubble(const UnitDialogEffect& bubble) const {
  // A bubble goes back to its pool by itself when its time is up and may then serve anyone; only
  // one still counting down the line of this ground's conversation is taken down.
  return bubble.gameObject().activeInHierarchy() && bubble.autoRemove &&
         bubble.deltaTime < bubble.targetTime && bubble.textKey == dialogKey_;
}

void GatheringGround::CheckHeroSlotEmpty() {
  if (!EverySlotEmpty()) return;
  for (const auto& ref : dialogList)
    if (UnitDialogEffect* bubble = ref.get(); bubble && IsOwnBubble(*bubble)) bubble->OnForceCollect();
  dialogList.clear();
}

engine::Routine GatheringGround::HeroDialogTimer() {
  for (;;) {
    co_await engine::WaitForSeconds{1};
    // No interval means no conversations, rather than one every second.
    if (DIALOG_TIME <= 0 || EverySlotEmpty()) {
      dialogCoolTime = 0;
      continue;
    }
    dialogCoolTime += 1;
    if (dialogCoolTime < static_cast<float>(DIALOG_TIME)) continue;
    dialogCoolTime = 0;
    co_await ShowDialog();
  }
}

void GatheringGround::Speak(engine::Vector3 at, engine::Transform* follow, float seconds) {
  GameRoot* root = GameRoot::Instance();
  if (!root || !root->Find<EffectSystem>()) return;
  engine::Ref<GatheringGround> self(this);
  engine::Ref<engine::Transform> followed(follow);
  root->EffectSystem().MultiPlay<UnitDialogEffect>(
      at,
      [self, followed, seconds](UnitDialogEffect* bubble) {
        GatheringGround* ground = self.get();
        if (!bubble || !ground) return;
        bubble->SetText(ground->dialogKey_, seconds, followed.get());
        ground->dialogList.emplace_back(bubble);
      },
      follow);
}

engine::Routine GatheringGround::ShowDialog() {
  dialogList.clear();
  speakers_.clear();
  if (const engine::rx::ReactiveCollection<int>* slots = HeroSlots()) {
    const int count = std::min(slots->Count(), static_cast<int>(heroSlotList.size()));
    for (int i = 0; i < count; ++i)
      if ((*slots)[i] != -1 && heroSlotList[i]) speakers_.push_back(i);
  }
  if (speakers_.empty()) co_return;
  const int slot = speakers_[engine::Random::Range(0, static_cast<int>(speakers_.size()))];
  dialogKey_ = ProjectUtility::GetHeroDialogText((*HeroSlots())[slot]);
  Speak(heroSlotList[slot]->GetDialogPos(), nullptr, HeroDialogSeconds);

  co_await engine::WaitForSeconds{1};
  // The walkers still on the ground now; k distinct ones speak, each drawn anew until it is new.
  speakers_.clear();
  for (int i = 0; i < static_cast<int>(groundUnitList.size()); ++i)
    if (OnGround(groundUnitList[i].get())) speakers_.push_back(i);
  const int k = std::min(static_cast<int>(speakers_.size()), DialogWalkers);
  drawn_.clear();
  while (static_cast<int>(drawn_.size()) < k) {
    const int pick = engine::Random::Range(0, static_cast<int>(speakers_.size()));
    if (std::find(drawn_.begin(), drawn_.end(), pick) != drawn_.end()) continue;
    drawn_.push_back(pick);
    InGameBeggar* walker = groundUnitList[speakers_[pick]].get();
    engine::Transform* mark = walker->GetDialogTrans();
    Speak(mark ? mark->position() : walker->transform().position(), mark, WalkerDialogSeconds);
  }
  co_await engine::WaitForSeconds{2};
}

}  // namespace Kestovar
