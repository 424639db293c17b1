/*
 * Remembers the image's sprite on Awake and puts it back at each enable, but only while
 * allEnableCheck is set.
 */
#include "core/EventImageChanger.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void EventImageChanger::Awake() {
  if (auto* image = GetComponent<engine::ui::Image>()) originSprite = image->sprite();
}

void EventImageChanger::OnEnable() {
  if (!allEnableCheck) return;
  if (auto* image = GetComponent<engine::ui::Image>()) image->sprite(originSprite);
}
