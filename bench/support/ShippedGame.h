#pragma once
#include <memory>

#include "engine/core/Ref.h"

class GameRoot;
class StageData;
namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace Kestovar {
class Tables;
}

namespace Kestovar::bench {

// The shipped game on a fresh engine without its start-up: the shipped assets and tables, and a root of
// the shipped entries in the main mode with its stage records initialised. The canvases are made only
// when asked, since what draws on them changes what a frame costs. It ends as a run does: the engine
// first, then the root, then the tables.
struct Canvases {
  bool world = false;
  bool ui = false;
};

class ShippedGame {
 public:
  explicit ShippedGame(Canvases canvases = {});
  ~ShippedGame();
  ShippedGame(const ShippedGame&) = delete;
  ShippedGame& operator=(const ShippedGame&) = delete;

  engine::Engine& Engine() { return *engine_; }
  GameRoot& Root() { return *root_; }
  StageData& Records();
  Kestovar::Tables& Tables() { return *tables_; }
  engine::GameObject* UIRoot() { return ui_.get(); }
  // Frames of 1/60 s.
  void Tick(int frames = 1);

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<Kestovar::Tables> tables_;
  std::unique_ptr<GameRoot> root_;
  engine::Ref<engine::GameObject> world_, ui_;
};

}  // namespace Kestovar::bench
