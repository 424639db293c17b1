#pragma once
#include <functional>

#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

// The fever page: the player drags the pressed dust onto the collector, and a drop there runs the
// dust's delete action. The drag gesture comes with the fever screens; here is the page the village's
// dust opens and the action it hands over.
class PageFever : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PageFever;

  // Run by a drop on the collector.
  std::function<void()> OnDelete;
  bool tutorialMode = false;

  void AddDeleteListener(std::function<void()> action) { OnDelete = std::move(action); }
  void TutorialMode(bool value) { tutorialMode = value; }

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
