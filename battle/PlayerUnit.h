#pragma once
#include <string>

#include "battle/UnitBase.h"

namespace engine {
class AssetCatalog;
class GameObject;
}  // namespace engine

// A unit of the player's side. Every unit and hero model carries one.
class PlayerUnit : public UnitBase {
 public:
  // The models the tables name: "Unit/Barracks_<barracks>_<line>" for the nine unit lines and
  // "Hero_<idx>" for the heroes. Until the battle brings its own, each is a body picture with an
  // animator ("Idle", "Run", "Money", "Hero") and a circle collider.
  static void RegisterModels(engine::AssetCatalog& catalog);
  // One model: the unit component on the root, the collider beside it, the picture and its
  // animator on the child "Body".
  static void BuildModel(engine::GameObject& root, const std::string& bodySprite);
};
