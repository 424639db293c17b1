#pragma once
#include "screens/IntroPage.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The second intro, opened by the village before tutorial "1": three cuts and a closing state. After
// a skipped first intro it opens at its close. Its end is the base's hide, which runs the opener's
// close action (the tutorial).
class PageIntro : public Kestovar::IntroPage {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PageIntro;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void OnCutEntered(const engine::anim::StateInfo& state) override;
  void EndIntro() override;
  void OnSkipConfirmed() override;
  bool StartsSkipped() override;
};
