#include "screens/HUDQuestComponenet.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

engine::GameObject* HUDQuestComponenet::GetQuestBtnObj() const {
  engine::ui::Button* button = questRewardBtn.get();
  return button ? &button->gameObject() : nullptr;
}

engine::Transform* HUDQuestComponenet::GetQuestBtnTrans() const {
  engine::ui::Button* button = questRewardBtn.get();
  return button ? &button->transform() : nullptr;
}

void HUDQuestComponenet::Hide() {
  gameObject().SetActive(false);
}

void HUDQuestComponenet::ShowQuest(bool show) {
  gameObject().SetActive(show);
}
