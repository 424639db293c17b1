/*
 * Plays effects from two stores keyed by class: one shared instance replayed in place, or a pool
 * whose instances circulate. A pooled request takes a free instance or loads one; PlayOut
 * positions, plays and activates it, runs the callback and lists it in ForceCollect, and Return
 * hides it and files it at the back of its class's queue. The flag inFreeList_ and the place
 * outAt_ live on the instance and have to agree with those lists. Loads finish in completion
 * callbacks, which check alive_ before touching the system.
 */
#include "core/effects/EffectSystem.h"

#include <algorithm>
#include <string>

#include "core/effects/IUIEffectHost.h"
#include "engine/assets/Assets.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/system/Quaternion.h"
#include "engine/ui/Canvas.h"

EffectSystem::EffectSystem() : alive_(std::make_shared<bool>(true)) {}

EffectSystem::~EffectSystem() {
  *alive_ = false;
  // Instances may outlive the system (the world goes down after it): they must not call back.
  auto forget = [](const engine::Ref<Effect>& r) {
    // Without an owner, OnForceCollect turns to the GameRoot's system instead of this one.
    if (Effect* e = r.get()) e->owner_ = nullptr;
  };
  for (auto& [type, r] : EffectDic) forget(r);
  for (auto& [type, list] : MultiEffectDic)
    for (auto& r : list.items) forget(r);
  for (auto& r : ForceCollect) forget(r);
}

// The queue must not be empty. Once the last item is taken the array is cleared, which keeps its
// capacity for later returns.
engine::Ref<Effect> EffectSystem::FreeQueue::PopFront() {
  engine::Ref<Effect> r = std::move(items[head]);
  ++head;
  if (head == items.size()) {
    items.clear();
    head = 0;
  }
  return r;
}

// Taken places are dropped only when the array is full and at least half taken. With 8 of 8 places
// used and head at 4, the 4 remaining items move down and nothing is allocated; with head at 3 the
// array grows.
void EffectSystem::FreeQueue::PushBack(engine::Ref<Effect> r) {
  if (head > 0 && head * 2 >= items.size() && items.size() == items.capacity()) {
    items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head));
    head = 0;
  }
  items.push_back(std::move(r));
}

// A hook that is set has the last word: if it returns none, uiSystem is not asked.
engine::Transform* EffectSystem::ParentFor(const EffectPathAttribute& attribute) const {
  if (attribute.InUI()) {
    if (uiRoot) return uiRoot();
    return uiSystem ? uiSystem->UIRootT() : nullptr;
  }
  if (attribute.InWorldUI()) {
    if (worldCanvas) return worldCanvas();
    engine::ui::Canvas* canvas = uiSystem ? uiSystem->WorldCanvas() : nullptr;
    return canvas ? &canvas->transform() : nullptr;
  }
  return rootObject ? rootObject() : nullptr;
}

Effect* EffectSystem::GetShared(std::type_index type) const {
  auto it = EffectDic.find(type);
  return it == EffectDic.end() ? nullptr : it->second.get();
}

void EffectSystem::PlayShared(std::type_index type, const EffectPathAttribute* attribute, Getter getter,
                              Loaded OnLoad, engine::Vector3 worldPos, engine::Transform* followTrans) {
  auto it = EffectDic.find(type);
  if (it != EffectDic.end()) {
    // Loaded: replay in place. Loading (or failed): the caller gets none.
    Effect* effect = it->second.get();
    if (effect) effect->Play(worldPos, followTrans);
    if (OnLoad) OnLoad(effect);
    return;
  }
  if (!attribute) return;
  // The empty entry marks the load as in flight, so further requests do not start a second one.
  EffectDic.insert_or_assign(type, engine::Ref<Effect>());
  // Held as a Ref because the followed object may be destroyed during the load; the effect then
  // plays without following.
  engine::Ref<engine::Transform> follow(followTrans);
  auto handle = engine::Assets::InstantiateAsync(attribute->Path(), worldPos, engine::Quaternion::identity(),
                                                 ParentFor(*attribute), true);
  // The completion holds a plain pointer to the system, so this token tells it whether that
  // pointer may still be used.
  std::weak_ptr<bool> alive = alive_;
  std::string address(attribute->Path());
  handle.Completed([this, alive, type, getter, OnLoad = std::move(OnLoad), worldPos, follow,
                    address](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
    auto token = alive.lock();
    if (!token || !*token) return;
    engine::GameObject* go = done.Result().get();
    if (!go) return;  // a failed load shows nothing; the entry stays empty until Clear
    Effect* effect = getter(*go);
    if (!effect) {
      engine::Debug::LogWarning("EffectSystem: the template at " + address +
                                " has no component of its effect class");
      ReleaseObject(*go);
      return;
    }
    effect->owner_ = this;
    EffectDic.insert_or_assign(type, engine::Ref<Effect>(effect));
    effect->Play(worldPos, follow.get());
    if (OnLoad) OnLoad(effect);
  });
}

void EffectSystem::PlayPooled(std::type_index type, const EffectPathAttribute* attribute, Getter getter,
                              Loaded OnLoad, engine::Vector3 worldPos, engine::Transform* followTrans) {
  auto it = MultiEffectDic.find(type);
  if (Effect* effect = TakeFree(type)) {
    PlayOut(*effect, OnLoad ? &CallLoaded : nullptr, &OnLoad, worldPos, followTrans);
    return;
  }
  if (!attribute) return;
  if (it == MultiEffectDic.end()) MultiEffectDic.insert_or_assign(type, FreeQueue());
  PoolGrowth& growth = PoolSize[type];
  // A pool of 8 loads 2 spares besides the requested instance and counts 11; a pool below 4 loads
  // none. While spares are coming, each request adds only its own instance.
  const int spares = growth.sparesComing > 0 ? 0 : growth.size / 4;
  growth.size += 1 + spares;
  // Counted before the loads start, since each completion counts one down.
  growth.sparesComing += spares;
  for (int i = 0; i < spares; ++i) LoadSpare(type, attribute, getter);
  engine::Ref<engine::Transform> follow(followTrans);
  auto handle = engine::Assets::InstantiateAsync(attribute->Path(), worldPos, engine::Quaternion::identity(),
                                                 ParentFor(*attribute), false);
  std::weak_ptr<bool> alive = alive_;
  std::string address(attribute->Path());
  handle.Completed([this, alive, getter, OnLoad = std::move(OnLoad), worldPos, follow,
                    address](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
    auto token = alive.lock();
    if (!token || !*token) return;
    engine::GameObject* go = done.Result().get();
    if (!go) return;
    Effect* effect = getter(*go);
    if (!effect) {
      engine::Debug::LogWarning("EffectSystem: the template at " + address +
                                " has no component of its effect class");
      ReleaseObject(*go);
      return;
    }
    PlayOut(*effect, OnLoad ? &CallLoaded : nullptr, &OnLoad, worldPos, follow.get());
  });
}

void EffectSystem::LoadSpare(std::type_index type, const EffectPathAttribute* attribute, Getter getter) {
  auto handle = engine::Assets::InstantiateAsync(attribute->Path(), {}, engine::Quaternion::identity(),
                                                 ParentFor(*attribute), false);
  std::weak_ptr<bool> alive = alive_;
  handle.Completed([this, alive, type, getter](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
    auto token = alive.lock();
    if (!token || !*token) return;
    // Looked up without creating an entry, as Clear may have dropped the count meanwhile.
    auto growth = PoolSize.find(type);
    // Counted down before the result is checked, so a failed spare does not block later growth.
    if (growth != PoolSize.end() && growth->second.sparesComing > 0) --growth.value().sparesComing;
    engine::GameObject* go = done.Result().get();
    if (!go) return;
    Effect* effect = getter(*go);
    if (!effect) {
      ReleaseObject(*go);
      return;
    }
    Return(effect, type);
  });
}

Effect* EffectSystem::TakeFree(std::type_index type) {
  auto it = MultiEffectDic.find(type);
  if (it == MultiEffectDic.end()) return nullptr;
  auto& list = it.value();
  // Instances destroyed behind our back are dropped; the request goes to the next free one.
  while (!list.empty()) {
    Effect* effect = list.PopFront().get();
    if (effect) {
      effect->inFreeList_ = false;
      return effect;
    }
  }
  return nullptr;
}

// A reused instance is moved and played while still hidden, so it does not appear at its old
// place. The Ref notices if the callback destroys it.
void EffectSystem::PlayOut(Effect& effect, Call call, const void* fn, engine::Vector3 worldPos,
                           engine::Transform* followTrans) {
  engine::Ref<Effect> ref(effect);
  effect.owner_ = this;
  effect.Play(worldPos, followTrans);
  effect.gameObject().SetActive(true);
  if (call) call(fn, &effect);
  // OnLoad may already have sent it back (a stun on a unit that is dead): then it stays free.
  Effect* live = ref.get();
  if (!live || live->inFreeList_) return;
  MarkOut(*live);
}

// The instance may be listed already, when its callback returned it and a nested request sent it
// out again. A place number that does not match falls back to a search of the list.
void EffectSystem::MarkOut(Effect& effect) {
  const std::size_t at = effect.outAt_;
  if (at < ForceCollect.size() && ForceCollect[at].get() == &effect) return;
  if (at != Effect::kNotOut &&
      std::find(ForceCollect.begin(), ForceCollect.end(), engine::Ref<Effect>(&effect)) != ForceCollect.end())
    return;
  effect.outAt_ = ForceCollect.size();
  ForceCollect.emplace_back(&effect);
}

void EffectSystem::MarkBack(Effect& effect) {
  const std::size_t at = effect.outAt_;
  effect.outAt_ = Effect::kNotOut;
  if (at < ForceCollect.size() && ForceCollect[at].get() == &effect) {
    // Emptied rather than erased, so the place numbers of the others stay valid.
    ForceCollect[at] = nullptr;
    ++forceCollectGaps_;
  } else {
    // Out through another system, or its place was lost: looked for.
    const engine::Ref<Effect> ref(&effect);
    const auto before = ForceCollect.size();
    ForceCollect.erase(std::remove(ForceCollect.begin(), ForceCollect.end(), ref), ForceCollect.end());
    if (ForceCollect.size() == before) return;
  }
  // With 10 places, 4 gaps are left alone and the fifth closes them all. Each survivor gets its
  // new place number as it moves down.
  if (forceCollectGaps_ * 2 < ForceCollect.size()) return;
  // Closing the gaps (and the places of instances destroyed behind our back), in order.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < ForceCollect.size(); ++i) {
    Effect* e = ForceCollect[i].get();
    if (!e) continue;
    e->outAt_ = kept;
    if (kept != i) ForceCollect[kept] = std::move(ForceCollect[i]);
    ++kept;
  }
  ForceCollect.resize(kept);
  forceCollectGaps_ = 0;
}

void EffectSystem::ReturnMultiEffect(Effect* target) {
  if (!target) return;
  // Uses the runtime class, so a caller holding only an Effect pointer still files it under its
  // real class.
  Return(target, typeid(*target));
}

void EffectSystem::Return(Effect* target, std::type_index key) {
  if (!target) return;
  // Filing an instance twice would hand it to two later requests at once.
  if (target->inFreeList_) return;
  target->Reset();
  engine::Ref<Effect> ref(target);
  // An instance returned from within its own callback is not listed yet; MarkBack then finds
  // nothing to remove.
  MarkBack(*target);
  if (target->gameObject().activeSelf()) target->gameObject().SetActive(false);
  auto it = MultiEffectDic.find(key);
  if (it == MultiEffectDic.end()) it = MultiEffectDic.insert_or_assign(key, FreeQueue()).first;
  it.value().PushBack(ref);
  target->inFreeList_ = true;
  // Also adopts an instance made elsewhere, which from now on returns here.
  target->owner_ = this;
}

void EffectSystem::ReleaseObject(engine::GameObject& go) {
  // Shared instances were tracked by the loader; pooled ones were not and are destroyed.
  if (!engine::Assets::ReleaseInstance(&go)) engine::Destroy(&go);
}

void EffectSystem::Clear() {
  std::vector<engine::Ref<Effect>> out;
  // Collecting leads back to MarkBack, which edits ForceCollect, so the loops walk a separate
  // list.
  out.swap(ForceCollect);
  forceCollectGaps_ = 0;
  // All places are forgotten before the first collection, as they refer to the list just emptied.
  for (auto& r : out)
    if (Effect* e = r.get()) e->outAt_ = Effect::kNotOut;
  for (auto& r : out)
    if (Effect* e = r.get()) e->OnForceCollect();
  ForceCollect.clear();

  for (auto& [type, r] : EffectDic)
    if (Effect* e = r.get()) {
      e->owner_ = nullptr;
      ReleaseObject(e->gameObject());
    }
  EffectDic.clear();

  // Comes after the collection, so that instances just returned to their pools are released too.
  for (auto& [type, list] : MultiEffectDic)
    for (std::size_t i = list.head; i < list.items.size(); ++i)
      if (Effect* e = list.items[i].get()) {
        e->owner_ = nullptr;
        ReleaseObject(e->gameObject());
      }
  MultiEffectDic.clear();
  // Growth starts again from an empty pool.
  PoolSize.clear();
}

// Skips the gaps and destroyed instances that the list still holds.
int EffectSystem::OutCount() const {
  return static_cast<int>(std::count_if(ForceCollect.begin(), ForceCollect.end(),
                                        [](const engine::Ref<Effect>& r) { return static_cast<bool>(r); }));
}
