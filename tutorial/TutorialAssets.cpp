#include "tutorial/TutorialAssets.h"

#include "engine/assets/AssetCatalog.h"
#include "tutorial/TutorialCanvasSet.h"
#include "tutorial/TutorialMapBuilder.h"
#include "tutorial/maps/TutorialMaps.h"

namespace Kestovar {

void TutorialAssets::RegisterAssets(engine::AssetCatalog& catalog) {
  RegisterTutorialMap1(catalog);
  RegisterTutorialMap2(catalog);
  RegisterTutorialMap3(catalog);
  RegisterTutorialMap4(catalog);
  RegisterTutorialMap5(catalog);
  RegisterTutorialMap9(catalog);
  RegisterTutorialMap11(catalog);
  RegisterTutorialMapAdsFree(catalog);
  RegisterTutorialMapStarterPack(catalog);

  // Until their scripts are written each map has one instant step, so that a started tutorial
  // loads, runs and ends like a real one (the cleared list, the end hook, the analytics).
  struct Placeholder {
    const char* address;
    int tutoNum;
  };
  for (const Placeholder& p :
       {Placeholder{"Tutorial_1", 1}, Placeholder{"Tutorial_2", 2}, Placeholder{"Tutorial_3", 3},
        Placeholder{"Tutorial_4", 4}, Placeholder{"Tutorial_5", 5}, Placeholder{"Tutorial_AdsFree", 101},
        Placeholder{"Tutorial_StarterPack", 102}, Placeholder{"Tutorial_9", 9},
        Placeholder{"Tutorial_11", 11}}) {
    if (catalog.Has(p.address)) continue;
    TutorialMapBuilder::Register(catalog, p.address, p.tutoNum, [](TutorialMapBuilder& map) {
      map.AddStep<TutorialCanvasSet>("CanvasSet");
    });
  }
}

}  // namespace Kestovar
