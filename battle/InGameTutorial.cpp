/*
 * Sets up the tutorial scene and takes the player through two battles on one field. The scene
 * factory builds the camera rig, the field with its battle controller and the mode, and links them
 * by references. LoadUI opens the battle page and starts the first battle on it. PlayNextGame ends
 * that battle and sets up the second on the same page, so it needs that page to be open still.
 */
#include "battle/InGameTutorial.h"

#include "battle/InGameTutorialBattle.h"
#include "battle_screens/PageTutorialBattle.h"
#include "core/GameRoot.h"
#include "core/SoundPlayer.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenAnimation.h"
#include "screens/Loading.h"
#include "ui/UISystem.h"
#include "village/PanAndZoom.h"

namespace {

void PlayBgm(const char* key) {
  if (auto* sound = Kestovar::SoundPlayer::Instance()) sound->PlayBGM(key, true);
}

}  // namespace

void InGameTutorial::LoadUI() {
  PlayBgm("bgm_vorel_main");
  InGameMode::LoadUI();
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  if (Loading* loading = root->Loading.get()) loading->Hide(true, 0);
  // The page's callback may run after the mode has gone, so it holds a Ref and looks up the mode
  // and its battle again before it touches them.
  engine::Ref<InGameTutorial> self(this);
  root->UISystem().OpenUI<PageTutorialBattle>([self](PageTutorialBattle& page) {
    InGameTutorial* mode = self.get();
    InGameTutorialBattle* battle = mode ? mode->TutorialBattle.get() : nullptr;
    if (!battle) return;
    battle->SetChapter(11, -1, false, false);
    page.Init(mode->TutorialStageNum1, -1, battle);
  });
}

void InGameTutorial::PlayNextGame() {
  InGameTutorialBattle* battle = TutorialBattle.get();
  // The first battle ends before the second chapter is set, because both run on the same battle
  // object.
  if (battle) battle->EndBattle(false);
  PlayBgm("bgm_boss");
  GameRoot* root = GameRoot::Instance();
  if (!root || !battle) return;
  if (auto* page = root->UISystem().GetUI<PageTutorialBattle>()) {
    battle->SetChapter(14, -1, false, true);
    page->Init(TutorialStageNum2, -1, battle);
  }
}

void InGameTutorial::ShakeCamera() {
  if (engine::tween::TweenAnimation* shake = cameraTween.get()) shake->Restart();
}

void InGameTutorial::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterScene("TutorialScene", [](engine::Scene&) {
    auto [controller, shake] = CreateCameraRig();
    // The tutorial's field stands still under a fixed view.
    controller.boundMinX = 0;
    // Equal limits on both axes leave the camera no range to pan in.
    controller.boundMaxX = 0;
    controller.boundMinY = 0;
    controller.boundMaxY = 0;

    auto field = engine::GameObject::Create("TutorialBattleField");
    auto& battle = field->AddComponent<InGameTutorialBattle>();
    InGameBattle::BuildField(*field, battle);
    auto boss = engine::GameObject::Create("BossRespawnPoint", &field->transform());
    // The boss point is a child of the field, three units to the right of its origin.
    boss->transform().localPosition({3.0f, 0, 0});
    battle.BossRespawnPoint = &boss->transform();

    auto& mode = engine::GameObject::Create("InGameTutorial")->AddComponent<InGameTutorial>();
    mode.ingameCamera = &controller;
    mode.cameraTween = &shake;
    mode.TutorialBattle = &battle;
  });
}
