#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "tutorial/TutorialEntity.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ItemCardButtonUpgrade;

// Lays a translucent proxy over every upgrade button of the open barracks-upgrade panel and waits
// until the summed upgrade level of the barracks lines has risen by targetLevel.
class TutorialEntityWaitBarracksUpgrade : public TutorialEntity {
 public:
  // The undo-ledger key of the cards' tutorial mode.
  static constexpr const char* kCardModeKey = "barracks_card_tutorial";

  int targetLevel = 0;
  // Shown during the step.
  std::vector<engine::Ref<engine::GameObject>> arrowList;

  void StartEntity() override;

  // The sum over the BarracksBasic rows of their lines' upgrade levels.
  static int SummedLevel();
  // The proxies built at the start, in card order.
  const std::vector<engine::Ref<engine::GameObject>>& Proxies() const { return proxies_; }

 private:
  engine::Routine Check();
  void OnProxy(engine::Transform* button);
  static ItemCardButtonUpgrade* CardOf(engine::Transform* button);
  static void LeaveTutorialMode(const std::vector<engine::Ref<ItemCardButtonUpgrade>>& cards);

  std::vector<engine::Ref<engine::GameObject>> proxies_;
  // The cards this step put into tutorial mode, shared with the undo that takes them out of it.
  std::shared_ptr<std::vector<engine::Ref<ItemCardButtonUpgrade>>> tutorialCards_ =
      std::make_shared<std::vector<engine::Ref<ItemCardButtonUpgrade>>>();
};
