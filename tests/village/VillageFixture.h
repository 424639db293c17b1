#pragma once
// The village stage on a headless engine with the shipped templates, over fixture tables of three
// floors: a registered village mode (a component of no scene) holds the stage built from its
// template, and its walker pool, once filled, serves at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameEntries.h"
#include "core/GameStart.h"
#include "core/ObjectPool.h"
#include "data/player/BarracksData.h"
#include "data/player/EraData.h"
#include "data/player/UpgradeData.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/Era.h"
#include "data/tables/HeroBasic.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/ShippedGame.h"
#include "ui/UISystem.h"
#include "village/InGameBarracks.h"
#include "village/InGameBeggar.h"
#include "village/InGameStage.h"
#include "village/InGameTycoon.h"

class VillageFixture : public PlayerFixture {
 protected:
  VillageFixture() {
    Kestovar::testing::ShippedScreens(h.catalog(), root);
    Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::SetInstance(sound);
    for (int i = 1; i <= 3; ++i) Floor(i, i - 1, i == 1 ? 0 : 500 * i);
    for (int e = 1; e <= 5; ++e) Era(e, e == 1 ? 0 : 10 * e);
    Unit(1101, 1, -1, 1000, 500);
    Unit(1102, 1, 1200, 1600, 500);
    Unit(2101, 2, -1, 1500, 500);
    Unit(3101, 3, -1, 2000, 500);
    auto hero = std::make_shared<Kestovar::HeroBasicData>();
    hero->idx(10101);
    hero->prefab("Hero_10101");
    hero->speed(250);
    AddRow<Kestovar::HeroBasic>(hero, "10101");
    Define("barracks_production_cost_divide", 10);
    // Tutorial "1" is behind the player: the launch chain runs its quiet form.
    ClearTutorial("1");
    OpenFloors(1);
  }

  void Floor(int idx, int order, int openCost) {
    auto row = std::make_shared<Kestovar::BarracksBasicData>();
    row->idx(idx);
    row->order(order);
    row->open_cost(openCost);
    AddRow<Kestovar::BarracksBasic>(row, std::to_string(idx));
  }
  void Era(int idx, int itemValue) {
    auto row = std::make_shared<Kestovar::EraData>();
    row->idx(idx);
    row->item_value(itemValue);
    AddRow<Kestovar::Era>(row, std::to_string(idx));
  }
  void Unit(int idx, int barracks, int openCost, int productCost, int speed) {
    auto row = std::make_shared<Kestovar::BarracksUnitData>();
    row->idx(idx);
    row->barracks_idx(barracks);
    row->open_cost(engine::BigInteger(openCost));
    row->product_cost(productCost);
    row->unit_ingame_speed(speed);
    row->unit_prefab("Unit/Barracks_" + std::to_string(barracks) + "_1");
    AddRow<Kestovar::BarracksUnit>(row, std::to_string(idx));
  }
  // The first n floors open, the others recorded closed.
  void OpenFloors(int n) {
    stage().BarracksState.clear();
    for (int i = 1; i <= 3; ++i) {
      auto record = std::make_shared<BarracksData>(i, i <= n);
      record->Create();
      record->SetOpend(i <= n);
      stage().BarracksState.emplace(i, record);
    }
    stage().UpgradeData->Init();
    stage().Init();
  }
  void SetEra(int era, int torches) {
    stage().EraState->CurrentEraProperty.Value(era);
    stage().EraState->CurrentEra = era;
    stage().EraState->EraItem = torches;
  }

  // The stage built from its template, held by a registered village mode, not yet laid out.
  InGameStage& BuildStage() {
    if (!village) {
      village = std::make_unique<TestTycoon>();
      root.InGameSystem().RegisteInGame(village.get());
    }
    auto object = h.catalog().BuildNow("StageBG_01", nullptr);
    InGameStage* built = object->GetComponent<InGameStage>();
    village->curInGameStage = built;
    return *built;
  }
  // BuildStage, laid out, with the widget and the pool in place.
  InGameStage& LaidOutStage() {
    InGameStage& built = BuildStage();
    built.Init({});
    village->objectPool->Init("InGameBeggar", nullptr, InGameTycoon::kPoolSize, {});
    h.Step(2);
    return built;
  }

  engine::testing::Harness h;
  std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
};
