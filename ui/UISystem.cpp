/*
 * Loads screens by address, keeps one instance per class, tracks the open popups and pools
 * world-space widgets. An open runs through OpenUI, Load, OnScreenLoaded and SetUp, while a screen
 * already in the cache goes straight to SetUp. SetUp installs the handlers through which a later
 * hide comes back, for popups to OnPopupHide. Work that finishes later holds only a weak pointer
 * to the manager and checks it first, and the generation number of an entry tells a current load
 * from an outdated one.
 */
#include "ui/UISystem.h"

#include <algorithm>

#include "core/ILocalizeRefresh.h"
#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/routine/Delay.h"
#include "engine/system/Dictionary.h"
#include "engine/system/Format.h"
#include "engine/ui/Canvas.h"
#include "ui/IScreenAction.h"

namespace Kestovar {

namespace {

// Carries the manager's delayed work (the destruction of uncached popups) on a persistent object,
// since the screens themselves are inactive by then.
class UISystemRoutineHost : public engine::Component {};

// Instances the asset loader knows are given back to it; when it reports false, the object is
// destroyed directly.
void ReleaseOrDestroy(engine::GameObject* obj) {
  if (!obj) return;
  if (!engine::Assets::ReleaseInstance(obj)) engine::Destroy(obj);
}

// HUDType::All is compared like any other value, so a part answers to it only if its own list
// contains All.
bool ListsType(const IScreenAction& part, UIBase::HUDType type) {
  const auto& types = part.HudType();
  return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

// What one opener asked for. Several can be collected for the same class while it loads.
struct UISystem::Request {
  std::function<void(UIBase&)> onLoad;
  std::function<void()> onClose;
  bool caching = true;
};

struct UISystem::State {
  // Stands for a class from the start of its load. With loaded set and screen null, hadScreen
  // tells the two cases apart: true means the screen was destroyed later, false means the template
  // had no such component.
  struct CacheEntry {
    ScreenClass cls;
    engine::Ref<UIBase> screen;
    bool loaded = false;     // the load has completed (the screen may still be none)
    bool hadScreen = false;  // the load gave a screen
    // True for loads started by OpenUI, false for PreLoadUI, whose result stays hidden unless an
    // open was queued meanwhile.
    bool setUpOnLoad = false;
    // Starts with the request that began the load, followed by later ones in the order they came.
    std::vector<Request> queued;
    // Taken from nextGeneration, so a class loaded again after an unload has a different number
    // than before.
    std::uint64_t generation = 0;
  };
  struct FloatingEntry {
    engine::Ref<engine::GameObject> container;
    int depth = 0;
  };
  struct RefreshEntry {
    // A raw pointer. For a refresher that is not an engine object nothing notices its end, so
    // alive() stays true and its owner must call RemoveLocalizeRefresh before it dies.
    ILocalizeRefresh* refresher = nullptr;
    engine::Ref<engine::Object> object;  // set when the refresher is an engine object
    bool isObject = false;
    bool alive() const { return !isObject || static_cast<bool>(object); }
  };

  engine::Ref<engine::Transform> uiRoot, hudRoot;
  engine::Ref<engine::ui::Canvas> worldCanvas;
  engine::Dictionary<std::type_index, CacheEntry> cachedUIs;
  engine::Dictionary<std::type_index, FloatingEntry> cachedIngameUITrans;
  // In order of opening, the last being the topmost. The index sets the sorting order, and an
  // empty list lets the HUD come back.
  std::vector<engine::Ref<UIBase>> openPopupList;
  // Pages that implement IScreenAction, added by SetUp and taken off by their hide handler.
  std::vector<engine::Ref<UIBase>> screenActionList;
  std::vector<RefreshEntry> refreshList;
  // There is room for one waiter only; a later GetUI with a callback replaces the earlier one.
  std::optional<std::type_index> loadWaitUI;
  std::function<void(UIBase&)> onLoadWait;
  engine::Ref<engine::GameObject> host;
  std::uint64_t nextGeneration = 1;
};

namespace {
// Null when the pointer has expired, which is how late callbacks learn that the manager is gone.
UISystem* Lock(const std::weak_ptr<UISystem* const>& weak) {
  auto p = weak.lock();
  return p ? *p : nullptr;
}
}  // namespace

// self_ holds this object's address, so the manager has to stay where it was constructed.
UISystem::UISystem(IUIGameContext* context)
    : context_(context), s_(std::make_unique<State>()), self_(std::make_shared<UISystem* const>(this)) {}

// The host was marked to survive scene changes, so it has to be removed here explicitly.
UISystem::~UISystem() {
  if (s_->host) engine::Destroy(s_->host.get());
}

engine::Transform* UISystem::UIRootT() const {
  return s_->uiRoot.get();
}
void UISystem::UIRootT(engine::Transform* root) {
  s_->uiRoot = root;
}
engine::Transform* UISystem::HUDUIRootT() const {
  return s_->hudRoot.get();
}
void UISystem::HUDUIRootT(engine::Transform* root) {
  s_->hudRoot = root;
}
engine::ui::Canvas* UISystem::WorldCanvas() const {
  return s_->worldCanvas.get();
}
void UISystem::WorldCanvas(engine::ui::Canvas* canvas) {
  s_->worldCanvas = canvas;
}

// May return null, for example for World while no canvas is set. Load asks before creating the
// instance, and OnScreenLoaded asks again in case the roots changed.
engine::Transform* UISystem::ParentFor(Place place) const {
  switch (place) {
    case Place::Hud:
      return HUDUIRootT();
    case Place::World:
      return WorldCanvas() ? &WorldCanvas()->transform() : nullptr;
    case Place::UIRoot:
      break;
  }
  return UIRootT();
}

// ---- opening ----

void UISystem::OpenUI(const ScreenClass& cls, std::function<void(UIBase&)> onLoad,
                      std::function<void()> onClose, bool caching, std::int32_t targetEventStage) {
  Request request{std::move(onLoad), std::move(onClose), caching};
  auto it = s_->cachedUIs.find(cls.type);
  if (it != s_->cachedUIs.end()) {
    State::CacheEntry& entry = it.value();
    if (!entry.loaded) {
      // Still loading: served after the load, so that no opener's callback is lost.
      entry.queued.push_back(std::move(request));
      return;
    }
    if (entry.screen) {
      // Uses the class description stored with the entry, not the caller's.
      SetUp(entry.cls, {std::move(request)});
      return;
    }
    // A template without the class's component blocks the class until everything is unloaded.
    if (!entry.hadScreen) return;
    // The cached screen was destroyed behind the manager's back: load it anew.
    s_->cachedUIs.erase(it);
  }

  // Stage 10003 puts 10003 into the "{0}" of the event address, while 10000 itself still takes the
  // normal path. Event screens go under the main UI root whatever the flags of the class's path
  // say.
  if (targetEventStage > 10000 && cls.eventPath) {
    Load(cls, engine::Format(cls.eventPath->Path, targetEventStage), Place::UIRoot, {std::move(request)},
         true);
    return;
  }
  if (cls.path) {
    // Hud is tested first and wins if both flags are set.
    const Place place = cls.path->Hud ? Place::Hud : cls.path->World ? Place::World : Place::UIRoot;
    Load(cls, std::string(cls.path->Path), place, {std::move(request)}, true);
    return;
  }
  // Without an address nothing is loaded, and neither callback of the request is called.
  engine::Debug::LogError("UIBase::OpenUI don't find UIPathAttribute. plz attach them");
}

void UISystem::PreLoadUI(const ScreenClass& cls) {
  if (!cls.path) return;
  // An entry counts as soon as its load has begun, so a second preload during the first is refused
  // too.
  if (s_->cachedUIs.contains(cls.type)) {
    engine::Debug::LogError("UISystem::PreLoadUI " + cls.shortName + " is already cached");
    return;
  }
  const Place place = cls.path->Hud ? Place::Hud : cls.path->World ? Place::World : Place::UIRoot;
  // No request and no set-up: the screen is left inactive in the cache, and a later open finds it
  // there.
  Load(cls, std::string(cls.path->Path), place, {}, false);
}

void UISystem::Load(const ScreenClass& cls, const std::string& address, Place place,
                    std::vector<Request> requests, bool setUp) {
  State::CacheEntry entry{cls, {}, false, false, setUp, std::move(requests), s_->nextGeneration++};
  const std::uint64_t generation = entry.generation;
  // Stored before the load starts, so that even a load completing at once finds its entry.
  s_->cachedUIs.insert_or_assign(cls.type, std::move(entry));
  // Created under its root from the start: a template root made on its own would be placed as a
  // screen-sized root canvas and lose its own layout when it moves under the root.
  auto handle = engine::Assets::InstantiateAsync(address, ParentFor(place));
  std::weak_ptr<UISystem* const> weak = self_;
  // The callback takes the type and generation rather than an iterator or reference, because the
  // entry may be erased before the load ends.
  const std::type_index type = cls.type;
  handle.Completed([weak, type, generation, place](engine::AsyncHandle<engine::Ref<engine::GameObject>> h) {
    if (UISystem* ui = Lock(weak))
      ui->OnScreenLoaded(type, generation, place, h.Result());
    else
      ReleaseOrDestroy(h.Result().get());
  });
}

void UISystem::OnScreenLoaded(std::type_index type, std::uint64_t generation, Place place,
                              engine::Ref<engine::GameObject> obj) {
  auto it = s_->cachedUIs.find(type);
  // If load 5 is dropped by UnLoadUIAll and the class is opened again as load 6, the late result
  // of 5 meets generation 6 and is released.
  if (it == s_->cachedUIs.end() || it->second.generation != generation) {
    // Unloaded while it was loading: nobody wants this instance any more.
    ReleaseOrDestroy(obj.get());
    return;
  }
  State::CacheEntry& entry = it.value();
  // A copy, since the entry it comes from may be erased below or by callbacks that run during
  // SetUp.
  const ScreenClass cls = entry.cls;
  if (!obj) {
    // The loader has logged the failed address; a later open tries again.
    const bool wanted = entry.setUpOnLoad || !entry.queued.empty();
    // This destroys the entry and its queued requests, so whether anyone wanted the screen is
    // worked out beforehand.
    s_->cachedUIs.erase(it);
    if (wanted) engine::Debug::LogError("UIBase::OpenUI don't load uiBase type: " + cls.shortName);
    return;
  }
  // The roots may have been rebound while it loaded.
  if (obj->transform().parent() != ParentFor(place)) obj->transform().SetParent(ParentFor(place), false);
  UIBase* screen = cls.component ? cls.component(*obj) : nullptr;
  entry.screen = screen;
  entry.loaded = true;
  // Kept apart from the screen reference, which turns null when the screen is destroyed and could
  // then no longer tell why it is empty.
  entry.hadScreen = screen != nullptr;
  if (screen) screen->manager_ = self_;
  std::vector<Request> requests = std::move(entry.queued);
  entry.queued.clear();
  // Opens that arrived during a preload turn it into a real show.
  const bool setUp = entry.setUpOnLoad || !requests.empty();
  // Comes before SetUp, which reads activeSelf to tell a fresh show from the reopening of a
  // visible screen.
  obj->SetActive(false);
  if (setUp) SetUp(cls, std::move(requests));
}

// Shows the screen and installs its handlers for this opening. It is used both for a finished load
// and for a cached screen, which may be inactive, showing, shown or hiding.
void UISystem::SetUp(const ScreenClass& cls, std::vector<Request> requests) {
  auto it = s_->cachedUIs.find(cls.type);
  UIBase* screen = it != s_->cachedUIs.end() ? it->second.screen.get() : nullptr;
  if (!screen) {
    engine::Debug::LogError("UIBase::OpenUI don't load uiBase type: " + cls.shortName);
    return;
  }
  // Goes null if the screen is destroyed by something that runs during the steps below, so it is
  // checked again after each of them that may do so.
  engine::Ref<UIBase> ref(screen);
  std::weak_ptr<UISystem* const> weak = self_;

  // Opens queued during the load are served together: every OnLoad in order now, every OnClose in
  // order at the hide.
  const bool caching = requests.empty() ? true : requests.front().caching;
  std::vector<std::function<void(UIBase&)>> loads;
  std::vector<std::function<void()>> closes;
  for (Request& r : requests) {
    if (r.onLoad) loads.push_back(std::move(r.onLoad));
    if (r.onClose) closes.push_back(std::move(r.onClose));
  }
  // Stays empty when no request has a close callback, which the handlers below test for.
  std::function<void()> onClose;
  if (!closes.empty())
    onClose = [closes = std::move(closes)] {
      for (const auto& c : closes) c();
    };

  engine::GameObject& go = screen->gameObject();
  // Activity and phase are read before CancelHide, Show and SetActive, which may change them.
  const bool wasActive = go.activeSelf();
  const bool fullyShown = wasActive && screen->showPhase() == UIBase::ShowPhase::Shown;
  const bool hiding = wasActive && screen->showPhase() == UIBase::ShowPhase::Hiding;
  const UIBaseType kind = screen->UIType();

  // The lock goes on only when the screen was inactive, and the handler set next takes it off
  // again once the show begins.
  if (!wasActive && LockScreen) LockScreen->SetActive(true);
  screen->OnUIShowBefore = [lock = LockScreen] {
    if (lock) lock->SetActive(false);
  };
  // The back key goes off until this popup has shown. The re-enable is attached before the
  // activation, because a screen without an animator finishes its show inside it.
  if (kind == UIBaseType::Popup && !fullyShown) {
    backButtonEnable = false;
    UIBase::AddHook(screen->OnUIShowAfter, [weak] {
      if (UISystem* ui = Lock(weak)) ui->backButtonEnable = true;
    });
  }
  // Reopened while hiding: the hide is called off and the show plays again.
  if (hiding) screen->CancelHide();

  screen->Show();
  go.SetActive(true);
  // Activation runs code of the screen itself; if that destroyed it, there is nothing left to set
  // up.
  if (!ref) return;

  engine::ui::Canvas* canvas = screen->canvas();
  switch (kind) {
    case UIBaseType::Page: {
      // A page opened again while still listed is not added twice; otherwise each HUD call would
      // reach it twice.
      if (dynamic_cast<IScreenAction*>(screen) &&
          std::find(s_->screenActionList.begin(), s_->screenActionList.end(), ref) ==
              s_->screenActionList.end())
        s_->screenActionList.push_back(ref);
      if (canvas) {
        canvas->sortingLayerName(STR_SORTINGLAYER_PAGE);
        canvas->sortingOrder(START_PAGE_SORTING_NUMBER);
      }
      // Assigned rather than added, so each set-up replaces the handler of the one before. The
      // close callback runs even if the manager is gone, and it runs while the page is still in
      // the list.
      screen->OnUIHide = [weak, ref, onClose] {
        if (onClose) onClose();
        if (UISystem* ui = Lock(weak)) {
          auto& list = ui->s_->screenActionList;
          auto found = std::find(list.begin(), list.end(), ref);
          if (found != list.end()) list.erase(found);
        }
      };
      break;
    }
    case UIBaseType::Top:
      if (canvas) {
        canvas->sortingLayerName(STR_SORTINGLAYER_TOP);
        canvas->sortingOrder(START_TOP_SORTING_NUMBER);
      }
      screen->OnUIHide = onClose;
      break;
    case UIBaseType::Popup: {
      if (canvas) {
        canvas->overrideSorting(true);
        canvas->sortingLayerName(STR_SORTINGLAYER_POPUP);
      }
      PruneDestroyedPopups();
      // A popup already in the list keeps its place, so opening it again does not lift it above
      // popups opened after it.
      if (std::find(s_->openPopupList.begin(), s_->openPopupList.end(), ref) == s_->openPopupList.end())
        s_->openPopupList.push_back(ref);
      calculatePopupSortingOrder();
      screen->ReOderParticleInUIBase();
      // The first request's caching decides for all served together: queued opens with false and
      // then true give a popup that is destroyed after its hide. With cacheMode off, every popup
      // is.
      const bool uncached = !cacheMode || !caching;
      if (uncached)
        UIBase::AddHook(screen->OnUIHideAfter, [weak, obj = engine::Ref<engine::GameObject>(go)] {
          if (UISystem* ui = Lock(weak)) ui->DestroyLater(obj);
        });
      // Already shown: no show-after will come to switch the back key on again.
      if (fullyShown) backButtonEnable = true;
      const std::type_index type = cls.type;
      // The close action is kept apart from the hide handler, so that a popup may hold it back
      // while the handler still takes it off the list (UIBase::TakeCloseAction).
      auto close = std::make_shared<std::function<void()>>(onClose);
      screen->closeAction_ = close;
      // The popup leaves the list before the close action runs, so a callback that opens another
      // popup or counts the open ones no longer finds this one.
      screen->OnUIHide = [weak, ref, type, uncached, close] {
        if (UISystem* ui = Lock(weak)) ui->OnPopupHide(type, ref, uncached);
        UIBase::InvokeOnce(*close);
      };
      break;
    }
    case UIBaseType::Ingame:
      screen->OnUIHide = onClose;
      break;
  }

  // Comes after the default layers and orders above, which would otherwise overwrite what the
  // screen sets for itself.
  screen->CustomSortingOrder();

  if (s_->loadWaitUI && *s_->loadWaitUI == cls.type) {
    // The waiter is moved out and cleared before it is called, so a new waiter it registers
    // through GetUI is not wiped. loadWaitUI keeps its type, but with an empty callback the next
    // set-up calls nothing.
    std::function<void(UIBase&)> waiter = std::move(s_->onLoadWait);
    s_->onLoadWait = nullptr;
    if (waiter && ref) waiter(*screen);
  }
  // Runs last, on an active and sorted screen, and stops calling once a callback has destroyed it.
  for (const auto& load : loads)
    if (ref) load(*screen);
}

// Takes a hidden popup out of the bookkeeping: the cache if it is not to be kept, then the open
// list, the sorting orders of the rest, and the HUD.
void UISystem::OnPopupHide(std::type_index type, const engine::Ref<UIBase>& popup, bool uncached) {
  if (uncached) {
    auto it = s_->cachedUIs.find(type);
    // Compares the screen as well as the type, so an entry that already belongs to a newer
    // instance stays. With the entry gone, a reopen loads a fresh instance while the old one waits
    // for its destruction.
    if (it != s_->cachedUIs.end() && it->second.screen == popup) s_->cachedUIs.erase(it);
  }
  if (popup) {
    if (engine::ui::Canvas* canvas = popup->canvas()) canvas->sortingOrder(0);
    // Hidden before its show ended: its show-after will not come to switch the back key on.
    if (popup->showPhase() == UIBase::ShowPhase::Showing) backButtonEnable = true;
  }
  auto& list = s_->openPopupList;
  auto found = std::find(list.begin(), list.end(), popup);
  if (found != list.end()) list.erase(found);
  PruneDestroyedPopups();
  // The remaining popups close the gap: with three open, hiding the first moves the others from
  // offsets 100 and 200 to 0 and 100.
  calculatePopupSortingOrder();
  calculateHUDAction();
}

void UISystem::PruneDestroyedPopups() {
  // A popup destroyed while open would otherwise keep its place and hold the HUD back for good.
  auto& list = s_->openPopupList;
  list.erase(std::remove_if(list.begin(), list.end(), [](const engine::Ref<UIBase>& p) { return !p; }),
             list.end());
}

void UISystem::DestroyLater(const engine::Ref<engine::GameObject>& obj) {
  // Created on first need and then reused for every delayed destruction.
  if (!s_->host) {
    auto host = engine::GameObject::Create("UISystem");
    host->AddComponent<UISystemRoutineHost>();
    engine::DontDestroyOnLoad(*host);
    s_->host = host;
  }
  // The callback needs its own reference, because obj belongs to the caller and may be gone when
  // the delay ends.
  engine::Ref<engine::GameObject> target = obj;
  engine::Delay::AfterRealtime(*s_->host->GetComponent<UISystemRoutineHost>(), UNCACHED_DESTROY_DELAY,
                               [target] {
                                 if (target) ReleaseOrDestroy(target.get());
                               });
}

// ---- looking up and closing ----

UIBase* UISystem::GetUI(std::type_index type, std::function<void(UIBase&)> onLoadWait) {
  auto it = s_->cachedUIs.find(type);
  UIBase* screen = it != s_->cachedUIs.end() ? it->second.screen.get() : nullptr;
  // The callback is stored only when there is no screen yet; otherwise the caller gets the screen
  // as the return value and the callback is not used. No load is started here. A returned screen
  // may be inactive.
  if (!screen && onLoadWait) {
    s_->loadWaitUI = type;
    s_->onLoadWait = std::move(onLoadWait);
  }
  return screen;
}

void UISystem::ClosePopupAll() {
  // Collected first, because hiding changes the list being walked. Popups with
  // DontCloseInteraction stay open.
  std::vector<engine::Ref<UIBase>> closing;
  for (const auto& popup : s_->openPopupList)
    if (popup && !popup->DontCloseInteraction) closing.push_back(popup);
  for (const auto& popup : closing) {
    auto& list = s_->openPopupList;
    auto found = std::find(list.begin(), list.end(), popup);
    // Off the list before Hide, so the hide handler finds nothing to remove and only recalculates
    // the orders and the HUD.
    if (found != list.end()) list.erase(found);
    if (popup) popup->Hide();
  }
}

void UISystem::ClosePopupBackBtn() {
  if (!backButtonEnable || s_->openPopupList.empty()) return;
  engine::Ref<UIBase> last = s_->openPopupList.back();
  // If the topmost popup refuses to close, the key does nothing; popups beneath it are not tried.
  if (last && !last->DontCloseInteraction) last->Hide();
}

UIBase* UISystem::GetOpenPopupLastUI() const {
  // Can be null with a non-empty list, when the last popup was destroyed and has not been pruned
  // yet.
  return s_->openPopupList.empty() ? nullptr : s_->openPopupList.back().get();
}

int UISystem::GetOpenPopupCount() const {
  return static_cast<int>(s_->openPopupList.size());
}

// Only takes the popup off the list. Sorting orders and the HUD keep their state until the next
// recalculation.
void UISystem::RemoveOpenPopupList(UIBase* popup) {
  auto& list = s_->openPopupList;
  auto found = std::find(list.begin(), list.end(), engine::Ref<UIBase>(popup));
  if (found != list.end()) list.erase(found);
}

void UISystem::calculatePopupSortingOrder() {
  // The popup at index 2 gets the start number plus 200. The steps of 100 leave room for the +99
  // in FrontUIbyUI. A destroyed entry is skipped but still uses up its index.
  for (std::size_t i = 0; i < s_->openPopupList.size(); ++i) {
    UIBase* popup = s_->openPopupList[i].get();
    if (!popup) continue;
    if (engine::ui::Canvas* canvas = popup->canvas())
      canvas->sortingOrder(START_POPUP_SORTING_NUMBER + 100 * static_cast<int>(i));
  }
}

void UISystem::calculateHUDAction() {
  // While a popup is open the HUD is left as it is; only the last one to go brings it back.
  if (!s_->openPopupList.empty()) return;
  ScreenAction(true, UIBase::HUDType::All);
  ScreenTopOn(false, UIBase::HUDType::All);
}

// ---- HUD groups ----

void UISystem::ScreenAction(bool value, UIBase::HUDType type) {
  for (IScreenAction* part : screenActionList())
    if (ListsType(*part, type)) part->ScreenAction(value);
}

void UISystem::ScreenTopOn(bool value, UIBase::HUDType type) {
  for (IScreenAction* part : screenActionList())
    if (ListsType(*part, type)) part->ScreenTopOn(value);
}

bool UISystem::IsScreenAction(UIBase::HUDType type) const {
  // The first listed part of that type answers for the whole group; with none the answer is false.
  for (IScreenAction* part : screenActionList())
    if (ListsType(*part, type)) return part->IsScreenAction();
  return false;
}

bool UISystem::IsScreenTopOn(UIBase::HUDType type) const {
  for (IScreenAction* part : screenActionList())
    if (ListsType(*part, type)) return part->IsScreenTopOn();
  return false;
}

std::vector<IScreenAction*> UISystem::screenActionList() const {
  // A fresh list of raw pointers, so callers can walk it while pages come and go. Destroyed pages
  // drop out, since a cast of null gives null.
  std::vector<IScreenAction*> out;
  for (const auto& page : s_->screenActionList)
    if (auto* part = dynamic_cast<IScreenAction*>(page.get())) out.push_back(part);
  return out;
}

std::vector<UIBase*> UISystem::openPopupList() const {
  std::vector<UIBase*> out;
  // Unlike screenActionList(), destroyed popups are passed on as null, so callers have to check.
  for (const auto& popup : s_->openPopupList) out.push_back(popup.get());
  return out;
}

// ---- texts ----

void UISystem::AddLocalizeRefresh(ILocalizeRefresh* refresher) {
  if (!refresher) return;
  // A dead entry with the same address is no duplicate: a new object may have been created where
  // the old one was.
  for (const auto& e : s_->refreshList)
    if (e.refresher == refresher && e.alive()) return;
  State::RefreshEntry entry;
  entry.refresher = refresher;
  if (auto* obj = dynamic_cast<engine::Object*>(refresher)) {
    entry.object = obj;
    entry.isObject = true;
  }
  s_->refreshList.push_back(std::move(entry));
}

// Also sweeps out entries whose engine object has been destroyed.
void UISystem::RemoveLocalizeRefresh(ILocalizeRefresh* refresher) {
  auto& list = s_->refreshList;
  list.erase(
      std::remove_if(list.begin(), list.end(),
                     [&](const State::RefreshEntry& e) { return e.refresher == refresher || !e.alive(); }),
      list.end());
}

std::vector<ILocalizeRefresh*> UISystem::RefreshComponentList() const {
  std::vector<ILocalizeRefresh*> out;
  for (const auto& e : s_->refreshList)
    if (e.alive()) out.push_back(e.refresher);
  return out;
}

// ---- the cache as a whole ----

bool UISystem::IsCached(std::type_index type) const {
  // True from the start of a load, and also for an entry whose screen is missing.
  return s_->cachedUIs.contains(type);
}

std::optional<std::type_index> UISystem::LoadWaitUI() const {
  return s_->loadWaitUI;
}

bool UISystem::HasLoadWaiter() const {
  return static_cast<bool>(s_->onLoadWait);
}

std::vector<engine::GameObject*> UISystem::GetOpendedUI() const {
  std::vector<engine::GameObject*> out;
  for (const auto& [type, entry] : s_->cachedUIs)
    if (entry.screen && entry.screen->gameObject().activeSelf()) out.push_back(&entry.screen->gameObject());
  return out;
}

void UISystem::FrontUIbyUI(std::type_index front, std::type_index behind) {
  auto a = s_->cachedUIs.find(front);
  auto b = s_->cachedUIs.find(behind);
  if (a == s_->cachedUIs.end() || b == s_->cachedUIs.end()) return;
  UIBase* lifted = a->second.screen.get();
  UIBase* below = b->second.screen.get();
  if (!lifted || !below) return;
  // Saved before layer and order are overwritten, so that RecoveryUIOrder can bring them back.
  lifted->SaveOringSortingData();
  engine::ui::Canvas* ca = lifted->canvas();
  engine::ui::Canvas* cb = below->canvas();
  if (!ca || !cb) return;
  ca->sortingLayerName(cb->sortingLayerName());
  // Behind a popup at offset 100 this gives 199, still below the next popup at 200.
  ca->sortingOrder(cb->sortingOrder() + 99);
}

void UISystem::RecoveryUIOrder(std::type_index type) {
  auto it = s_->cachedUIs.find(type);
  if (it == s_->cachedUIs.end()) return;
  if (UIBase* screen = it->second.screen.get()) screen->RecoverySortingData();
}

void UISystem::AllUIHide() {
  // References are copied first, because switching objects off can run code that changes the
  // cache. The objects are switched off directly, without calling Hide().
  std::vector<engine::Ref<UIBase>> screens;
  for (const auto& [type, entry] : s_->cachedUIs)
    if (entry.screen) screens.push_back(entry.screen);
  for (const auto& s : screens)
    if (s) s->gameObject().SetActive(false);
}

void UISystem::AllUIShow() {
  std::vector<engine::Ref<UIBase>> screens;
  for (const auto& [type, entry] : s_->cachedUIs) {
    UIBase* s = entry.screen.get();
    if (!s) continue;
    const UIBaseType kind = s->UIType();
    // Popups and Top screens stay off, as do objects with "Loading" in their name. A page that was
    // already off before AllUIHide is switched on too.
    if ((kind == UIBaseType::Ingame || kind == UIBaseType::Page) &&
        s->gameObject().name().find("Loading") == std::string::npos)
      screens.push_back(entry.screen);
  }
  for (const auto& s : screens)
    if (s) s->gameObject().SetActive(true);
}

void UISystem::UnLoadUIAll() {
  for (const auto& [type, entry] : s_->cachedUIs)
    if (entry.screen) ReleaseOrDestroy(&entry.screen->gameObject());
  // Loads still running lose their entry here, so OnScreenLoaded releases their result, and their
  // queued requests go without a call.
  s_->cachedUIs.clear();
  for (const auto& [type, entry] : s_->cachedIngameUITrans) {
    if (!entry.container) continue;
    engine::Transform& c = entry.container->transform();
    // Gathered first, since releasing a child may change the child list during the walk.
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < c.childCount(); ++i) children.push_back(&c.GetChild(i)->gameObject());
    for (engine::GameObject* child : children) ReleaseOrDestroy(child);
    engine::Destroy(entry.container.get());
  }
  s_->cachedIngameUITrans.clear();
  s_->openPopupList.clear();
  // The text refreshers and a pending load waiter are not cleared.
  s_->screenActionList.clear();
}

// ---- world-space widgets ----

void UISystem::LoadFloatingUI(const WidgetClass& cls, std::function<void(engine::GameObject&)> deliver,
                              bool caching) {
  // Reuses the first inactive widget of the class before loading a new one. With caching off a new
  // instance is loaded even if one is free.
  if (caching) {
    auto it = s_->cachedIngameUITrans.find(cls.type);
    if (it != s_->cachedIngameUITrans.end() && it->second.container) {
      engine::Transform& container = it->second.container->transform();
      for (int i = 0; i < container.childCount(); ++i) {
        engine::GameObject& child = container.GetChild(i)->gameObject();
        // An active child is in use, and one marked for destruction is about to vanish.
        if (child.activeSelf() || child.markedForDestroy()) continue;
        container.SetAsLastSibling();
        child.SetActive(true);
        if (deliver) deliver(child);
        return;
      }
    }
  }
  if (!cls.path) return;
  // Created without a parent; OnWidgetLoaded moves it into the container, which may not exist yet.
  auto handle = engine::Assets::InstantiateAsync(cls.path->Path);
  std::weak_ptr<UISystem* const> weak = self_;
  handle.Completed(
      [weak, cls, deliver = std::move(deliver)](engine::AsyncHandle<engine::Ref<engine::GameObject>> h) {
        if (UISystem* ui = Lock(weak))
          ui->OnWidgetLoaded(cls, h.Result(), deliver);
        else
          ReleaseOrDestroy(h.Result().get());
      });
}

void UISystem::OnWidgetLoaded(const WidgetClass& cls, engine::Ref<engine::GameObject> widget,
                              const std::function<void(engine::GameObject&)>& deliver) {
  if (!widget) return;
  auto it = s_->cachedIngameUITrans.find(cls.type);
  if (it != s_->cachedIngameUITrans.end() && !it->second.container) {
    // Its container went with a scene: start a new one.
    s_->cachedIngameUITrans.erase(it);
    // The erased iterator is no longer valid; setting it to end leads into the creation below.
    it = s_->cachedIngameUITrans.end();
  }
  if (it == s_->cachedIngameUITrans.end()) {
    engine::Transform* canvas = WorldCanvas() ? &WorldCanvas()->transform() : nullptr;
    auto container = engine::GameObject::CreateUI(cls.fullName, canvas);
    container->transform().position({0, 0, 0});
    container->transform().localScale({1, 1, 1});
    // Stored before the depths are sorted, so that the new container takes part.
    s_->cachedIngameUITrans.insert_or_assign(cls.type, State::FloatingEntry{container, cls.depth});
    UpdateFloatingUIDepth();
    // Looked up again, because the earlier iterator was the end one.
    it = s_->cachedIngameUITrans.find(cls.type);
  }
  widget->transform().SetParent(&it->second.container->transform(), false);
  if (deliver) deliver(*widget);
}

void UISystem::UpdateFloatingUIDepth() {
  std::vector<std::pair<int, engine::Ref<engine::GameObject>>> deep;
  for (const auto& [type, entry] : s_->cachedIngameUITrans)
    if (entry.depth > 0 && entry.container) deep.emplace_back(entry.depth, entry.container);
  // Moving each to the end in ascending order leaves the deepest last: depths 2, 0 and 1 end up as
  // 0, 1, 2. Equal depths keep their order from the dictionary.
  std::stable_sort(deep.begin(), deep.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [depth, container] : deep) container->transform().SetAsLastSibling();
}

engine::GameObject* UISystem::FloatingContainer(std::type_index type) const {
  auto it = s_->cachedIngameUITrans.find(type);
  return it != s_->cachedIngameUITrans.end() ? it->second.container.get() : nullptr;
}

// Gives the first child whether it is active or not, and null when the container is missing or
// empty.
engine::GameObject* UISystem::GetFloatingUI(std::type_index type) const {
  engine::GameObject* container = FloatingContainer(type);
  if (!container || container->transform().childCount() == 0) return nullptr;
  return &container->transform().GetChild(0)->gameObject();
}

// Switches the widgets off but keeps them, so LoadFloatingUI can hand them out again.
void UISystem::ClearFloatingUI(std::type_index type) {
  engine::GameObject* container = FloatingContainer(type);
  if (!container) return;
  engine::Transform& c = container->transform();
  for (int i = 0; i < c.childCount(); ++i) {
    engine::GameObject& child = c.GetChild(i)->gameObject();
    if (child.activeSelf()) child.SetActive(false);
  }
}

void UISystem::SetFloatingUIActive(std::type_index type, bool value) {
  // Acts on the container only. The widgets keep their own active flags, so those in use reappear
  // with it and are not taken for free ones meanwhile.
  if (engine::GameObject* container = FloatingContainer(type)) container->SetActive(value);
}

void UISystem::SetFloatingUIActiveAll(bool value) {
  for (const auto& [type, entry] : s_->cachedIngameUITrans)
    if (entry.container) entry.container->SetActive(value);
}

void UISystem::MoveFloatingContainer(std::type_index type, bool first) {
  engine::GameObject* container = FloatingContainer(type);
  if (!container) return;
  if (first)
    container->transform().SetAsFirstSibling();
  else
    container->transform().SetAsLastSibling();
}

}  // namespace Kestovar
