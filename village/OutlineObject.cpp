#include "village/OutlineObject.h"

#include "core/GameRoot.h"
#include "core/Materials.h"
#include "core/SnapshotCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace {
constexpr int kSnapshotPixels = 512;
// A 512 pixel picture at 45 pixels per unit spans about 11.4 world units before scaling.
constexpr float kSnapshotPixelsPerUnit = 45;
}  // namespace

void OutlineObject::Awake() {
  if (engine::SpriteRenderer* renderer = sRenderer.get()) defaultMaterial = renderer->material();
}

void OutlineObject::Start() {
  engine::GameObject* facility = target.get();
  engine::SpriteRenderer* renderer = sRenderer.get();
  auto* root = GameRoot::Instance();
  Kestovar::SnapshotCamera* snapshot = root ? root->SnapshotCam.get() : nullptr;
  if (!facility || !renderer || !snapshot) return;
  // A renderer given after creation (a scene built in code) still keeps its own material.
  if (!defaultMaterial) defaultMaterial = renderer->material();
  // The size must be set before the shot, because it decides how much of the scene the picture
  // covers.
  snapshot->SetCameraSize(snapCamSize);
  transform().position(facility->transform().position());
  auto texture = snapshot->TakeObjectSnapshot(*facility, kSnapshotPixels, kSnapshotPixels,
                                              facility->transform().lossyScale().x);
  if (!texture) return;
  const engine::Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  renderer->sprite = engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, kSnapshotPixelsPerUnit);
  // Set only after a sprite was made here, so OnDestroy leaves a sprite from elsewhere alone.
  create = true;
}

void OutlineObject::OnDestroy() {
  engine::SpriteRenderer* renderer = sRenderer.get();
  if (!create || !renderer || !renderer->sprite) return;
  renderer->sprite->texture.reset();
  renderer->sprite.reset();
}

void OutlineObject::SwitchOn(bool value) {
  if (!enable) return;
  if (engine::SpriteRenderer* renderer = sRenderer.get()) renderer->enabled(value);
}

void OutlineObject::Enable(bool value) {
  engine::SpriteRenderer* renderer = sRenderer.get();
  if (renderer) {
    if (value) {
      renderer->material(defaultMaterial);
    } else {
      auto* materials = Kestovar::Materials::Instance();
      renderer->material(materials ? materials->GetMaterial("GrayScaleFacility") : nullptr);
    }
  }
  if (engine::GameObject* facility = target.get()) facility->SetActive(value);
  enable = value;
  // The normal look starts with the outline hidden until SwitchOn(true), while the grey look shows
  // at once.
  if (renderer) renderer->enabled(!value);
}
