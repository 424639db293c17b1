#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Routine;
class SpriteRenderer;
class Transform;
}  // namespace engine
class InGameBarracks;
class InGameBarracksAddUI;
class InGameBarracksEnd;
class InGameBarracksFarm;
class InGameBarracksLab;
class InGameBarracksSubjugationEnd;
class InGameBarracksUpgrade;
class InGameBattle;
class InGameDungeon;
class InGameFire;
class InGamePath;
class InGameRabbit;

// The village stage "StageBG_01": the barracks floors with their unit paths, the two gathering
// grounds, the farm, the bonfire, the gem rabbit, the two battle fields, the era backgrounds, the
// era-up dim and the tutorial-only objects. Init lays it all out from the player's records, points
// the camera at the first floor and runs the launch chain before the village mode goes on.
class InGameStage : public engine::Component {
 public:
  struct EraBgObject {
    std::vector<engine::Ref<engine::GameObject>> objectList;
    int eraIndex = 0;
  };

  // Index = barracks order for the paths to the village ground, order + 3 to the subjugation ground.
  std::vector<engine::Ref<InGamePath>> SlotPathList;
  // One root per floor, index = order; the number of floors laid out.
  std::vector<engine::Ref<engine::Transform>> BarracksRoots;
  engine::Ref<InGameBarracksEnd> barracksEnd;
  engine::Ref<InGameBarracksSubjugationEnd> barracksSubjEnd;
  engine::Ref<InGameBarracksFarm> barracksFarm;
  engine::Ref<InGameBattle> ingameBattle;
  engine::Ref<engine::Transform> ingameFarmRoot;
  engine::Ref<engine::Transform> ingameSubjuiceRoot;
  engine::Ref<::InGameFire> ingameFire;
  engine::Ref<engine::SpriteRenderer> eraUpDim;
  engine::Ref<::InGameRabbit> ingameRabbit;
  engine::Ref<::InGameDungeon> ingameDungeon;
  // Shown only until tutorial "1" is cleared.
  engine::Ref<engine::GameObject> tutoRoot;
  // Index = barracks order.
  std::vector<engine::Ref<InGameBarracks>> barracksArr;
  // Element i is the background of era i + 1.
  std::vector<engine::Ref<engine::GameObject>> eraObjectList;
  engine::Ref<engine::GameObject> decoInst;
  engine::Ref<InGameBarracksAddUI> addUI;
  bool barracksLoadDone = false;
  // The laboratory and the upgrade hall; Init sets them up after the floors.
  engine::Ref<InGameBarracksLab> barracksLab;
  engine::Ref<InGameBarracksUpgrade> barracksUpgrade;

  InGameBarracksEnd* BarracksEnd() const { return barracksEnd.get(); }
  InGameBarracksSubjugationEnd* BarracksSubjEnd() const { return barracksSubjEnd.get(); }
  InGameBarracksFarm* BarracksFarm() const { return barracksFarm.get(); }
  InGameBattle* GetInGameBattle() const { return ingameBattle.get(); }
  engine::Transform* IngameFarmRoot() const { return ingameFarmRoot.get(); }
  engine::Transform* IngameSubjuiceRoot() const { return ingameSubjuiceRoot.get(); }
  // Named after the classes they answer; inside this class those names are the getters.
  ::InGameFire* InGameFire() const { return ingameFire.get(); }
  ::InGameRabbit* InGameRabbit() const { return ingameRabbit.get(); }
  ::InGameDungeon* InGameDungeon() const { return ingameDungeon.get(); }

  // Lays the stage out; onComplete runs last (may be empty). Once per village start.
  void Init(std::function<void()> onComplete);
  // Opens the floor of that order (or only reveals it under its forest with openHide); opening also
  // reveals the floor above.
  virtual void OpenBarracks(int order, bool openHide);
  // Switches the village to the current era's look.
  void OnChangeEra();
  // Hides the dim, shows it at once (opaque white), or fades it in over 0.25 s keeping its colour.
  void SetEraUpDim(bool show, bool smooth);
  void TutorialHide(bool value);
  void SetVisibleTuto(bool value);
  // The path at the order held into the list; none without paths.
  InGamePath* GetPath(int order) const;
  InGameBarracks* GetBarracksByOrder(int order) const;
  InGameBarracks* GetBarracksByIdx(int idx) const;

  void OnDestroy() override;

  // The stage object: three floors, the laboratory and the upgrade hall, six paths, both grounds,
  // the farm, the bonfire, the rabbit, the battle fields, eight era backgrounds, the dim and the
  // tutorial objects.
  static void BuildTemplate(engine::GameObject& root);
  static void RegisterAssets(engine::AssetCatalog& catalog);

 private:
  void SetEraBgObject();
  void PlaceAddUI(InGameBarracksAddUI& widget);
  void RevealAddUI();
  void OpenStep(int order, bool openHide);
  void FocusFirstBarracks();
  engine::Routine FadeInDim();

  int nextOpenFloor_ = 0;
  engine::RoutineHandle dimFade_;
};
