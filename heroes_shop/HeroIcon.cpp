/*
 * Builds a small hero icon and fills it: Build makes the pictures, the lock mark and the text, and
 * Init sets the sprites from the table row and then follows the player's hero record. After that
 * the lock reports keep the icon current until OnDestroy drops the subscription.
 */
#include "heroes_shop/HeroIcon.h"

#include "core/Config.h"
#include "core/Utility.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::SharedPopups;

void HeroIcon::OnDestroy() {
  disposables.Clear();
}

void HeroIcon::Init(const Kestovar::HeroBasicData& hdata) {
  if (Kestovar::Config* config = Kestovar::Config::Instance()) {
    if (icon) icon->sprite(config->GetHeroCardImg(hdata.shop_icon()));
    if (bg) bg->color(config->GetHeroGradeBGColor(hdata.grade()));
  }
  StageData* stage = Kestovar::PlayerContext::Stage();
  auto hero = stage ? stage->GetHero(hdata.idx()) : nullptr;
  if (!hero) return;
  // An icon can be filled again for another hero, so the old hero's reports must stop before the
  // new ones start.
  disposables.Clear();
  engine::Ref<HeroIcon> self(this);
  hero->IsLockProperty
      .Subscribe([self](bool locked) {
        if (!self) return;
        Kestovar::Utility::SetActiveCheck(self->lockObj.get(), locked);
        if (self->appear) self->appear->text("");
      })
      .AddTo(disposables);
  // Set after subscribing, because the lock flag's first report empties this text; the other way
  // round, a locked hero would lose its 0%.
  if (appear) appear->text(hero->IsLock ? "0%" : "");
}

HeroIcon& HeroIcon::Build(engine::GameObject& parent, const std::string& name) {
  engine::ConstructionScope scope;
  engine::GameObject& box = SharedPopups::AddBox(parent, name, {0, 0}, {96, 96});
  auto& made = box.AddComponent<HeroIcon>();
  made.bg = &SharedPopups::AddImage(box, "Bg", {0, 0}, {96, 96}, {0.3f, 0.3f, 0.35f, 1});
  made.icon = &SharedPopups::AddImage(box, "Icon", {0, 0}, {80, 80});
  engine::GameObject& lock = SharedPopups::AddBox(box, "Lock", {0, 0}, {96, 96});
  lock.AddComponent<engine::ui::Image>().color({0, 0, 0, 0.55f});
  made.lockObj = &lock;
  lock.SetActive(false);
  made.appear = &SharedPopups::AddText(box, "Appear", {0, -30}, {96, 30}, 20);
  // Held by value, since the prototype may run after the caller's string is gone.
  const std::string copyName = name;
  box.SetPrototype([copyName](engine::Transform* p) -> engine::Ref<engine::GameObject> {
    if (!p) return {};
    return &Build(p->gameObject(), copyName).gameObject();
  });
  return made;
}
