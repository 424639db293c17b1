#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/Vector3.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
class Routine;
class SpriteRenderer;
class Transform;
namespace anim {
class Animator;
}
namespace rx {
template <class T>
struct CollectionReplaceEvent;
}
}  // namespace engine
class HeroData;
class InGameHeroSlotAddUI;
class InGameHeroSlotUI;

// The spot on a gathering ground where one slotted hero stands: the hero's battle model idling on
// a plate that shows its grade, a floating bar with the time until it is healed, the heal effect
// while it recovers and a red dot when an idle hero could fill it. The village ground's next
// foothold to open works in add mode with the "+" button on it. A tap opens the hero picker on an
// empty foothold, the hero's detail on an occupied one, and in add mode opens the foothold or
// explains what it waits for.
class InGameHeroSlot : public engine::Component {
 public:
  static constexpr const char* kImpactSound = "effect_vorel_impact_1";
  static constexpr const char* kOpenSound = "effect_vorel_open";

  // Set in the scene.
  engine::Ref<engine::SpriteRenderer> bottomRender;
  engine::Ref<engine::Transform> heroTrans;
  engine::Ref<engine::Transform> uiTrans;
  engine::Ref<engine::GameObject> openSlotObj;
  engine::Ref<engine::GameObject> nextSlotObj;
  engine::Ref<engine::GameObject> openParticle;
  engine::Ref<engine::GameObject> redDotObj;
  engine::Ref<engine::GameObject> effectObj;
  engine::Ref<engine::Transform> dialogTrans;
  engine::Ref<engine::anim::Animator> healAnim;
  bool bSubjugation = false;

  // Run-time state.
  engine::rx::CompositeDisposable disposables;
  engine::rx::CompositeDisposable recoveryDis;
  engine::Ref<InGameHeroSlotUI> slotUI;
  engine::Ref<engine::anim::Animator> heroAnim;
  // The hero shown, -1 for none; 0 at first, so that the first SetHero(-1) lays the empty look out.
  int heroIdx = 0;
  int slotIdx = 0;
  engine::Ref<engine::GameObject> heroObject;
  engine::tween::Sequence clickSeq;
  engine::Ref<InGameHeroSlotAddUI> addSlotUI;
  engine::RoutineHandle heroAniChecker;
  bool haveIdleHero = false;

  bool AddMode() const { return addMode_; }

  // Binds the foothold to slot slotIdx of the village army or, with subjugation, of the subjugation
  // army, and shows its hero.
  void Init(int slotIdx, bool subjugation);
  // Shows hero hid (-1: none).
  void SetHero(int hid);
  void OnHeroSlotReplace(const engine::rx::CollectionReplaceEvent<int>& e);
  // In add mode the "+" button's tap comes here; out of it the foothold forgets the button.
  void SetAddMode(bool on, InGameHeroSlotAddUI* ui);
  void PlayOpenEffect();
  engine::Vector3 GetUITrans() const;
  engine::Vector3 GetDialogPos() const;
  void OnClickSlot();
  void ClickAniTween();
  void RedDotCheck(bool haveIdleHero);
  void OnChangeTuto(bool active);
  // The bonfire heal: the bar fills within a second and the recovery ends at the next hero tick.
  void RecoveryOnFire();
  void RecoveryCheck();
  void OnChangeRecovery(bool recovering);
  void SetBottomSprite(int hid);
  // Opens the next village foothold when its stage is cleared; true when one opened.
  bool OpenHeroSlot();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The record of the hero shown; none without one.
  HeroData* ShownHero() const;
  // The bar from the hero's record: its share of hit points and the seconds until it is whole.
  void SetBar(const HeroData& hero);
  void OnSlotUILoaded(InGameHeroSlotUI& ui);
  void OnModelLoaded(engine::GameObject* model, std::uint32_t request);
  void ReleaseHero();
  // Whether any tutorial runs now.
  static bool AnyTutorial();
  engine::Routine IdleAnimation();

  bool addMode_ = false;
  bool slotUILoading_ = false;
  // Bumped by every change of the hero shown: a model asked for an earlier hero is let go.
  std::uint32_t modelRequest_ = 0;
  // Follows the recovery flag of the hero shown, and only that hero's.
  engine::rx::CompositeDisposable heroDis_;
  engine::tween::Tween heal_;
};
