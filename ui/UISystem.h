#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "core/effects/IUIEffectHost.h"
#include "engine/core/TypeName.h"
#include "ui/UIAttributes.h"
#include "ui/UIBase.h"

namespace engine {
class Transform;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace Kestovar {

class ILocalizeRefresh;
class IScreenAction;
class IUIGameContext;

// The screen manager. Opens screens by class at the address the class declares, keeps one instance
// per class, parents it under its root, puts it on its sorting layer and order, and attaches the
// handlers that run when it hides. Keeps the open popups (back key, layering, HUD), the HUD parts
// that slide away, the components that re-read texts after a language change, and the containers
// of the world-space widgets.
class UISystem : public IUIEffectHost {
 public:
  static constexpr const char* STR_SORTINGLAYER_PAGE = "Page";
  static constexpr const char* STR_SORTINGLAYER_POPUP = "Popup";
  static constexpr const char* STR_SORTINGLAYER_TOP = "Top";
  static constexpr int START_PAGE_SORTING_NUMBER = 100;
  static constexpr int START_POPUP_SORTING_NUMBER = 10000;
  static constexpr int START_TOP_SORTING_NUMBER = 20000;
  // Uncached popups are destroyed this long (unscaled) after they have finished hiding.
  static constexpr float UNCACHED_DESTROY_DELAY = 3.0f;

  // The context answers the tutorial and village-camera questions of the screens; it may be null
  // (then no tutorial runs and there is no camera).
  explicit UISystem(IUIGameContext* context = nullptr);
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  IUIGameContext* context() const { return context_; }

  engine::Transform* UIRootT() const override;
  void UIRootT(engine::Transform* root);
  engine::Transform* HUDUIRootT() const;
  void HUDUIRootT(engine::Transform* root);
  engine::ui::Canvas* WorldCanvas() const override;
  void WorldCanvas(engine::ui::Canvas* canvas);
  void SetMainUI(engine::Transform* root) { UIRootT(root); }
  void SetHudUI(engine::Transform* root) { HUDUIRootT(root); }
  void SetWorldCanvas(engine::ui::Canvas* canvas) { WorldCanvas(canvas); }

  // Shown while a screen that was inactive is being brought in.
  engine::Ref<engine::GameObject> LockScreen;
  // False makes every popup uncached.
  bool cacheMode = true;
  // Whether the back key may close the top popup.
  bool backButtonEnable = true;

  // Opens T (loading it first when it is not cached). OnLoad receives the screen after its set-up;
  // OnClose runs when it starts to hide. Opens asked while T is loading are queued and served,
  // in order, by the set-up that follows the load.
  template <class T>
  void OpenUI(std::function<void(T&)> OnLoad = {}, std::function<void()> OnClose = {}, bool caching = true,
              std::int32_t targetEventStage = -1) {
    std::function<void(UIBase&)> onLoad;
    if (OnLoad)
      onLoad = [OnLoad = std::move(OnLoad)](UIBase& screen) {
        if (auto* t = dynamic_cast<T*>(&screen)) OnLoad(*t);
      };
    OpenUI(ScreenClass::Of<T>(), std::move(onLoad), std::move(OnClose), caching, targetEventStage);
  }

  // The cached T, or null when T is not loaded. For a T not loaded yet, the waiter becomes the
  // single pending waiter and runs once, before OnLoad, at T's next set-up.
  template <class T>
  T* GetUI(std::function<void(UIBase&)> onLoadWait = {}) {
    return dynamic_cast<T*>(GetUI(std::type_index(typeid(T)), std::move(onLoadWait)));
  }
  template <class T>
  void CloseUI() {
    if (T* screen = GetUI<T>()) screen->Hide();
  }

  void ClosePopupAll();
  void ClosePopupBackBtn();
  UIBase* GetOpenPopupLastUI() const;
  int GetOpenPopupCount() const;
  void RemoveOpenPopupList(UIBase* popup);
  void calculatePopupSortingOrder();
  void calculateHUDAction();

  void ScreenAction(bool value, UIBase::HUDType type);
  void ScreenTopOn(bool value, UIBase::HUDType type);
  bool IsScreenAction(UIBase::HUDType type) const;
  bool IsScreenTopOn(UIBase::HUDType type) const;

  void AddLocalizeRefresh(ILocalizeRefresh* refresher) override;
  void RemoveLocalizeRefresh(ILocalizeRefresh* refresher) override;
  // The registered refreshers in order (components already destroyed are left out).
  std::vector<ILocalizeRefresh*> RefreshComponentList() const;

  // Loads T into the cache without showing it.
  template <class T>
  void PreLoadUI() {
    PreLoadUI(ScreenClass::Of<T>());
  }
  // The objects of the cached screens that are active.
  std::vector<engine::GameObject*> GetOpendedUI() const;

  // Lifts A above B (A takes B's layer and B's order + 99) until RecoveryUIOrder<A>.
  template <class A, class B>
  void FrontUIbyUI() {
    FrontUIbyUI(std::type_index(typeid(A)), std::type_index(typeid(B)));
  }
  template <class T>
  void RecoveryUIOrder() {
    RecoveryUIOrder(std::type_index(typeid(T)));
  }

  void AllUIHide();
  void AllUIShow();
  void UnLoadUIAll();

  // World-space widgets, pooled per class in a container under the world canvas.
  template <class T>
  void LoadFloatingUI(std::function<void(T&)> onSuccess = {}, bool caching = true) {
    std::function<void(engine::GameObject&)> deliver;
    if (onSuccess)
      deliver = [onSuccess = std::move(onSuccess)](engine::GameObject& widget) {
        if (T* t = widget.GetComponent<T>()) onSuccess(*t);
      };
    LoadFloatingUI(WidgetClass::Of<T>(), std::move(deliver), caching);
  }
  void UpdateFloatingUIDepth();
  template <class T>
  engine::GameObject* GetFloatingUI() const {
    return GetFloatingUI(std::type_index(typeid(T)));
  }
  template <class T>
  void ClearFloatingUI() {
    ClearFloatingUI(std::type_index(typeid(T)));
  }
  template <class T>
  void SetFloatingUIActive(bool value) {
    SetFloatingUIActive(std::type_index(typeid(T)), value);
  }
  void SetFloatingUIActiveAll(bool value);
  template <class T>
  void FloatingUIFirstDepth() {
    MoveFloatingContainer(std::type_index(typeid(T)), true);
  }
  template <class T>
  void FloatingUILastDepth() {
    MoveFloatingContainer(std::type_index(typeid(T)), false);
  }

  // Read-only views of the manager's state.
  std::vector<UIBase*> openPopupList() const;
  std::vector<IScreenAction*> screenActionList() const;
  template <class T>
  bool IsCached() const {
    return IsCached(std::type_index(typeid(T)));
  }
  bool IsCached(std::type_index type) const;
  std::optional<std::type_index> LoadWaitUI() const;
  bool HasLoadWaiter() const;
  template <class T>
  engine::GameObject* FloatingContainer() const {
    return FloatingContainer(std::type_index(typeid(T)));
  }

 private:
  struct ScreenClass {
    std::type_index type;
    std::string shortName;
    const UIPathAttribute* path = nullptr;
    const UIEventPathAttribute* eventPath = nullptr;
    std::function<UIBase*(engine::GameObject&)> component;  // empty: not a screen class

    template <class T>
    static ScreenClass Of() {
      ScreenClass c{std::type_index(typeid(T)),
                    engine::ShortTypeName<T>(),
                    UIAttributes<T>::Path(),
                    UIAttributes<T>::EventPath(),
                    {}};
      if constexpr (std::is_base_of_v<UIBase, T>)
        c.component = [](engine::GameObject& g) -> UIBase* { return g.GetComponent<T>(); };
      return c;
    }
  };
  struct WidgetClass {
    std::type_index type;
    std::string fullName;
    const UIPathAttribute* path = nullptr;
    int depth = 0;

    template <class T>
    static WidgetClass Of() {
      return {std::type_index(typeid(T)), engine::FullTypeName<T>(), UIAttributes<T>::Path(),
              UIAttributes<T>::FloatingDepth()};
    }
  };
  struct Request;
  struct State;
  enum class Place { UIRoot, Hud, World };

  void OpenUI(const ScreenClass& cls, std::function<void(UIBase&)> onLoad, std::function<void()> onClose,
              bool caching, std::int32_t targetEventStage);
  void PreLoadUI(const ScreenClass& cls);
  void Load(const ScreenClass& cls, const std::string& address, Place place, std::vector<Request> requests,
            bool setUp);
  void OnScreenLoaded(std::type_index type, std::uint64_t generation, Place place,
                      engine::Ref<engine::GameObject> obj);
  void SetUp(const ScreenClass& cls, std::vector<Request> requests);
  void OnPopupHide(std::type_index type, const engine::Ref<UIBase>& popup, bool uncached);
  void DestroyLater(const engine::Ref<engine::GameObject>& obj);
  void PruneDestroyedPopups();
  engine::Transform* ParentFor(Place place) const;
  UIBase* GetUI(std::type_index type, std::function<void(UIBase&)> onLoadWait);
  void FrontUIbyUI(std::type_index front, std::type_index behind);
  void RecoveryUIOrder(std::type_index type);
  void LoadFloatingUI(const WidgetClass& cls, std::function<void(engine::GameObject&)> deliver, bool caching);
  void OnWidgetLoaded(const WidgetClass& cls, engine::Ref<engine::GameObject> widget,
                      const std::function<void(engine::GameObject&)>& deliver);
  engine::GameObject* GetFloatingUI(std::type_index type) const;
  void ClearFloatingUI(std::type_index type);
  void SetFloatingUIActive(std::type_index type, bool value);
  void MoveFloatingContainer(std::type_index type, bool first);
  engine::GameObject* FloatingContainer(std::type_index type) const;

  IUIGameContext* context_;
  std::unique_ptr<State> s_;
  // Shared with the handlers the manager attaches to screens, so that a handler outliving the
  // manager does nothing.
  std::shared_ptr<UISystem* const> self_;
};

}  // namespace Kestovar
