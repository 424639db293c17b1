#pragma once
#include "engine/core/Ref.h"
#include "village/InGameMode.h"

namespace engine {
class AssetCatalog;
namespace tween {
class TweenAnimation;
}
}  // namespace engine
class InGameTutorialBattle;

// The mode of the tutorial scene: it opens the tutorial battle page on the first battle and turns the
// same field and page into the second.
class InGameTutorial : public InGameMode {
 public:
  engine::Ref<engine::tween::TweenAnimation> cameraTween;
  engine::Ref<InGameTutorialBattle> TutorialBattle;
  int TutorialStageNum1 = 10001;
  static constexpr int TutorialStageNum2 = 10002;

  void LoadUI() override;
  // The first battle's units go, and the second battle starts on the open page.
  void PlayNextGame();
  void ShakeCamera();

  // "TutorialScene": the camera with its shake, the mode and a battle field like the stage's.
  static void RegisterAssets(engine::AssetCatalog& catalog);
};
