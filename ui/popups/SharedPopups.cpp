/*
 * Registers the shared popups' templates and supplies what their builders and screens have in
 * common: localized text, the way to the UI manager and ready-made UI pieces. AddBox creates the
 * placed objects to which the text, image, gauge, scroll and button helpers add their components.
 * Those helpers return the component the caller is likely to set up further, not the object that
 * holds it. InstallHooks sends requests for the reward list to a UISystem.
 */
#include "ui/popups/SharedPopups.h"

#include "core/GameRoot.h"
#include "core/RewardScreens.h"
#include "core/effects/EffectSystem.h"
#include "data/player/PlayerContext.h"
#include "data/tables/Localize.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupAddReward.h"
#include "ui/popups/PopupGetRewardInfo.h"
#include "ui/popups/PopupItemContentReward.h"
#include "ui/popups/PopupItemInfo.h"
#include "ui/popups/PopupItemInfoHero.h"
#include "ui/popups/PopupMessage.h"
#include "ui/popups/PopupMultipleCheck.h"
#include "ui/popups/PopupOfflineReward.h"
#include "ui/popups/PopupRewardEvent.h"
#include "ui/popups/PopupToastHeroAdvent.h"
#include "ui/popups/PopupToastHeroReward.h"
#include "ui/popups/PopupToastMessageRich.h"
#include "ui/popups/PopupToastNextEraStart.h"
#include "ui/popups/PopupToastQuestMessage.h"
#include "ui/popups/PopupToastmessage.h"

namespace Kestovar {

namespace {

// T needs a static uiPath and a static BuildTemplate. A popup derived from another must declare
// both itself: the inherited ones would compile too, and would register the base's template under
// the base's address.
template <class T>
void Register(engine::AssetCatalog& catalog, const char* rootName) {
  catalog.RegisterTemplate(
      std::string(T::uiPath.Path), rootName, [](engine::GameObject& root) { T::BuildTemplate(root); }, true);
}

}  // namespace

void SharedPopups::RegisterAssets(engine::AssetCatalog& catalog) {
  Register<PopupMessage>(catalog, "PopupMessage");
  Register<PopupToastmessage>(catalog, "PopupToastmessage");
  Register<PopupToastMessageRich>(catalog, "PopupToastMessageRich");
  Register<PopupToastHeroAdvent>(catalog, "PopupToastHeroAdvent");
  Register<PopupToastHeroReward>(catalog, "PopupToastHeroReward");
  Register<PopupToastNextEraStart>(catalog, "PopupToastNextEraStart");
  Register<PopupToastQuestMessage>(catalog, "PopupToastQuestMessage");
  Register<PopupGetRewardInfo>(catalog, "PopupGetRewardInfo");
  Register<PopupItemContentReward>(catalog, "PopupItemContentReward");
  Register<PopupItemInfo>(catalog, "PopupItemInfo");
  Register<PopupItemInfoHero>(catalog, "PopupItemInfoHero");
  Register<PopupRewardEvent>(catalog, "PopupRewardEvent");
  Register<PopupAddReward>(catalog, "PopupAddReward");
  Register<PopupMultipleCheck>(catalog, "PopupMultipleCheck");
  // The root name here lacks the "Popup" prefix that the other entries have.
  Register<PopupOfflineReward>(catalog, "OfflineReward");
}

void SharedPopups::InstallHooks(UISystem& ui) {
  // The hook keeps this plain pointer, so ui must live for as long as the hook can be called.
  // Installing again replaces the earlier hook.
  UISystem* manager = &ui;
  Kestovar::RewardScreens::Current().OpenRewardInfo =
      [manager](const std::vector<int>& types, const std::vector<int>& idxs,
                const std::vector<engine::BigInteger>& values, bool reward) {
        // The lists are copied into the callback, so it does not depend on the hook's arguments
        // still existing when the popup is set up.
        manager->OpenUI<PopupGetRewardInfo>([types, idxs, values, reward](PopupGetRewardInfo& popup) {
          popup.Init(types, idxs, values, reward);
        });
      };
}

const Localize* SharedPopups::LocalizeTable() {
  auto table = Kestovar::PlayerContext::Table<Localize>();
  // The raw pointer does not keep the table alive; Text and Format use it at once and do not store
  // it.
  return table.get();
}

std::string SharedPopups::Text(const std::string& key) {
  const Localize* table = LocalizeTable();
  if (!table) return "empty!!" + key;
  return LocalizeExtention::GetString(*table, key);
}

UISystem* SharedPopups::ManagerOf(const engine::Component& component) {
  // The climb starts at the component's own object, and the first screen that has a manager wins.
  // A screen without one is passed over, so a nested screen can still find the manager of the
  // screen around it.
  for (engine::Transform* t = &component.transform(); t; t = t->parent())
    for (UIBase* screen : t->gameObject().GetComponents<UIBase>())
      if (UISystem* ui = screen->Manager()) return ui;
  GameRoot* root = GameRoot::Instance();
  // The cast gives null when the effects hold no UI system or one of another type, so callers must
  // be ready for null.
  return root ? dynamic_cast<UISystem*>(root->EffectSystem().uiSystem) : nullptr;
}

engine::GameObject& SharedPopups::AddBox(engine::GameObject& parent, const std::string& name,
                                         engine::Vector2 pos, engine::Vector2 size) {
  auto go = engine::GameObject::CreateUI(name, &parent.transform());
  if (engine::ui::RectTransform* rt = go->rectTransform()) {
    // Both anchors sit on one point, so sizeDelta is the size itself and pos is the offset from
    // the parent's centre.
    rt->anchorMin({0.5f, 0.5f});
    rt->anchorMax({0.5f, 0.5f});
    rt->pivot({0.5f, 0.5f});
    rt->anchoredPosition(pos);
    rt->sizeDelta(size);
  }
  return *go;
}

engine::ui::Text& SharedPopups::AddText(engine::GameObject& parent, const std::string& name,
                                        engine::Vector2 pos, engine::Vector2 size, int fontSize) {
  auto& text = AddBox(parent, name, pos, size).AddComponent<engine::ui::Text>();
  text.fontSize(fontSize);
  // A label must not catch touches meant for what lies under it, such as the button that AddButton
  // puts it on.
  text.raycastTarget = false;
  return text;
}

engine::ui::Image& SharedPopups::AddImage(engine::GameObject& parent, const std::string& name,
                                          engine::Vector2 pos, engine::Vector2 size, engine::Color color) {
  auto& image = AddBox(parent, name, pos, size).AddComponent<engine::ui::Image>();
  image.color(color);
  // Images made here let touches through; a caller that wants one to be touched has to turn this
  // on again.
  image.raycastTarget = false;
  return image;
}

std::shared_ptr<const engine::anim::AnimatorController> SharedPopups::ScaleShowLook(const char* show,
                                                                                    const char* idle) {
  return engine::anim::AnimatorController::Build([show, idle](engine::anim::AnimatorController::Builder& b) {
    using Clip = engine::AnimationClip;
    // The flag after the length decides the looping: false lets the show clip end and hand over to
    // "Idle", true keeps the idle clip running.
    b.Clip(std::make_shared<Clip>(Clip{show, 0.3f, false, {}}))
        .Clip(std::make_shared<Clip>(Clip{idle, 1.0f, true, {}}))
        .State("ScaleShow", show)
        .State("Idle", idle)
        .Default("Idle")
        .Transition("ScaleShow", "Idle", 1.0f);
  });
}

// The fill must already be a child of its bar and have a RectTransform, since both are used
// without a test.
engine::ui::Slider& SharedPopups::AddSlider(engine::ui::Image& fill) {
  engine::GameObject& bar = fill.transform().parent()->gameObject();
  engine::ui::RectTransform* barRect = bar.rectTransform();
  engine::ui::RectTransform* fillRect = fill.gameObject().rectTransform();
  // A fill made lower than its bar keeps that margin; one made without a size has none.
  const float height = fillRect->sizeDelta().y;
  // The size is read before the anchors change, because with stretched anchors sizeDelta means the
  // difference from the parent. A fill 20 high in a bar 30 high gives 20 - 30 = -10, which later
  // yields 30 - 10 = 20 again; a fill of height 0 or as high as the bar gives 0.
  const float margin =
      barRect && height > 0 && height < barRect->sizeDelta().y ? height - barRect->sizeDelta().y : 0;
  // The slider moves the right anchor; the left one stays on the bar's left edge.
  fillRect->anchorMin({0, 0});
  // The vertical anchors 0 and 1 tie the fill's height to the bar, while equal horizontal anchors
  // start it at no width.
  fillRect->anchorMax({0, 1});
  // The zero x adds nothing to the width, so the anchors alone set it: with the right anchor at
  // 0.5 the fill covers exactly half the bar.
  fillRect->sizeDelta({0, margin});
  fillRect->anchoredPosition({0, 0});
  // Calling this again for the same bar points its slider at the new fill instead of adding a
  // second slider.
  engine::ui::Slider* slider = bar.GetComponent<engine::ui::Slider>();
  if (!slider) slider = &bar.AddComponent<engine::ui::Slider>();
  slider->fillRect = fillRect;
  return *slider;
}

engine::ui::Slider& SharedPopups::AddGauge(engine::GameObject& parent, const std::string& name,
                                           engine::Vector2 pos, engine::Vector2 size, engine::Color fillColor,
                                           engine::ui::Image** fill) {
  engine::GameObject& gauge = AddBox(parent, name, pos, size);
  // The back is added before the fill, since later siblings draw on top.
  AddImage(gauge, "Back", {0, 0}, size, {0.12f, 0.12f, 0.12f, 0.85f});
  // Made as large as the gauge, the fill gets a margin of 0 from AddSlider and covers the full
  // height.
  engine::ui::Image& image = AddImage(gauge, "Fill", {0, 0}, size, fillColor);
  if (fill) *fill = &image;
  return AddSlider(image);
}

engine::ui::ScrollView& SharedPopups::AddScrollColumn(engine::GameObject& parent, engine::Vector2 pos,
                                                      engine::Vector2 size, float spacing) {
  engine::GameObject& viewport = AddBox(parent, "ScrollView", pos, size);
  // Made directly and not through AddImage, this invisible image keeps its default raycastTarget,
  // so the view's empty area is not closed to touches by this helper.
  viewport.AddComponent<engine::ui::Image>().color({0, 0, 0, 0});
  // The height starts at 0 because the size fitter below sets it from the children.
  engine::GameObject& list = AddBox(viewport, "List", {0, 0}, {size.x, 0});
  engine::ui::RectTransform& listRt = *list.rectTransform();
  // Top anchors and a top pivot replace AddBox's centred ones, so the column grows downward as
  // children are added; centred, it would grow both ways and push its first rows above the view.
  listRt.anchorMin({0.5f, 1});
  listRt.anchorMax({0.5f, 1});
  listRt.pivot({0.5f, 1});
  listRt.anchoredPosition({0, 0});
  auto& group = list.AddComponent<engine::ui::VerticalLayoutGroup>();
  group.spacing = spacing;
  // Without forced expansion the children are not spread over spare room.
  group.childForceExpandWidth = false;
  group.childForceExpandHeight = false;
  // Three children 100 high with a spacing of 10 make the column 3 * 100 + 2 * 10 = 320 high,
  // leaving padding aside.
  list.AddComponent<engine::ui::ContentSizeFitter>().verticalFit =
      engine::ui::ContentSizeFitter::PreferredSize;
  auto& scroll = viewport.AddComponent<engine::ui::ScrollView>();
  scroll.content = &listRt;
  scroll.horizontal = false;
  scroll.movementType = engine::ui::MovementType::Clamped;
  return scroll;
}

engine::ui::Button& SharedPopups::AddButton(engine::GameObject& parent, const std::string& name,
                                            engine::Vector2 pos, engine::Vector2 size,
                                            engine::ui::Text** label) {
  engine::GameObject& go = AddBox(parent, name, pos, size);
  // This image is the surface that takes the touches, as the label above it lets them through.
  go.AddComponent<engine::ui::Image>().color({0.3f, 0.55f, 0.85f, 1});
  auto& button = go.AddComponent<engine::ui::Button>();
  engine::ui::Text& text = AddText(go, "Text", {0, 0}, size, 34);
  if (label) *label = &text;
  return button;
}

}  // namespace Kestovar
