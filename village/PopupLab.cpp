#include "village/PopupLab.h"

#include "engine/core/Transform.h"
#include "village/VillagePopupTemplate.h"

void PopupLab::Awake() {
  UIBase::Awake();
}

void PopupLab::OnDestroy() {
  disposables.Clear();
}

void PopupLab::Init(int p) {
  pageIndex = p;
}

void PopupLab::OnClickPageBtn(int p) {
  pageIndex = p;
}
void PopupLab::FocusTarget(int) {}
engine::Transform* PopupLab::GetUnitNodePos(int) const {
  return nullptr;
}
void PopupLab::OpenedItemInfo() {}
void PopupLab::SetNodeList() {}
void PopupLab::InitNodeData() {}
void PopupLab::InitNodeLine(const std::vector<engine::Ref<ItemLab>>&, std::vector<int>) {}
void PopupLab::SetToggleReddot(int) {}
void PopupLab::InitEraData() {}
void PopupLab::OnHideAfter() {
  disposables.Clear();
  UIBase::OnHideAfter();
}

void PopupLab::RegisterAssets(engine::AssetCatalog& catalog) {
  Kestovar::VillagePopupTemplate::Register<PopupLab>(catalog, "PopupLab");
}
