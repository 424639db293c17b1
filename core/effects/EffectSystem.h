#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/effects/Effect.h"
#include "core/effects/EffectPathAttribute.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/system/Dictionary.h"
#include "engine/system/Vector3.h"

namespace engine {
class Transform;
}
namespace Kestovar {
class IUIEffectHost;
}

// Plays every effect of the game by its class: a shared instance per class (Play), or pooled
// instances taken from and returned to a free list per class (MultiPlay). It owns every instance
// it loaded; Clear drops them all.
class EffectSystem {
 public:
  EffectSystem();
  virtual ~EffectSystem();
  EffectSystem(const EffectSystem&) = delete;
  EffectSystem& operator=(const EffectSystem&) = delete;

  // The screen manager: its UI root and world canvas parent the UI effects, and speech bubbles
  // register with it for language changes. None: no UI yet.
  Kestovar::IUIEffectHost* uiSystem = nullptr;
  // Where instances are parented, when set: the UI root, the world-space canvas, the root object.
  // Unset, the UI ones come from uiSystem; without either an instance goes to the scene root.
  std::function<engine::Transform*()> uiRoot;
  std::function<engine::Transform*()> worldCanvas;
  std::function<engine::Transform*()> rootObject;

  // Shared instance of T: loaded on the first request, replayed in place afterwards. OnLoad gets
  // the instance, or none while the first load is still in flight.
  template <class T>
  void Play(engine::Vector3 worldPos, std::function<void(T*)> OnLoad = {},
            engine::Transform* followTrans = nullptr) {
    static_assert(std::is_base_of_v<Effect, T>, "effects derive from Effect");
    PlayShared(typeid(T), Kestovar::EffectAttributes<T>::Path(), &ComponentOf<T>, Erase(std::move(OnLoad)),
               worldPos, followTrans);
  }

  // A pooled instance of T: the first free one, or a new one when none is free. OnLoad (anything
  // callable with a T*, or nullptr) gets it positioned, played and active.
  template <class T, class F = std::nullptr_t>
  void MultiPlay(engine::Vector3 worldPos, F&& OnLoad = nullptr, engine::Transform* followTrans = nullptr) {
    static_assert(std::is_base_of_v<Effect, T>, "effects derive from Effect");
    using Fn = std::remove_cvref_t<F>;
    // A free instance plays at once and the callback runs here, as it was given: nothing is kept,
    // nothing allocated (not even a std::function for a callback that captures much).
    if (Effect* free = TakeFree(typeid(T))) {
      if constexpr (std::is_null_pointer_v<Fn>)
        PlayOut(*free, nullptr, nullptr, worldPos, followTrans);
      else
        PlayOut(*free, Given(OnLoad) ? &CallGiven<T, Fn> : nullptr, &OnLoad, worldPos, followTrans);
      return;
    }
    Loaded loaded;
    if constexpr (!std::is_null_pointer_v<Fn>)
      if (Given(OnLoad)) loaded = Erase(std::function<void(T*)>(std::forward<F>(OnLoad)));
    PlayPooled(typeid(T), Kestovar::EffectAttributes<T>::Path(), &ComponentOf<T>, std::move(loaded), worldPos,
               followTrans);
  }

  // A free pooled instance of T played out now, as MultiPlay plays one; none when none is free
  // (nothing is loaded then). For a caller that would otherwise give MultiPlay a callback holding
  // copies of what it can hand over in place.
  template <class T>
  T* PlayFree(engine::Vector3 worldPos, engine::Transform* followTrans = nullptr) {
    static_assert(std::is_base_of_v<Effect, T>, "effects derive from Effect");
    Effect* free = TakeFree(typeid(T));
    if (!free) return nullptr;
    PlayOut(*free, nullptr, nullptr, worldPos, followTrans);
    return static_cast<T*>(free);
  }

  // The loaded shared instance of T; none before or during its first load.
  template <class T>
  T* Get() const {
    return static_cast<T*>(GetShared(typeid(T)));
  }
  template <class T>
  void Stop() {
    if (Effect* e = GetShared(typeid(T))) e->Stop();
  }

  // Files the instance back under its own class. None, or an instance already free, is ignored.
  void ReturnMultiEffect(Effect* target);
  // Files it under T instead of its own class.
  template <class T>
  void ReturnMultiEffect(T* target) {
    static_assert(std::is_base_of_v<Effect, T>, "effects derive from Effect");
    Return(target, typeid(T));
  }

  // Collects every pooled instance that is out, then releases or destroys every instance.
  virtual void Clear();

  // The parent an instance of a class with that attribute goes under.
  engine::Transform* ParentFor(const EffectPathAttribute& attribute) const;

  // Free instances of T, in the order they will be reused.
  template <class T>
  std::vector<T*> FreeList() const {
    std::vector<T*> out;
    auto it = MultiEffectDic.find(typeid(T));
    if (it != MultiEffectDic.end())
      for (std::size_t i = it->second.head; i < it->second.items.size(); ++i)
        out.push_back(static_cast<T*>(it->second.items[i].get()));
    return out;
  }
  // Pooled instances that are out, playing.
  int OutCount() const;

 private:
  using Getter = Effect* (*)(engine::GameObject&);
  using Loaded = std::function<void(Effect*)>;

  template <class T>
  static Effect* ComponentOf(engine::GameObject& go) {
    return go.GetComponent<T>();
  }
  // Calls a callback kept by the caller: `fn` points at it.
  using Call = void (*)(const void* fn, Effect* effect);
  template <class T, class Fn>
  static void CallGiven(const void* fn, Effect* effect) {
    (*const_cast<Fn*>(static_cast<const Fn*>(fn)))(static_cast<T*>(effect));
  }
  // An empty std::function (or a null function pointer) is no callback.
  template <class Fn>
  static bool Given(const Fn& fn) {
    if constexpr (requires { static_cast<bool>(fn); })
      return static_cast<bool>(fn);
    else
      return true;
  }
  static void CallLoaded(const void* fn, Effect* effect) { (*static_cast<const Loaded*>(fn))(effect); }
  template <class T>
  static Loaded Erase(std::function<void(T*)> fn) {
    if (!fn) return {};
    return [fn = std::move(fn)](Effect* e) { fn(static_cast<T*>(e)); };
  }

  void PlayShared(std::type_index type, const EffectPathAttribute* attribute, Getter getter, Loaded OnLoad,
                  engine::Vector3 worldPos, engine::Transform* followTrans);
  void PlayPooled(std::type_index type, const EffectPathAttribute* attribute, Getter getter, Loaded OnLoad,
                  engine::Vector3 worldPos, engine::Transform* followTrans);
  // An instance loaded for the pool only: filed free on arrival, hidden.
  void LoadSpare(std::type_index type, const EffectPathAttribute* attribute, Getter getter);
  // The first live free instance of the class, taken off its list; none when none is free.
  Effect* TakeFree(std::type_index type);
  void PlayOut(Effect& effect, Call call, const void* fn, engine::Vector3 worldPos,
               engine::Transform* followTrans);
  Effect* GetShared(std::type_index type) const;
  void Return(Effect* target, std::type_index key);
  static void ReleaseObject(engine::GameObject& go);

  // Shared instances; an entry without a live instance is a load in flight (or a failed one).
  engine::Dictionary<std::type_index, engine::Ref<Effect>> EffectDic;
  // Free pooled instances of a class: taken from the front, returned to the back. Kept in one
  // array whose taken front is dropped only when it has grown past the rest, so that a pool in use
  // allocates nothing (a double-ended queue gives back and asks again for a block every few
  // dozen instances passing through).
  struct FreeQueue {
    std::vector<engine::Ref<Effect>> items;
    std::size_t head = 0;  // items before it are taken
    bool empty() const { return head == items.size(); }
    engine::Ref<Effect> PopFront();
    void PushBack(engine::Ref<Effect> r);
  };
  engine::Dictionary<std::type_index, FreeQueue> MultiEffectDic;
  // Instances each pooled class loaded. A pool found empty grows by a quarter of its size besides
  // the one asked for (spares filed free as they arrive; none more while some are on their way),
  // so that a battle's pools soon stop loading while it goes on.
  struct PoolGrowth {
    int size = 0;
    int sparesComing = 0;
  };
  engine::Dictionary<std::type_index, PoolGrowth> PoolSize;
  // The pooled instances that are out, in the order they went out; Clear sends each back through its
  // OnForceCollect. An instance that comes back leaves an empty place (each knows its own), and the
  // list closes its gaps once they are half of it: dozens of texts come and go each second among
  // hundreds out.
  std::vector<engine::Ref<Effect>> ForceCollect;
  std::size_t forceCollectGaps_ = 0;
  void MarkOut(Effect& effect);
  void MarkBack(Effect& effect);
  // Load completions that outlive this system do nothing.
  std::shared_ptr<bool> alive_;
};
