#include "screens/HUDBottom.h"

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "screens/BottomComponent.h"
#include "screens/PageHeroMenu.h"
#include "tutorial/TutorialSystem.h"
#include "ui/popups/PopupTemplateBuilder.h"

namespace {

bool Cleared(const char* key) {
  auto* root = GameRoot::Instance();
  return root && root->TutorialSystem().IsClearTuto(key);
}

void Lock(const engine::Ref<BottomComponent>& button, bool locked) {
  if (BottomComponent* b = button.get()) b->Set(locked);
}

}  // namespace

PageHeroMenu* HUDBottom::HeroUI() const {
  return heroUI_.get();
}

void HUDBottom::HeroUI(PageHeroMenu* page) {
  heroUI_ = page;
}

void HUDBottom::UpdateButtonState() {
  using Open = ProjectUtility::ContentsOpenType;
  Lock(stageBtn, !Cleared("1"));
  Lock(heroBtn, !ProjectUtility::IsContentsOpen(Open::ShopHeroGacha));
  Lock(farmBtn, !Cleared("2"));
  Lock(shopBtn, !ProjectUtility::IsContentsOpen(Open::OpenSubjugation));
}

void HUDBottom::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "HUDBottom",
      [](engine::GameObject& root) {
        auto& bottom = root.AddComponent<HUDBottom>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, bottom, Kestovar::UIBaseType::Page, false);
      },
      true);
}
