#include "battle_screens/PopupToastChapterClear.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "ui/popups/SharedPopups.h"

void PopupToastChapterClear::Init(const std::string& chapterName, int chapter) {
  chapterIdx = chapter;
  ShowToast(Kestovar::SharedPopups::Format("str_chapter_clear", chapterName));
}

void PopupToastChapterClear::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupToastChapterClear",
      [](engine::GameObject& root) { BuildToast(root, root.AddComponent<PopupToastChapterClear>()); }, true);
}
