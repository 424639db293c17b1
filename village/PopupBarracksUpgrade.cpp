#include "village/PopupBarracksUpgrade.h"

#include "screens/HUDQuestComponenet.h"

engine::GameObject* PopupBarracksUpgrade::GetQuestBtn() const {
  HUDQuestComponenet* quest = questBtn.get();
  return quest ? quest->GetQuestBtnObj() : nullptr;
}
