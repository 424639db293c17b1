/*
 * Renders one object into a temporary target and copies the pixels into a new texture. The
 * object's subtree is moved to the snapshot layer and the camera is placed over it, then both are
 * put back after the copy. The whole sequence runs within one call, so the borrowed state is
 * restored before the caller continues.
 */
#include "core/SnapshotCamera.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Kestovar {

namespace {

// Every object of the subtree with its layer, so that the render can put them back.
void CollectLayers(engine::Transform& t, std::vector<std::pair<engine::GameObject*, int>>& out) {
  out.emplace_back(&t.gameObject(), t.gameObject().layer());
  for (int i = 0; i < t.childCount(); ++i) CollectLayers(*t.GetChild(i), out);
}

}  // namespace

engine::Camera* SnapshotCamera::camera() const {
  return GetComponent<engine::Camera>();
}

void SnapshotCamera::SetCameraSize(float size) {
  if (engine::Camera* cam = camera()) cam->orthographicSize = size;
}

std::shared_ptr<engine::Texture2D> SnapshotCamera::TakeObjectSnapshot(engine::GameObject& obj, int width,
                                                                      int height, float scale) {
  engine::Camera* cam = camera();
  if (!cam || width <= 0 || height <= 0) {
    engine::Debug::LogWarning("SnapshotCamera: no camera or an empty picture size; no snapshot taken");
    return nullptr;
  }
  // Snapshots are small and few (one per facility outline): the render is done at once.
  const int snapLayer = engine::LayerMask::NameToLayer("SnapShot");
  std::vector<std::pair<engine::GameObject*, int>> layers;
  // The layers are recorded before any is changed, one per object, because children may sit on
  // different layers than their parent.
  CollectLayers(obj.transform(), layers);
  for (auto& [go, layer] : layers) go->layer(snapLayer);

  engine::Transform& camT = cam->transform();
  const engine::Vector3 camPos = camT.position();
  const float size = cam->orthographicSize;
  const engine::Vector3 target = obj.transform().position();
  // Only x and y follow the object; the camera keeps its own z and so its depth.
  camT.position({target.x, target.y, camPos.z});
  // A size of 5 with scale 2 renders at 10. A scale of 0 or less leaves the size as it is.
  if (scale > 0) cam->orthographicSize = size * scale;

  auto rt = engine::RenderTexture::GetTemporary(width, height, 24);
  cam->targetTexture = rt;
  cam->Render();
  engine::RenderTexture* previous = engine::RenderTexture::active();
  // ReadPixels copies from the active render texture, so the target must be active until the copy
  // is done. The former one is put back afterwards for other rendering code.
  engine::RenderTexture::active(rt.get());
  auto texture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, false);
  texture->ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
  texture->Apply();
  engine::RenderTexture::active(previous);
  // The camera lets go of the target before it returns to the pool, where another user may receive
  // it.
  cam->targetTexture = nullptr;
  engine::RenderTexture::ReleaseTemporary(rt);

  cam->orthographicSize = size;
  camT.position(camPos);
  for (auto& [go, layer] : layers) go->layer(layer);
  return texture;
}

}  // namespace Kestovar
