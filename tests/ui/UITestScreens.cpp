/*
 * Supplies the templates from which the screen tests build their popups, pages and widgets, plus
 * the log that the recording classes append to. RegisterTemplates fills the catalog with one
 * builder per address. The popup and screen builders add the component to the root, let
 * PopupTemplateBuilder assemble it and then run an optional extra step, so that step can override
 * what the assembly set.
 */
#include "tests/ui/UITestScreens.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "ui/popups/PopupTemplateBuilder.h"

namespace uitest {

using Kestovar::PopupTemplateBuilder;
using Kestovar::UIBaseType;

// The list is created on the first call and shared by the whole process, so entries stay until a
// caller clears them.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// The base hook runs first here and in the next three, so an entry that the base call itself
// causes lands before this one.
void RecordingPopup::OnShowBefore() {
  UIBase::OnShowBefore();
  Log().push_back(name() + ".OnShowBefore");
}
void RecordingPopup::OnShowAfter() {
  UIBase::OnShowAfter();
  Log().push_back(name() + ".OnShowAfter");
}
void RecordingPopup::OnHideBefore() {
  UIBase::OnHideBefore();
  Log().push_back(name() + ".OnHideBefore");
}
void RecordingPopup::OnHideAfter() {
  UIBase::OnHideAfter();
  Log().push_back(name() + ".OnHideAfter");
}
// Records the call without running the base version, unlike the four hooks above.
void RecordingPopup::CustomSortingOrder() {
  Log().push_back(name() + ".CustomSortingOrder");
}

// The stored value is what IsScreenAction reports afterwards. std::to_string turns the bool into a
// digit, so false is logged as "ScreenAction(0)".
void HudPart::ScreenAction(bool value) {
  slideState = value;
  Log().push_back(name() + ".ScreenAction(" + std::to_string(value) + ")");
}
void HudPart::ScreenTopOn(bool value) {
  topState = value;
  Log().push_back(name() + ".ScreenTopOn(" + std::to_string(value) + ")");
}

namespace {

// The address comes from T's own uiPath, so the type and its template cannot drift apart. The
// lambda captures options and extra by value because it can run after this function has returned.
template <class T>
void RegisterPopup(engine::AssetCatalog& c, std::string name, PopupTemplateBuilder::Options options = {},
                   std::function<void(engine::GameObject&, T&)> extra = {}) {
  c.RegisterTemplate(
      std::string(T::uiPath.Path), name,
      [options, extra](engine::GameObject& root) {
        auto& popup = root.AddComponent<T>();
        PopupTemplateBuilder::Build(root, popup, options);
        if (extra) extra(root, popup);
      },
      true);
}

// Follows RegisterPopup, but takes a screen type and adds a "Body" child before extra runs.
template <class T>
void RegisterScreen(engine::AssetCatalog& c, std::string name, UIBaseType type, bool animated,
                    std::function<void(engine::GameObject&, T&)> extra = {}) {
  c.RegisterTemplate(
      std::string(T::uiPath.Path), name,
      [type, animated, extra](engine::GameObject& root) {
        auto& screen = root.AddComponent<T>();
        PopupTemplateBuilder::BuildScreen(root, screen, type, animated);
        auto body = engine::GameObject::CreateUI("Body", &root.transform());
        if (extra) extra(root, screen);
      },
      true);
}

// A widget root gets just its component, with no PopupTemplateBuilder pass.
template <class T>
void RegisterWidget(engine::AssetCatalog& c, std::string name) {
  c.RegisterTemplate(
      std::string(T::uiPath.Path), name, [](engine::GameObject& root) { root.AddComponent<T>(); }, true);
}

}  // namespace

// MissingTemplateScreen declares an address but gets no entry here; adding one would defeat the
// case it stands for.
void RegisterTemplates(engine::AssetCatalog& c) {
  RegisterPopup<PopupA>(c, "PopupA");
  RegisterPopup<PopupB>(c, "PopupB");
  RegisterPopup<PopupC>(c, "PopupC");
  PopupTemplateBuilder::Options plain;
  plain.animated = false;
  RegisterPopup<PlainPopup>(c, "PlainPopup", plain);
  RegisterPopup<StickyPopup>(c, "StickyPopup", {},
                             [](engine::GameObject&, StickyPopup& p) { p.DontCloseInteraction = true; });
  // Fx sits under the root and is listed with offset 3, while the sub canvas is listed with offset
  // 5. DeepFx sits under the sub canvas and is not listed itself, so the popup covers both a
  // listed and an unlisted particle system.
  RegisterPopup<ParticlePopup>(c, "ParticlePopup", {}, [](engine::GameObject& root, ParticlePopup& p) {
    auto sub = engine::GameObject::CreateUI("SubCanvas", &root.transform());
    sub->AddComponent<engine::ui::Canvas>().overrideSorting(true);
    auto fx = engine::GameObject::Create("Fx", &root.transform());
    fx->AddComponent<engine::ParticleSystem>();
    fx->AddComponent<engine::ParticleSystemRenderer>();
    auto deep = engine::GameObject::Create("DeepFx", &sub->transform());
    deep->AddComponent<engine::ParticleSystem>();
    deep->AddComponent<engine::ParticleSystemRenderer>();
    p.sortingObjects.push_back({sub, 5});
    p.sortingObjects.push_back({fx, 3});
  });
  // The two bars list different groups, so a request for OnlyBottom concerns HudBar and one for
  // OnlyTop concerns HudTopBar.
  RegisterScreen<HudBar>(c, "HudBar", UIBaseType::Page, false, [](engine::GameObject&, HudBar& p) {
    p.groups = {Kestovar::UIBase::HUDType::All, Kestovar::UIBase::HUDType::OnlyBottom};
  });
  RegisterScreen<HudTopBar>(c, "HudTopBar", UIBaseType::Page, false, [](engine::GameObject&, HudTopBar& p) {
    p.groups = {Kestovar::UIBase::HUDType::OnlyTop};
  });
  RegisterScreen<TopScreen>(c, "TopScreen", UIBaseType::Top, false);
  RegisterScreen<WorldScreen>(c, "WorldScreen", UIBaseType::Ingame, false);
  RegisterScreen<EventScreen>(c, "EventScreen", UIBaseType::Page, false);
  // This is EventScreen's second template: its event path "Test/Event/Stage{0}" with 10001 filled
  // in gives this address. It is registered by hand because RegisterScreen takes the address from
  // uiPath. It has no "Body" child, which tells the two templates apart.
  c.RegisterTemplate(
      "Test/Event/Stage10001", "EventScreen10001",
      [](engine::GameObject& root) {
        auto& screen = root.AddComponent<EventScreen>();
        PopupTemplateBuilder::BuildScreen(root, screen, UIBaseType::Page, false);
      },
      true);
  // The address resolves, but the root carries just a canvas, so a lookup of NoComponentScreen on
  // it finds nothing.
  c.RegisterTemplate(
      std::string(NoComponentScreen::uiPath.Path), "NoComponent",
      [](engine::GameObject& root) { root.AddComponent<engine::ui::Canvas>(); }, true);
  // These groups match the ones HudBar and HudTopBar list, so showing this panel can be observed
  // on both bars.
  RegisterPopup<HudPanel>(c, "HudPanel", {}, [](engine::GameObject&, HudPanel& p) {
    p.anitype = Kestovar::UIBase::HUDType::OnlyBottom;
    p.toptype = Kestovar::UIBase::HUDType::OnlyTop;
    p.showUIAni = false;
  });
  RegisterPopup<FullPanel>(c, "FullPanel", {}, [](engine::GameObject& root, FullPanel& p) {
    auto bg = engine::GameObject::CreateUI("BG", &root.transform());
    // BG is created after the assembled children, so it has to be moved to the front of the
    // sibling order.
    bg->transform().SetAsFirstSibling();
    auto& raw = bg->AddComponent<engine::ui::RawImage>();
    // The picture starts disabled, and the panel keeps only a raw pointer to it; the component
    // belongs to the BG object.
    raw.enabled(false);
    p.BGImg = &raw;
  });
  RegisterWidget<Widget>(c, "Widget");
  RegisterWidget<ToastWidget>(c, "ToastWidget");
  RegisterWidget<StaticWidget>(c, "StaticWidget");
}

}  // namespace uitest
