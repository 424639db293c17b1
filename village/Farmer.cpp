/*
 * Builds the miner model for each era and gives it its animation and mining sound. RegisterModels
 * stores one template per era, and BuildModel assembles the body, animator and gold picture when a
 * template is used. Once started, the model waits for the end of the frame, takes the registry's
 * sword swing into its attack slot, reports through loadDone and then looks up the bottom HUD.
 * Attack depends on that HUD reference, so it stays silent until the lookup has succeeded.
 */
#include "village/Farmer.h"

#include <memory>
#include <string>

#include "battle/UnitBaseAttackReceiver.h"
#include "core/Animations.h"
#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/SoundPlayer.h"
#include "data/tables/SingletonScriptableObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/system/Format.h"
#include "screens/HUDBottom.h"
#include "screens/PageFarm.h"
#include "ui/UISystem.h"

namespace {

constexpr int kEras = 8;

// Walking, swinging at the rock and standing. The swing's clip is the slot the registry's sword
// swing replaces, whose event mines.
std::shared_ptr<const engine::anim::AnimatorController> MinerController() {
  // Built on the first call and then shared: the animators of all eras point at this one
  // controller.
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        using Clip = engine::AnimationClip;
        engine::AnimationEvent strike;
        // The event falls at 0.35 s of the 0.6 s swing, a little past its middle.
        strike.time = 0.35f;
        strike.functionName = "Attack";
        b.Clip(std::make_shared<Clip>(Clip{"Miner_Idle", 1.0f, true, {}}))
            .Clip(std::make_shared<Clip>(Clip{"Miner_Run", 0.5f, true, {}}))
            .Clip(std::make_shared<Clip>(Clip{"Switch_Attack", 0.6f, true, {strike}}))
            .State("Idle", "Miner_Idle")
            .State("Run", "Miner_Run")
            .State("Attack", "Switch_Attack")
            .Default("Idle")
            // The registry's swing plays once: the farmer swings again while it works.
            .Transition("Attack", "Attack", 1.0f);
      });
  return controller;
}

bool FarmPageShown(const HUDBottom* bottom) {
  const PageFarm* page = bottom ? bottom->FarmUI() : nullptr;
  // activeInHierarchy also covers the parents, so a page that is enabled under a hidden parent
  // counts as not shown.
  return page && page->gameObject().activeInHierarchy();
}

}  // namespace

void Farmer::Awake() {
  if (engine::GameObject* gold = GoldObject.get()) gold->SetActive(false);
}

void Farmer::Start() {
  StartCoroutine(TakeClipAtEndOfFrame());
}

engine::Routine Farmer::TakeClipAtEndOfFrame() {
  // The wait lets code that runs later in the same frame still set loadDone before it is called.
  co_await engine::WaitForEndOfFrame{};
  if (engine::anim::Animator* animator = Anim.get())
    if (const Kestovar::Animations* registry = Kestovar::Animations::Instance())
      registry->ChangeClip("Unit_Attack_Sword", *animator, "Switch_Attack");
  // Comes after the clip change, so a state replayed from here uses the new swing. It runs even
  // when the animator or the registry is absent, and bottom has not been looked up yet at this
  // point.
  if (loadDone) loadDone();
  if (GameRoot* root = GameRoot::Instance(); root && root->Find<Kestovar::UISystem>())
    bottom = root->UISystem().GetUI<HUDBottom>();
}

void Farmer::Attack() {
  if (!FarmPageShown(bottom.get())) return;
  if (auto* sound = Kestovar::SingletonScriptableObject<Kestovar::SoundPlayer>::Instance())
    sound->PlaySound("effect_vorel_mining");
}

void Farmer::BuildModel(engine::GameObject& root, int era) {
  auto& farmer = root.AddComponent<Farmer>();
  auto body = engine::GameObject::Create("Body", &root.transform());
  auto& picture = body->AddComponent<engine::SpriteRenderer>();
  picture.sortingLayerName = "InGame";
  picture.sortingOrder = 20;
  Kestovar::Config* config = Kestovar::Config::Instance();
  // Era 3 gives "Unit_W_Miner_03", the same name RegisterModels uses for the template. Without a
  // Config the model is still built, just without pictures.
  if (config) picture.sprite = config->GetUnitBodyImg(engine::Format("Unit_W_Miner_{0:00}", era));
  body->transform().localScale({0.6f, 0.6f, 1});
  auto& animator = body->AddComponent<engine::anim::Animator>();
  animator.controller = MinerController();
  body->AddComponent<UnitBaseAttackReceiver>();
  farmer.Anim = &animator;
  auto gold = engine::GameObject::Create("Gold", &root.transform());
  gold->transform().localPosition({0.3f, 0.7f, 0});
  auto& coin = gold->AddComponent<engine::SpriteRenderer>();
  coin.sortingLayerName = "InGame";
  // One above the body's 20 in the same layer, so the gold is drawn in front of the farmer.
  coin.sortingOrder = 21;
  if (config) coin.sprite = config->GetIngameImg("Ingame_Icon_Goods_GameMoney");
  gold->transform().localScale({0.4f, 0.4f, 1});
  farmer.GoldObject = gold;
}

void Farmer::RegisterModels(engine::AssetCatalog& catalog) {
  // Eras count from 1 to kEras inclusive. Each builder captures its era by value because it runs
  // after the loop variable is gone.
  for (int era = 1; era <= kEras; ++era)
    catalog.RegisterTemplate(engine::Format("Unit_W_Miner_{0:00}", era), "Farmer",
                             [era](engine::GameObject& root) { BuildModel(root, era); });
}
