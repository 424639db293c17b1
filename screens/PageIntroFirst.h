#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "screens/IntroPage.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Image;
}
}  // namespace engine

// The first-play intro: five animated cuts that a new player sees once, right after start-up. Its
// normal end runs the opener's close event (which fades into the tutorial) and puts up the black
// cover; skip-all goes straight to the main game type.
class PageIntroFirst : public Kestovar::IntroPage {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PageIntroFirst;
  // How long after the last cut begins the intro ends by itself.
  static constexpr float AutoEndDelay = 4.0f;

  // Runs when the intro ends normally, at most once; set by the opener through Init.
  std::function<void()> onCloseEvent;
  // Set when the player confirms skip-all; for the whole process, never saved.
  static bool SkipIntro;
  // The game's emblem in the first cut.
  engine::Ref<engine::ui::Image> emblem;

  void Init(std::function<void()> onClose);
  // Runs the close event (once), hides the page and puts up the loading overlay's black cover. A
  // second call while the page is going does nothing.
  void Hide() override;
  void OnEnable() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void OnCutEntered(const engine::anim::StateInfo& state) override;
  void EndIntro() override;
  void OnSkipConfirmed() override;

 private:
  bool ending_ = false;
};
