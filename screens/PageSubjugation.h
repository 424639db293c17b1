#pragma once
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "screens/InGamePageUI.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine
class HUDUnitInfoSubjugation;

// Page 4 of the bottom pager, the subjugation islands: the subjugation army panel and one place for
// two buttons, create while the army has room and start once it is full. The first visit resets the
// subjugation record and pays the skip tickets earned beyond the first chapter group; a run still
// marked from before reopens its popup.
class PageSubjugation : public InGamePageUI {
 public:
  engine::Ref<engine::ui::Button> subjBtn;
  engine::Ref<engine::ui::Button> createBtn;
  engine::Ref<HUDUnitInfoSubjugation> unitInfo;

  void Show() override;

  virtual void UpdateBtns();
  void OnClickCreate();
  void OnClickSubj();

  // The page's buttons and army panel under the page's object.
  static void Build(PageSubjugation& page);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The reset of the record and the one-time ticket grant.
  void FirstVisit();

  // The army-count subscription: made on the first show, kept for the page's life.
  engine::rx::CompositeDisposable disposables_;
  bool countSubscribed_ = false;
};
