#include "screens/HUDQuest.h"

#include <string>

#include "core/GameRoot.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/RectTransform.h"
#include "screens/HUDLeft.h"
#include "screens/HudRight.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"

HUDQuest::HUDQuest() : HUDSlide({HUDType::All, HUDType::OnlyBottom}, NormalSortingOrder) {}

void HUDQuest::CustomSortingOrder() {
  UIBase::CustomSortingOrder();
  ApplyNormalOrder();
}

void HUDQuest::Awake() {
  UIBase::Awake();
  // Created inside its own load: the manager is the root's, which has not marked it as its own yet.
  Kestovar::UISystem* ui = Manager();
  if (!ui)
    if (GameRoot* root = GameRoot::Instance()) ui = root->Find<Kestovar::UISystem>();
  if (!ui) return;
  // Each column keeps its own placement under its anchor, wherever the anchor stands.
  engine::Ref<HUDQuest> self(this);
  ui->OpenUI<HUDLeft>([self](HUDLeft& left) {
    if (!self) return;
    if (engine::Transform* anchor = self->hudLeftTrans.get()) left.transform().SetParent(anchor, false);
    left.Init();
  });
  ui->OpenUI<HudRight>([self](HudRight& right) {
    if (!self) return;
    if (engine::Transform* anchor = self->hudRightTrans.get()) right.transform().SetParent(anchor, false);
    right.Init();
  });
}

namespace {

engine::Ref<engine::Transform> Anchor(engine::GameObject& root, const char* name, float x) {
  auto anchor = engine::GameObject::CreateUI(name, &root.transform());
  if (engine::ui::RectTransform* rt = anchor->rectTransform()) {
    rt->anchorMin({x, 0.5f});
    rt->anchorMax({x, 0.5f});
    rt->pivot({0.5f, 0.5f});
    rt->anchoredPosition({x < 0.5f ? 100.0f : -100.0f, 100});
    rt->sizeDelta({0, 0});
  }
  return &anchor->transform();
}

}  // namespace

void HUDQuest::BuildTemplate(engine::GameObject& root) {
  auto& quest = root.AddComponent<HUDQuest>();
  Kestovar::PopupTemplateBuilder::BuildScreen(root, quest, Kestovar::UIBaseType::Page, false);
  // The container's own slide moves its content only: the columns under the anchors slide themselves.
  auto content = engine::GameObject::CreateUI("Content", &root.transform());
  engine::tween::TweenAnimation& slide = AddSlideTween(*content, 0, -300);
  BindSlideTween(slide, quest);
  quest.appearTween.emplace_back(&slide);
  quest.hudLeftTrans = Anchor(root, "HUDLeftAnchor", 0);
  quest.hudRightTrans = Anchor(root, "HUDRightAnchor", 1);
}

void HUDQuest::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(std::string(uiPath.Path), "HUDQuest", &HUDQuest::BuildTemplate, true);
}
