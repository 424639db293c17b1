/*
 * Picks the icon whenever the object is enabled and, while the player is not ads-free, waits for
 * that to change. The subscription ends with the change or in OnDisable, whichever comes first.
 */
#include "village/AdsImageChanger.h"

#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "heroes_shop/ShopSystem.h"

void AdsImageChanger::OnEnable() {
  if (!targetComponent) targetComponent = gameObject().GetComponent<engine::ui::Image>();
  engine::ui::Image* image = targetComponent.get();
  if (!image) return;
  auto* root = GameRoot::Instance();
  if (root && root->ShopSystem().IsAdsFree.Value()) {
    image->sprite(noadsSprite);
    return;
  }
  image->sprite(adsSprite);
  if (!root) return;
  // Ends a subscription left from an earlier call before the new one takes its place.
  dispose.Dispose();
  // Only the change to ads-free matters; once it came the icon stays as it is.
  dispose = root->ShopSystem().IsAdsFree.Subscribe([self = engine::Ref<AdsImageChanger>(this)](bool free) {
    if (!free || !self) return;
    if (auto* target = self->targetComponent.get()) target->sprite(self->noadsSprite);
    self->dispose.Dispose();
  });
}

void AdsImageChanger::OnDisable() {
  dispose.Dispose();
}
