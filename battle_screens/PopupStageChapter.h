#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
}

class ItemChapter;

// The chapter list the stage map's chapter button opens: one card per chapter, from the first.
class PopupStageChapter : public Kestovar::UIBase {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupStageChapter;

  // The cards, the template's card first.
  std::vector<engine::Ref<ItemChapter>> chapterList;
  int maxChapter = 0;
  std::function<void(int)> onClick;
  int openedChapter = 0;
  // The highest chapter number of the content.
  int totalMaxChapter = 0;

  // Clones the template's card until there is one card per chapter number.
  void Awake() override;
  // Binds card i to chapter i + 1; curChapter does not change what the cards show.
  void Init(int curChapter);
  void OnClickChapter(int idx);
  void OnHideAfter() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);
};
