#include "battle/PlayerUnit.h"

#include <memory>

#include "core/Config.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/Format.h"

namespace {

// The states the village walkers and footholds play: standing, running, the cheer a tutorial waits
// for, and the hero's pose.
std::shared_ptr<const engine::anim::AnimatorController> ModelController() {
  static const auto controller =
      engine::anim::AnimatorController::Build([](engine::anim::AnimatorController::Builder& b) {
        using Clip = engine::AnimationClip;
        b.Clip(std::make_shared<Clip>(Clip{"Unit_Idle", 1.0f, true, {}}))
            .Clip(std::make_shared<Clip>(Clip{"Unit_Run", 0.5f, true, {}}))
            .Clip(std::make_shared<Clip>(Clip{"Unit_Money", 1.0f, false, {}}))
            .Clip(std::make_shared<Clip>(Clip{"Unit_Hero", 1.0f, true, {}}))
            .State("Idle", "Unit_Idle")
            .State("Run", "Unit_Run")
            .State("Money", "Unit_Money")
            .State("Hero", "Unit_Hero")
            .Default("Idle")
            .Transition("Money", "Idle", 1.0f);
      });
  return controller;
}

}  // namespace

void PlayerUnit::BuildModel(engine::GameObject& root, const std::string& bodySprite) {
  root.AddComponent<PlayerUnit>();
  auto& collider = root.AddComponent<engine::CircleCollider2D>();
  collider.radius = 0.6f;
  auto body = engine::GameObject::Create("Body", &root.transform());
  auto& picture = body->AddComponent<engine::SpriteRenderer>();
  picture.sortingLayerName = "InGame";
  picture.sortingOrder = 20;
  if (Kestovar::Config* config = Kestovar::Config::Instance())
    picture.sprite = config->GetUnitBodyImg(bodySprite);
  body->AddComponent<engine::anim::Animator>().controller = ModelController();
}

void PlayerUnit::RegisterModels(engine::AssetCatalog& catalog) {
  // Line l of barracks b starts with the unit 1000 b + 101 l; its body stands for the line.
  for (int b = 1; b <= 3; ++b) {
    for (int l = 1; l <= 3; ++l) {
      const std::string body = engine::Format("Unit_Body_{0}", 1000 * b + 101 * l);
      catalog.RegisterTemplate(engine::Format("Unit/Barracks_{0}_{1}", b, l), "PlayerUnit",
                               [body](engine::GameObject& root) { BuildModel(root, body); });
    }
  }
  // Nine hero kinds in three grades each.
  for (int kind = 1; kind <= 9; ++kind) {
    for (int grade = 1; grade <= 3; ++grade) {
      const std::string address = engine::Format("Hero_{0}", 10000 + 100 * kind + grade);
      catalog.RegisterTemplate(address, "PlayerUnit",
                               [address](engine::GameObject& root) { BuildModel(root, address); });
    }
  }
}
