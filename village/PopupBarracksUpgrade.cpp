#include "village/PopupBarracksUpgrade.h"

#include "screens/HUDQuestComponenet.h"
#include "village/VillagePopupTemplate.h"

engine::GameObject* PopupBarracksUpgrade::GetQuestBtn() const {
  HUDQuestComponenet* quest = questBtn.get();
  return quest ? quest->GetQuestBtnObj() : nullptr;
}

void PopupBarracksUpgrade::Init() {
  inited = true;
}

void PopupBarracksUpgrade::RegisterAssets(engine::AssetCatalog& catalog) {
  Kestovar::VillagePopupTemplate::Register<PopupBarracksUpgrade>(catalog, "PopupBarracksUpgrade");
}
