#pragma once
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/system/Vector3.h"
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
class AssetCatalog;
class GameObject;
namespace anim {
class Animator;
}
namespace ui {
class Button;
}
}  // namespace engine

// The "+" button the village ground puts on its next foothold to open. It looks usable once the
// era allows the foothold, and its arrow points at it then, once the hero-slot tutorial is behind
// the player.
class InGameHeroSlotAddUI : public InGameFloatingUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameHeroSlotAddUI;
  // The tutorial that shows the hero footholds.
  static constexpr const char* kSlotTutorial = "8";

  engine::Ref<engine::anim::Animator> anim;
  engine::Ref<engine::ui::Button> btn;
  engine::Ref<engine::GameObject> focusArrow;
  // Run by the button when set (the foothold in add mode sets it).
  std::function<void()> OnClickEvent;

  // Stands at pos, shown, with the arrow hidden.
  void SetSlot(engine::Vector3 pos);
  // The usable or the disabled look; the arrow shows with the usable look, after the running
  // tutorial when the hero-slot tutorial runs or is still ahead.
  void SetAni(bool normal);
  void PlayAni();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
  // A hidden animator forgets its state: shown again, the button takes the look it had.
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // The one look the arrow waits to take when the running tutorial ends; a later call replaces it.
  struct PendingArrow {
    bool normal = false;
    bool cancelled = false;
  };
  void ShowArrow(bool show);

  std::weak_ptr<PendingArrow> pending_;
  // The look last asked for: 0 none yet, 1 usable, 2 disabled.
  int look_ = 0;
};
