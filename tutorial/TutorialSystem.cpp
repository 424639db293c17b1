#include "tutorial/TutorialSystem.h"

#include <algorithm>
#include <utility>

#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/PlayerRules.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "heroes_shop/FlyADSystem.h"
#include "heroes_shop/PopupHeroList.h"
#include "screens/HUDBottom.h"
#include "screens/PageHeroMenu.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialRegister.h"
#include "ui/UISystem.h"
#include "village/PopupBarracksUpgrade.h"

using Kestovar::PlayerContext;

namespace {

// A popup counts as open while the screen manager holds it and its object is shown.
template <class T>
T* OpenPopup() {
  auto* root = GameRoot::Instance();
  T* popup = root ? root->UISystem().GetUI<T>() : nullptr;
  return popup && popup->gameObject().activeInHierarchy() ? popup : nullptr;
}

std::vector<std::string>* ClearedList() {
  auto* user = PlayerContext::UserData();
  return user ? &user->Tutorial : nullptr;
}

}  // namespace

TutorialSystem::TutorialSystem() : self_(std::make_shared<TutorialSystem*>(this)) {
  for (const auto& [key, address] : {std::pair<const char*, const char*>{"1", "Tutorial_1"},
                                     {"2", "Tutorial_2"},
                                     {"3", "Tutorial_3"},
                                     {"4", "Tutorial_4"},
                                     {"5", "Tutorial_5"},
                                     {"101", "Tutorial_AdsFree"},
                                     {"102", "Tutorial_StarterPack"},
                                     {"9", "Tutorial_9"},
                                     {"11", "Tutorial_11"}})
    LoadMapData.emplace(key, address);
}

TutorialSystem::~TutorialSystem() = default;

// ---- Start and end

void TutorialSystem::StartTutorial(const std::string& key) {
  if (IsClearTuto(key)) {
    // A key seen before only lets its caller's flow go on. While another map still runs the
    // tutorial is on screen, so the badges and the HUD keep treating it as running.
    if (Active_ScenarioMap.empty()) IsActiveTutoProperty.Value(false);
    OnTutorialEnd.Invoke();
    return;
  }
  if (auto* cleared = ClearedList()) {
    cleared->push_back(key);
    PlayerContext::RequestSave();
  }
  ActiveTutorialKey = key;
  auto it = LoadMapData.find(key);
  if (it != LoadMapData.end()) LoadMap(key, it->second);
  if (auto* root = GameRoot::Instance()) {
    root->FlyADSystem().CloseFlyAds();
    root->FlyADSystem().ResetCoolTime();
  }
}

void TutorialSystem::LoadMap(const std::string& key, const std::string& address) {
  auto* root = GameRoot::Instance();
  engine::Transform* parent = root ? root->UISystem().UIRootT() : nullptr;
  ++loading_;
  auto handle = engine::Assets::InstantiateAsync(address, parent);
  std::weak_ptr<TutorialSystem*> self = self_;
  handle.Completed([self, key, address](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
    auto alive = self.lock();
    if (!alive) return;
    TutorialSystem& system = **alive;
    --system.loading_;
    system.OnMapLoaded(key, address, done.Result().get());
  });
}

void TutorialSystem::OnMapLoaded(const std::string& key, const std::string& address,
                                 engine::GameObject* obj) {
  if (!obj) {
    KvLog::LogError("Tutorial \"" + key + "\": its map \"" + address + "\" did not load");
    // Nothing will end this tutorial otherwise: let the callers waiting for its end go on.
    if (Active_ScenarioMap.empty() && loading_ == 0) EndTuto();
    return;
  }
  const bool first = Active_ScenarioMap.empty();
  // The map is queued and the tutorial marked running before the map starts, so a map whose steps
  // all finish while it starts ends like any other.
  Active_ScenarioMap.emplace_back(obj);
  if (auto* canvas = obj->GetComponent<engine::ui::Canvas>()) canvas->sortingOrder(MapSortingOrder);
  if (!first) {
    // A waiting map stays out of sight until its turn, so it covers nothing of the running one.
    obj->SetActive(false);
    return;
  }
  auto* map = obj->GetComponent<TutorialMap>();
  CurrentMap = map;
  if (!map) return;
  engine::Ref<engine::GameObject> mapObject(obj);
  std::weak_ptr<TutorialSystem*> self = self_;
  auto earlier = std::move(map->skipAction);
  map->skipAction = [earlier, self, mapObject] {
    if (earlier) earlier();
    auto alive = self.lock();
    if (alive && mapObject) (*alive)->EndTuto(*mapObject.get());
  };
  IsActiveTutoProperty.Value(true);
  if (OnTutorialStart) OnTutorialStart();
  undo_.Begin(obj->GetInstanceID());
  map->StartMap();
}

void TutorialSystem::EndTuto() {
  if (!Active_ScenarioMap.empty()) {
    engine::Ref<engine::GameObject> first = Active_ScenarioMap.front();
    Active_ScenarioMap.erase(Active_ScenarioMap.begin());
    ReleaseMap(first);
  }
  AfterMapEnded();
}

void TutorialSystem::EndTuto(engine::GameObject& map) {
  const engine::Ref<engine::GameObject> ref(map);
  auto it = std::find(Active_ScenarioMap.begin(), Active_ScenarioMap.end(), ref);
  if (it == Active_ScenarioMap.end()) return;
  const bool running = it == Active_ScenarioMap.begin();
  Active_ScenarioMap.erase(it);
  ReleaseMap(ref);
  if (running) AfterMapEnded();
}

void TutorialSystem::ReleaseMap(const engine::Ref<engine::GameObject>& obj) {
  engine::GameObject* go = obj.get();
  if (!go) return;
  auto* map = go->GetComponent<TutorialMap>();
  // A map that ends by its own last step switches back, in its own steps, what it switched on; one
  // that leaves that to the ledger keeps the game in tutorial state until its end.
  if (map && !map->IsSkipped()) {
    const std::vector<std::string> left = undo_.Keys(go->GetInstanceID());
    if (!left.empty()) {
      std::string keys;
      for (const auto& k : left) keys += (keys.empty() ? "" : ", ") + k;
      KvLog::LogWarning("Tutorial map '" + go->name() + "' ended with switches still on: " + keys);
    }
  }
  undo_.End(go->GetInstanceID());
  // A skipped map's runner still reports the step it was on; it takes its object away itself.
  if (map && map->IsSkipped() && map->IsRunning()) return;
  if (!engine::Assets::ReleaseInstance(go)) engine::Destroy(go);
}

void TutorialSystem::AfterMapEnded() {
  ActiveTutorialKey.clear();
  CurrentMap = nullptr;
  if (!Active_ScenarioMap.empty()) {
    if (engine::GameObject* next = Active_ScenarioMap.front().get()) StartQueued(*next);
    return;
  }
  IsActiveTutoProperty.Value(false);
  OnTutorialEnd.Invoke();
}

void TutorialSystem::StartQueued(engine::GameObject& obj) {
  obj.SetActive(true);
  auto* map = obj.GetComponent<TutorialMap>();
  if (!map) return;
  undo_.Begin(obj.GetInstanceID());
  map->StartMap();
}

// ---- Queries and the cleared list

bool TutorialSystem::IsActive(const std::string& compareKey) const {
  if (Active_ScenarioMap.empty()) return false;
  return compareKey.empty() || ActiveTutorialKey == compareKey;
}

bool TutorialSystem::IsClearTuto(const std::string& key) const {
  return Kestovar::PlayerRules::IsClearTuto(key);
}

void TutorialSystem::InitTuto(const std::string& key) {
  auto* cleared = ClearedList();
  if (!cleared) return;
  auto it = std::find(cleared->begin(), cleared->end(), key);
  if (it == cleared->end()) return;
  cleared->erase(it);
  PlayerContext::RequestSave();
}

void TutorialSystem::TutoClear(const std::string& key) {
  auto* cleared = ClearedList();
  if (!cleared || std::find(cleared->begin(), cleared->end(), key) != cleared->end()) return;
  cleared->push_back(key);
  PlayerContext::RequestSave();
}

// ---- Targets

void TutorialSystem::AddRegister(TutorialIdent index, TutorialRegister& reg) {
  // A register whose object is gone still holds its ident until the registry is cleared.
  if (registerDic.contains(index)) return;
  registerDic.emplace(index, engine::Ref<TutorialRegister>(reg));
}

void TutorialSystem::ClearRegisiter() {
  registerDic.clear();
}

TutorialRegister* TutorialSystem::GetRegister(TutorialIdent index) const {
  auto it = registerDic.find(index);
  return it == registerDic.end() ? nullptr : it->second.get();
}

bool TutorialSystem::IsDynamaicTarget(TutorialIdent id) const {
  return id == TutorialIdent::ItemBattleHero || id == TutorialIdent::HeroItem ||
         id == TutorialIdent::HeroChange_HeroIcon || id == TutorialIdent::Quest_InUpgrade;
}

engine::GameObject* TutorialSystem::GetTarget(TutorialIdent id, int targetIdx, int) {
  switch (id) {
    case TutorialIdent::ItemBattleHero: {
      auto* picker = OpenPopup<PopupHeroList>();
      return picker ? picker->GetFirstItem() : nullptr;
    }
    case TutorialIdent::HeroItem: {
      // The card is shown ready to upgrade: a hero short of cards gets them first.
      auto* stage = PlayerContext::Stage();
      auto hero = stage ? stage->GetHero(targetIdx) : nullptr;
      if (hero && !hero->CanUpgrade()) hero->SetTutorialUpgrade();
      auto* root = GameRoot::Instance();
      auto* bottom = root ? root->UISystem().GetUI<HUDBottom>() : nullptr;
      PageHeroMenu* page = bottom ? bottom->HeroUI() : nullptr;
      return page ? page->GetUnitItem(targetIdx) : nullptr;
    }
    case TutorialIdent::HeroChange_HeroIcon: {
      auto* picker = OpenPopup<PopupHeroList>();
      return picker ? picker->GetUnitItem(PlayerContext::Define("first_special_draw_hero_idx")) : nullptr;
    }
    case TutorialIdent::Quest_InUpgrade: {
      auto* panel = OpenPopup<PopupBarracksUpgrade>();
      return panel ? panel->GetQuestBtn() : nullptr;
    }
    default:
      return nullptr;
  }
}

void TutorialSystem::Init() {
  std::weak_ptr<TutorialSystem*> self = self_;
  for (const auto& [key, address] : LoadMapData) {
    auto handle = engine::Assets::InstantiateAsync(address);
    // A copy of the key: clang before 16 cannot capture a structured binding by name.
    handle.Completed([self, name = key](engine::AsyncHandle<engine::Ref<engine::GameObject>> done) {
      auto alive = self.lock();
      if (alive && done.Result()) (*alive)->scenarioMap.push_back({name, done.Result()});
    });
  }
}

// ---- The undo ledger

void TutorialSystem::RecordUndo(const TutorialMap& map, const std::string& key, std::function<void()> undo) {
  undo_.Record(map.gameObject().GetInstanceID(), key, std::move(undo));
}

void TutorialSystem::ClearUndo(const TutorialMap& map, const std::string& key) {
  undo_.Clear(map.gameObject().GetInstanceID(), key);
}

void TutorialSystem::ChangeTimeScale(const TutorialMap& map, float value) {
  undo_.ChangeTimeScale(map.gameObject().GetInstanceID(), value);
}

void TutorialSystem::RestoreTimeScale(const TutorialMap& map, float value) {
  undo_.RestoreTimeScale(map.gameObject().GetInstanceID(), value);
}
