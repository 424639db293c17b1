#include "tests/tutorial/TutorialTestScreens.h"

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "heroes_shop/ItemHeroMenuGroup.h"
#include "heroes_shop/PopupHeroList.h"
#include "screens/BottomComponent.h"
#include "screens/BottomStageComponent.h"
#include "screens/HUDBottom.h"
#include "screens/HUDQuestComponenet.h"
#include "screens/PageHeroMenu.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "village/PopupBarracksUpgrade.h"

namespace tuttest {

namespace {

using Kestovar::PopupTemplateBuilder;
using Kestovar::UIBaseType;

// The toggle shares the tab's object and "Lock" is its child. The button holds plain pointers to
// both, which stay valid as long as the tab's tree does.
template <class TButton = BottomComponent>
TButton& Tab(engine::GameObject& parent, const std::string& name) {
  auto tab = engine::GameObject::CreateUI(name, &parent.transform());
  auto& button = tab->AddComponent<TButton>();
  button.btn = &tab->AddComponent<engine::ui::Toggle>();
  auto lock = engine::GameObject::CreateUI("Lock", &tab->transform());
  button.lockObj = lock.get();
  return button;
}

// Gives the pager its hero page. The tests reach the cards through HeroUI() and ownGroup, so both
// links must be set here.
void HeroPage(engine::GameObject& parent, HUDBottom& bottom) {
  auto page = engine::GameObject::CreateUI("PageHeroMenu", &parent.transform());
  auto& menu = page->AddComponent<PageHeroMenu>();
  menu.ownGroup = &ItemHeroMenuGroup::Build(*page, "OwnGroup", 1000, 5);
  bottom.HeroUI(&menu);
}

}  // namespace

void RegisterTestScreens(engine::AssetCatalog& c) {
  c.RegisterTemplate(
      std::string(TestHudPart::uiPath.Path), "TestHudPart",
      [](engine::GameObject& root) {
        auto& part = root.AddComponent<TestHudPart>();
        PopupTemplateBuilder::BuildScreen(root, part, UIBaseType::Page, false);
      },
      true);
  c.RegisterTemplate(
      std::string(TestWidget::uiPath.Path), "TestWidget",
      [](engine::GameObject& root) { root.AddComponent<TestWidget>(); }, true);
  c.RegisterTemplate(
      std::string(HUDBottom::uiPath.Path), "HUDBottom",
      [](engine::GameObject& root) {
        auto& bottom = root.AddComponent<HUDBottom>();
        PopupTemplateBuilder::BuildScreen(root, bottom, UIBaseType::Page, false);
        bottom.heroBtn = &Tab(root, "HeroTab");
        bottom.farmBtn = &Tab(root, "FarmTab");
        // The stage tab needs its own component type; the other three use the default
        // BottomComponent.
        bottom.stageBtn = &Tab<BottomStageComponent>(root, "StageTab");
        bottom.shopBtn = &Tab(root, "SubjugationTab");
        HeroPage(root, bottom);
      },
      true);
  c.RegisterTemplate(
      std::string(PopupHeroList::uiPath.Path), "PopupHeroList",
      [](engine::GameObject& root) {
        auto& picker = root.AddComponent<PopupHeroList>();
        // No rows are added, which the picker test relies on when it expects no target from an
        // open picker.
        PopupTemplateBuilder::Build(root, picker, {});
      },
      true);
  c.RegisterTemplate(
      std::string(PopupBarracksUpgrade::uiPath.Path), "PopupBarracksUpgrade",
      [](engine::GameObject& root) {
        auto& panel = root.AddComponent<PopupBarracksUpgrade>();
        auto parts = PopupTemplateBuilder::Build(root, panel, {});
        auto quest = engine::GameObject::CreateUI("Quest", &parts.content->transform());
        auto& widget = quest->AddComponent<HUDQuestComponenet>();
        // TutorialTargetTest checks this name on the object that GetQuestBtn returns, so the two
        // must stay the same.
        auto reward = engine::GameObject::CreateUI("RewardBtn", &quest->transform());
        reward->AddComponent<engine::ui::Image>();
        widget.questRewardBtn = &reward->AddComponent<engine::ui::Button>();
        // The panel keeps the quest widget, and the button is reached through the widget's
        // questRewardBtn.
        panel.questBtn = &widget;
      },
      true);
}

}  // namespace tuttest
