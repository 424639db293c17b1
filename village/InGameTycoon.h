#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "village/InGameMode.h"

namespace engine {
class AssetCatalog;
class Transform;
namespace tween {
class TweenAnimation;
}
}  // namespace engine
template <class T>
class ObjectPool;
class InGameBeggar;
class InGamePath;
class InGameStage;

// The village mode (game types Main and Event): opens the village HUD, brings in the stage
// "StageBG_01", keeps the pool of walkers and puts the saved army back on the grounds. Whatever
// makes a unit walk from a barracks asks it for a walker.
class InGameTycoon : public InGameMode {
 public:
  // Two grounds of GroundMaxUnit walkers each.
  static constexpr int kPoolSize = 80;

  InGameTycoon();
  ~InGameTycoon() override;

  // Parent of every pooled walker.
  engine::Ref<engine::Transform> ProductRoot;
  // The walker template the pool instantiates.
  std::string ProductRef = "InGameBeggar";
  // The camera shake, restarted by ShakeCamera.
  engine::Ref<engine::tween::TweenAnimation> cameraTween;
  std::unique_ptr<ObjectPool<InGameBeggar>> objectPool;
  // Walkers taken from the pool and not yet returned, in the order they were taken.
  std::vector<engine::Ref<InGameBeggar>> activeObjs;
  // The village stage once it has arrived.
  engine::Ref<InGameStage> curInGameStage;
  // Set when the stage was asked for; never cleared.
  bool loadStage = false;

  // Opens the HUD and asks for the stage once.
  void Load() override;
  void LoadUI() override;
  // Takes the village down: screens, walkers, the stage and the pool's idle walkers.
  void UnLoad() override;
  // Takes a walker from the pool and starts it walking unit idx from the floor of barracks
  // barracksIdx to its ground (the subjugation ground with subjugation); onLoad gets it once its
  // model has loaded.
  void CreateProduct(int idx, int barracksIdx, std::function<void(InGameBeggar*)> onLoad = {},
                     bool subjugation = false);
  // The walker at that place of activeObjs, or none.
  InGameBeggar* GetActiveProduct(int index) const;
  // The stage's path of that order (held into the list); none without a stage.
  InGamePath* GetPath(int order) const;
  // Restarts the camera shake from its beginning.
  void ShakeCamera();
  // Lets the pool grow after a floor opened.
  virtual void CheckPoolSize();
  // Asks the pool to put its idle walkers to sleep (the developer window's button).
  void RemoveAllBeggar();

  // The scene "InGameTycoon": the mode, its camera with the controller and the shake, the walkers' parent.
  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  void OnStageArrived(engine::GameObject* instance);
  void CompleteStage();
  void PlaceArmy();
  // Takes a walker from the pool; once handed out it is listed and returns itself when it ends.
  void Take(std::function<void(InGameBeggar&)> start);
  int BarracksOrder(int barracksIdx) const;
};
