#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {
class GameObject;
class Transform;
namespace anim {
class Animator;
}
}  // namespace engine
namespace Kestovar {
class EraData;
}
class AnimationEventReceive;
class EraData;
class InGameFireUI;

// The bonfire of the village: it grows with the torches held toward the next era, carries the gauge
// with the era-up button and shows the decorations of the era. The era-up runs from here: the
// announcement, the payment, the village's era show and the bonfire's redraw once the emblem landed.
class InGameFire : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Transform> fireTrans;
  // The flame's scale for no torch, one torch, more torches and a full gauge.
  std::array<float, 4> fireSize{0.6f, 0.75f, 0.9f, 1.1f};
  engine::Ref<engine::Transform> uiTrans;
  engine::Ref<engine::anim::Animator> curAnim;
  engine::Ref<AnimationEventReceive> fireAnimEvent;
  // Element era - 1 shows in that era.
  std::vector<engine::Ref<engine::GameObject>> eraObjectArr;

  engine::Ref<InGameFireUI> progressUI;
  bool loadUI = false;
  engine::rx::CompositeDisposable disposables;
  std::shared_ptr<::EraData> eraData;
  std::shared_ptr<Kestovar::EraData> nextEra;
  bool isMaxEra = false;
  int eraItemMax = 0;
  bool isFullEraItem = false;
  bool isPlayEraAnimation = false;
  // Torches from a battle are on their way: era changes wait for the merge to redraw.
  bool IsPlayMergeAnimation = false;
  int LAST_ERA_ITEM_VALUE = 0;
  std::function<void()> fireAnimEndEvent;
  // Set by the era-up press and cleared when the emblem lands: the announcement may take a while to
  // arrive the first time, and a second press meanwhile must not pay again.
  bool eraUpPending = false;

  void Init();
  void OnClickFire();
  void OnClickEraUp();
  void PlayMergeAnimation(std::function<void()> endAction);
  bool RefreshEraItem();
  void OnChangeEraObj();
  void CallEraChange();
  void TutorialFireSet(bool full);
  void ShowHeroRecoveryToast();

  void OnChangeEra(int era);
  void ChangeDecoObj();
  void OnChangeFireSize();
  void OnMergeAnimationSize();
  void OnMergeAnimationEnd();

 protected:
  void OnDestroy() override;

 private:
  int Torches() const;
  int CurrentEra() const;
  void SetEraUpDim(bool show, bool smooth);
  void AfterEraPopupHidden();
};
