#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/ILocalizeRefresh.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace anim {
class Animator;
}
}  // namespace engine
class ItemChapter;

// The chapter-move animation: the chapter cards in chapter order, the animator moving from the
// current chapter to the next, and an action once the popup has hidden.
class PopupStageChapterClearEvent : public Kestovar::UIBase, public Kestovar::ILocalizeRefresh {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::PopupStageChapterClearEvent;

  std::vector<engine::Ref<ItemChapter>> chapterList;
  std::function<void()> compEvent;
  int maxChapter = 0;
  int curChapterIdx = 0;
  int nextChapterIdx = 0;
  std::function<void()> hideEvent;

  void Init(int curChapter);
  engine::Routine WaitAnimation(engine::anim::Animator* anim, std::string key);
  void RefreshText() override {}
  void SetClearAnimation(int, std::function<void()>) {}
  void OnAnimationCurHide() {}
  void OnAnimationNextShow() {}
  // The chapter number in a card object's name: the first part between "_" that reads as an
  // integer; 0 when none does.
  static int ChapterNumberOf(const std::string& name);

  void OnShowAfter() override;
  void Hide() override;
  void OnHideAfter() override;

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool localizeRegistered_ = false;
};
