/*
 * Shows one marker of a stage road by switching on at most one of eight state children, together
 * with the plate and road piece that the states other than Empty share. Build creates these
 * children hidden and stores them; Set then chooses among them by number and may change the era
 * emblem. Cloning a marker runs Build again under the new parent.
 */
#include "battle_screens/ItemSubStage.h"

#include <string>

#include "core/Config.h"
#include "data/player/PlayerContext.h"
#include "data/tables/Era.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::SharedPopups;

void ItemSubStage::Set(int state, int era) {
  // The range is checked before the cast, so an unknown number such as -1 or 9 becomes Empty
  // instead of an enum value that no child matches.
  const State s =
      state >= 0 && state <= static_cast<int>(State::Era) ? static_cast<State>(state) : State::Empty;
  shown_ = s;
  for (auto& obj : EmptyObjs)
    if (engine::GameObject* o = obj.get()) o->SetActive(s != State::Empty);
  const std::pair<engine::GameObject*, State> objects[] = {
      {ClearObj.get(), State::Clear},
      {NormalObj.get(), State::Normal},
      {NextNormalObj.get(), State::NextNormal},
      {MiddleBossObj.get(), State::MiddleBoss},
      {NextMiddleBossObj.get(), State::NextMiddleBoss},
      {BossObj.get(), State::Boss},
      {NextBossObj.get(), State::NextBoss},
      {EraObj.get(), State::Era},
  };
  for (const auto& [obj, objState] : objects)
    if (obj) obj->SetActive(objState == s);
  // The children are already switched by now, so era -1, a missing row or a missing Config affects
  // only the emblem, which keeps its last sprite.
  if (era == -1 || !imgEra) return;
  auto eras = Kestovar::PlayerContext::Table<Kestovar::Era>();
  auto row = eras ? eras->GetData(era) : nullptr;
  Kestovar::Config* config = Kestovar::Config::Instance();
  if (row && config) imgEra->sprite(config->GetClassEmblem(row->icon()));
}

ItemSubStage& ItemSubStage::Build(engine::GameObject& parent, const char* name) {
  engine::ConstructionScope scope;
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {0, 0}, {100, 100});
  auto& item = box.AddComponent<ItemSubStage>();
  // The plate and the road piece every shown marker has.
  item.EmptyObjs.emplace_back(
      &SharedPopups::AddImage(box, "Plate", {0, 0}, {90, 90}, {0.2f, 0.2f, 0.25f, 1}).gameObject());
  item.EmptyObjs.emplace_back(
      &SharedPopups::AddImage(box, "Road", {-50, 0}, {20, 8}, {0.6f, 0.5f, 0.3f, 1}).gameObject());
  // Each mark starts hidden, so a new marker shows nothing until Set is called, in agreement with
  // shown_ starting as Empty.
  auto mark = [&box](const char* markName, const char* label, engine::Color color) {
    engine::ui::Image& image = SharedPopups::AddImage(box, markName, {0, 0}, {70, 70}, color);
    SharedPopups::AddText(image.gameObject(), "Label", {0, 0}, {70, 70}, 22).text(label);
    image.gameObject().SetActive(false);
    return &image.gameObject();
  };
  item.ClearObj = mark("Clear", "v", {0.3f, 0.7f, 0.3f, 1});
  item.NormalObj = mark("Normal", "o", {0.9f, 0.9f, 0.9f, 1});
  item.NextNormalObj = mark("NextNormal", ".", {0.5f, 0.5f, 0.5f, 1});
  item.MiddleBossObj = mark("MiddleBoss", "!", {0.9f, 0.6f, 0.1f, 1});
  item.NextMiddleBossObj = mark("NextMiddleBoss", "!", {0.5f, 0.35f, 0.1f, 1});
  item.BossObj = mark("Boss", "!!", {0.9f, 0.2f, 0.2f, 1});
  item.NextBossObj = mark("NextBoss", "!!", {0.5f, 0.15f, 0.15f, 1});
  item.EraObj = mark("Era", "", {1, 1, 1, 1});
  // The emblem is a child of EraObj, so it is visible only in the Era state, whatever sprite it
  // holds.
  item.imgEra = &SharedPopups::AddImage(*item.EraObj, "EraIcon", {0, 0}, {64, 64});
  for (auto& obj : item.EmptyObjs) obj->SetActive(false);
  // The lambda outlives this call, so it keeps its own copy of the name instead of the caller's
  // pointer.
  const std::string copyName = name;
  box.SetPrototype([copyName](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject(), copyName.c_str()).gameObject();
  });
  return item;
}
