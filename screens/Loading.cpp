/*
 * Drives the loading overlay, which comes up as full-screen art, a spinner or a black cover. Show
 * and ShowBlack first call off a hide still to come, then set the form and isShow. Hide ends in
 * HideStep, at once or after FakeHideDelay. HideStep either switches the object off or sets
 * hideAni, which Update turns into a fade of the group alpha that ends in SwitchOff. Build makes
 * the parts the other methods work on.
 */
#include "screens/Loading.h"

#include <algorithm>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/Utility.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Delay.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/ImageColorSetting.h"

namespace {

constexpr const char* kNormalArt = "Loading_Normal";
constexpr const char* kEventArt = "Loading_Event";
constexpr const char* kSpinnerArt = "Loading_Spinner";
// Above every page, popup and top screen, below the tutorial's highlight.
constexpr int kOverlayOrder = 31000;
constexpr float kSpinnerTurn = 360;

void Stretch(engine::GameObject& go) {
  if (engine::ui::RectTransform* rt = go.rectTransform()) {
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    rt->anchoredPosition({0, 0});
    rt->sizeDelta({0, 0});
  }
}

engine::ui::Image& Part(engine::GameObject& parent, const char* name, engine::Color color) {
  auto go = engine::GameObject::CreateUI(name, &parent.transform());
  Stretch(*go);
  auto& image = go->AddComponent<engine::ui::Image>();
  image.color(color);
  return image;
}

void Place(engine::GameObject& go, engine::Vector2 at, engine::Vector2 size) {
  if (engine::ui::RectTransform* rt = go.rectTransform()) {
    rt->anchorMin({0.5f, 0.5f});
    rt->anchorMax({0.5f, 0.5f});
    rt->anchoredPosition(at);
    rt->sizeDelta(size);
  }
}

// Fills a sprite only where none is set yet, so repeated calls from ApplyArt need no further
// lookup and a sprite already in place is kept.
void SetSprite(const engine::Ref<engine::GameObject>& go, Kestovar::Config& config, const char* name) {
  auto* image = go ? go->GetComponent<engine::ui::Image>() : nullptr;
  if (image && !image->sprite()) image->sprite(config.GetCommonImg(name));
}

}  // namespace

void Loading::Show(bool worldTranslate) {
  CancelHide();
  GameRoot* root = GameRoot::Instance();
  const bool event = root && root->CurGameType == GameType::Event;
  Kestovar::Utility::SetActiveCheck(blackScreen.get(), false);
  Kestovar::Utility::SetActiveCheck(normalSpriteRoot.get(), !event);
  Kestovar::Utility::SetActiveCheck(eventSpriteRoot.get(), event);
  isShow = true;
  isBlack = false;
  gameObject().SetActive(true);
  Kestovar::Utility::SetActiveCheck(FullScreen.get(), worldTranslate);
  Kestovar::Utility::SetActiveCheck(Spinner.get(), !worldTranslate);
  // An earlier fade, cut short or run to its end, may have left the alpha below 1.
  if (auto* g = group.get()) g->alpha = 1;
  ApplyArt();
  for (auto* setting : GetComponentsInChildren<ImageColorSetting>(true)) setting->UpdateColor();
}

void Loading::ShowBlack() {
  // Read before CancelHide, which clears hideAni; after it a fade under way could no longer be
  // told.
  const bool wasFading = hideAni;
  CancelHide();
  // A black cover put up during the fade-out is a cover for a new wait: it is shown whole.
  if (wasFading)
    if (auto* g = group.get()) g->alpha = 1;
  isShow = true;
  isBlack = true;
  gameObject().SetActive(true);
  Kestovar::Utility::SetActiveCheck(blackScreen.get(), true);
}

void Loading::Hide(bool Immediately, float fakeTime) {
  // The latest Hide replaces a delayed one still waiting, so two delays never end one after the
  // other.
  pendingHide_.Stop();
  if (!(fakeTime > 0)) {
    HideStep(Immediately);
    return;
  }
  // An overlay out of sight has nothing to wait for (and its object runs no routine).
  if (!gameObject().activeInHierarchy()) {
    HideStep(Immediately);
    return;
  }
  // The callback holds a Ref and checks it, as the overlay may be gone by the time the delay is
  // over.
  engine::Ref<Loading> self(this);
  pendingHide_ = engine::Delay::AfterSeconds(*this, FakeHideDelay, [self, Immediately] {
    if (self) self->HideStep(Immediately);
  });
}

void Loading::HideStep(bool Immediately) {
  if (Immediately)
    SwitchOff();
  else
    hideAni = true;
  deletaTime = 0;
}

void Loading::SwitchOff() {
  hideAni = false;
  isShow = false;
  isBlack = false;
  Kestovar::Utility::SetActiveCheck(blackScreen.get(), false);
  gameObject().SetActive(false);
}

void Loading::CancelHide() {
  pendingHide_.Stop();
  hideAni = false;
  deletaTime = 0;
}

void Loading::Update() {
  // The turn uses unscaled time and goes on while the game's time stands still; the fade below
  // uses deltaTime and waits with it.
  if (engine::GameObject* spinner = Spinner.get(); spinner && spinner->activeSelf())
    spinner->transform().Rotate({0, 0, -kSpinnerTurn * engine::Time::unscaledDeltaTime()});
  if (!hideAni) return;
  // The overlay stays as it is for the first second, then the alpha follows the whole elapsed
  // time. With hideTime 3 it drops to about 0.67 just after 1 second, is 0.5 at 1.5 and reaches 0
  // at 3, where SwitchOff runs.
  if (deletaTime > 1) {
    if (deletaTime >= hideTime) SwitchOff();
    if (auto* g = group.get()) g->alpha = std::clamp(1 - deletaTime / hideTime, 0.0f, 1.0f);
  }
  deletaTime += engine::Time::deltaTime();
}

void Loading::ApplyArt() {
  // Without a Config the sprites stay unset, and the next Show tries again.
  Kestovar::Config* config = Kestovar::Config::Instance();
  if (!config) return;
  SetSprite(normalSpriteRoot, *config, kNormalArt);
  SetSprite(eventSpriteRoot, *config, kEventArt);
  SetSprite(Spinner, *config, kSpinnerArt);
}

Loading& Loading::Build(engine::GameObject& object) {
  Stretch(object);
  auto* canvas = object.GetComponent<engine::ui::Canvas>();
  if (!canvas) canvas = &object.AddComponent<engine::ui::Canvas>();
  canvas->overrideSorting(true);
  canvas->sortingLayerName("Top");
  canvas->sortingOrder(kOverlayOrder);
  auto& loading = object.AddComponent<Loading>();
  loading.group = &object.AddComponent<engine::ui::CanvasGroup>();
  // Nothing under the overlay takes a tap while it is up, whatever form it shows.
  Part(object, "Blocker", {0, 0, 0, 0});

  engine::ui::Image& full = Part(object, "FullScreen", {0.13f, 0.11f, 0.1f, 1});
  auto& look = full.gameObject().AddComponent<ImageColorSetting>();
  look.currentImageType = ImageColorSetting::ImageType::Image;
  look.keyColor = "Default_UIBlack";
  loading.FullScreen = &full.gameObject();

  engine::ui::Image& normal = Part(object, "NormalArt", {1, 1, 1, 1});
  Place(normal.gameObject(), {0, 120}, {640, 640});
  normal.raycastTarget = false;
  loading.normalSpriteRoot = &normal.gameObject();
  engine::ui::Image& event = Part(object, "EventArt", {1, 1, 1, 1});
  Place(event.gameObject(), {0, 120}, {640, 640});
  event.raycastTarget = false;
  loading.eventSpriteRoot = &event.gameObject();

  engine::ui::Image& spinner = Part(object, "Spinner", {1, 1, 1, 1});
  Place(spinner.gameObject(), {0, -520}, {160, 160});
  spinner.raycastTarget = false;
  loading.Spinner = &spinner.gameObject();

  // Added last, so it lies over the art and the spinner; it stays off until ShowBlack turns it on.
  engine::ui::Image& black = Part(object, "BlackScreen", {0, 0, 0, 1});
  black.gameObject().SetActive(false);
  loading.blackScreen = &black.gameObject();
  return loading;
}
