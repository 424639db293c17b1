#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace anim {
class Animator;
}
namespace ui {
class Button;
class Canvas;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

class UISystem;

// The kind of a screen; it decides the layer the screen manager puts it on.
enum class UIBaseType { Ingame = 0, Page = 1, Popup = 2, Top = 3 };

// Base of every page, popup and HUD part. Sits on the root object of its screen, next to the
// screen's canvas, and owns the screen's side of the show and hide protocol: close controls,
// one-shot hooks, the show/hide animator, sorting and the ordering of particles inside it.
class UIBase : public engine::Component {
 public:
  // Groups of HUD parts that slide away together.
  enum class HUDType { None = 0, All = 1, OnlyBottom = 2, OnlyTop = 3, OnlyQuest = 4, OnlyLeft = 5 };
  // A child canvas or particle system drawn at a fixed offset above the screen.
  struct SortingOrder {
    engine::Ref<engine::GameObject> target;
    int order = 0;
  };
  struct OriginSortingData {
    std::string sortingLayerName;
    int sortingOrder = 0;
  };
  // Where the screen is in its visible cycle.
  enum class ShowPhase { Hidden, Showing, Shown, Hiding };

  // Set in the screen's template.
  UIBaseType uiType = UIBaseType::Ingame;
  std::string uiShowStateName;
  engine::Ref<engine::anim::Animator> activeAnimator;
  engine::Ref<engine::ui::Button> closeBtn;
  engine::Ref<engine::ui::Button> closeDim;
  std::vector<SortingOrder> sortingObjects;
  bool batchParticleOrder = false;
  bool DontCloseInteraction = false;
  float touchLockTime = 0.5f;
  // One-shot hooks: each runs at most once and is cleared (see InvokeOnce).
  std::function<void()> OnUIHide;
  std::function<void()> OnUIHideAfter;
  std::function<void()> OnUIShowBefore;
  std::function<void()> OnUIShowAfter;
  bool manualAnimator = false;
  OriginSortingData originSortingData;
  bool saveOrder = false;
  int saveOrderStack = 0;

  virtual UIBaseType UIType() const { return uiType; }
  // Creation hook: the close controls hide the screen.
  void Awake() override;
  // Starts the show animation (or, without an animator, runs both show hooks at once).
  void OnEnable() override;
  void OnDisable() override;
  virtual void SaveOringSortingData();
  virtual bool RecoverySortingData();
  virtual void Show();
  virtual void OnShowBefore();
  virtual void OnShowAfter();
  virtual void CustomSortingOrder() {}
  virtual void OnHideBefore() {}
  virtual void OnHideAfter();
  virtual void Hide();

  void ShowImediately();
  void ReOderParticleInUIBase();
  // Calls back after `time` seconds of unscaled time, so screens keep working while the game's
  // time scale is 0. Cancelled when the screen's object is deactivated.
  void WaitCallback(float time, std::function<void()> callback);

  // The canvas on the screen's root object, or null.
  engine::ui::Canvas* canvas() const;
  ShowPhase showPhase() const { return phase_; }
  // The manager that loaded the screen, or null.
  UISystem* Manager() const;

  // Stops a running hide and plays the show again, so the show hooks run once more; the hide's
  // end then neither deactivates the screen nor runs the hide-after hook.
  void CancelHide();
  // True once after a cancelled hide has left its "Hide" state (the state behaviour asks).
  bool ConsumeCanceledHide();
  // The state behaviour's word that the "Hide" state has begun, also when the animator went there on
  // its own (a toast's timed hide): a reopening from now on calls the hide off.
  void HideStarted() { phase_ = ShowPhase::Hiding; }

  // A popup's opener's close action (the OnClose given to UISystem::OpenUI), taken out so that the
  // start of the hide no longer runs it: a popup that holds it back until its hide animation has
  // ended runs it itself. The start of the hide still takes the popup off the open-popup list. Empty
  // for other screens, and once taken until the popup is opened again.
  std::function<void()> TakeCloseAction();

  // Runs a one-shot hook. The hook is cleared before it runs, so a callback may set it anew.
  static void InvokeOnce(std::function<void()>& hook);
  // Adds a callback to a hook; what the hook held runs first.
  static void AddHook(std::function<void()>& hook, std::function<void()> callback);

 protected:
  void SetCloseControlsInteractable(bool value);
  // Unlocks one close control touchLockTime seconds from now.
  void UnlockLater(const engine::Ref<engine::ui::Button>& control);

 private:
  friend class UISystem;
  void SetActiveChildren(bool value);

  std::weak_ptr<UISystem* const> manager_;
  // The close action of the popup's latest opening; shared with that opening's hide handler.
  std::shared_ptr<std::function<void()>> closeAction_;
  ShowPhase phase_ = ShowPhase::Hidden;
  bool hideCanceled_ = false;
  bool sortingSaved_ = false;
};

}  // namespace Kestovar
