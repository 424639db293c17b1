#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "tutorial/TutorialEntity.h"

namespace engine::ui {
class ScrollView;
}
namespace Kestovar {
class UIBase;
}

// Holds the tutorial until a popup of its kind shows, then scrolls that popup's list to its end and
// back. No popup answers the one kind there is, so only the skip moves past the step for now.
class TutorialEntityWaitAutoScroll : public TutorialEntity {
 public:
  enum class popupType { EventProgress = 0 };

  popupType popup = popupType::EventProgress;
  float duration = 0;
  float delay = 0;
  // The first scroll view of the popup, found when the popup is.
  engine::Ref<engine::ui::ScrollView> scrollRect;

  void StartEntity() override;
  engine::Routine WaitPopup();

 protected:
  // The shown popup of that kind, or none.
  virtual Kestovar::UIBase* FindPopup(popupType kind) const;

 private:
  engine::Routine Scroll(bool vertical);
};
