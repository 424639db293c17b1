/*
 * Checks the camera's coordinate conversions, the choice of the main camera, rendering into a
 * texture and the visibility test against its planes. The cameras are orthographic and
 * orthographicSize is half the visible height in world units. The width follows from the aspect of
 * the target, which is the 1080 x 1920 screen unless a render texture is set.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  Camera& MakeCamera(Vector3 at, float size, const char* tag = "MainCamera") {
    auto go = GameObject::Create("Main Camera");
    go->tag(tag);
    go->transform().position(at);
    auto& cam = go->AddComponent<Camera>();
    cam.orthographicSize = size;
    return cam;
  }
  Engine engine{EngineConfig{}};  // 1080 x 1920
};

TEST_F(CameraTest, WorldToScreenAndBackRoundTrip) {
  Camera& cam = MakeCamera(Vector3(3, -2, -10), 10);
  EXPECT_EQ(cam.pixelWidth(), 1080);
  EXPECT_EQ(cam.pixelHeight(), 1920);
  // The camera's own position lands in the middle of the screen, and z is the distance in front of
  // the camera: 0 - (-10) = 10.
  Vector3 centre = cam.WorldToScreenPoint(Vector3(3, -2, 0));
  EXPECT_FLOAT_EQ(centre.x, 540);
  EXPECT_FLOAT_EQ(centre.y, 960);
  EXPECT_FLOAT_EQ(centre.z, 10);
  // World y 8 is 10 above the camera's -2, exactly the orthographic size, so it falls on the top
  // edge.
  Vector3 top = cam.WorldToScreenPoint(Vector3(3, 8, 0));
  EXPECT_FLOAT_EQ(top.y, 1920);
  const Vector3 points[] = {{0, 0, 0}, {3.25f, 7.5f, 0}, {-2.8125f, -12, 0}, {8.5f, 0.5f, 0}};
  for (Vector3 p : points) {
    Vector3 s = cam.WorldToScreenPoint(p);
    Vector3 back = cam.ScreenToWorldPoint(Vector3(s.x, s.y, 10));  // depth 0 is 10 in front
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    EXPECT_NEAR(back.z, 0, 1e-6);
  }
  // The half width is 10 * 1080 / 1920 = 5.625, and -12 is 10 below the camera, so this point is
  // the lower-left corner, viewport (0, 0).
  Vector3 v = cam.WorldToViewportPoint(Vector3(3 - 10 * 1080.0f / 1920, -12, 0));
  EXPECT_NEAR(v.x, 0, 1e-6);
  EXPECT_NEAR(v.y, 0, 1e-6);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  // This camera is made first but has another tag, so it must be passed over, even when it is the
  // only one left enabled.
  Camera& snap = MakeCamera(Vector3(0, 0, -1), 5, "Untagged");
  Camera& a = MakeCamera(Vector3(0, 0, -10), 5);
  Camera& b = MakeCamera(Vector3(0, 0, -10), 5);
  EXPECT_EQ(Camera::main(), &a);
  a.enabled(false);
  EXPECT_EQ(Camera::main(), &b);
  // A camera on an inactive object does not count either, although the component itself is still
  // enabled.
  b.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  (void)snap;
}

TEST_F(CameraTest, SnapshotGivesATextureOfTheAskedSize) {
  Camera& cam = MakeCamera(Vector3(0, 0, -10), 10);
  cam.backgroundColor = Color(0.25f, 0.5f, 1, 1);
  const int w = 270, h = 480;  // a quarter of the screen
  auto rt = RenderTexture::GetTemporary(w, h, 24);
  cam.targetTexture = rt;
  EXPECT_EQ(cam.pixelWidth(), w);  // while the target is set
  cam.Render();
  // ReadPixels copies from the active render texture, not from the camera, so the target has to be
  // made active after rendering and before reading.
  RenderTexture::active(rt.get());
  auto tex = std::make_shared<Texture2D>(w, h, TextureFormat::RGB24, false);
  tex->ReadPixels(Rect(0, 0, w, h), 0, 0);
  tex->Apply();
  // The camera and the active slot both let go of the texture before it is returned to the pool.
  cam.targetTexture = nullptr;
  RenderTexture::active(nullptr);
  RenderTexture::ReleaseTemporary(rt);
  EXPECT_EQ(tex->width(), w);
  EXPECT_EQ(tex->height(), h);
  // Nothing stands in front of the camera, so even the last pixel shows the background colour.
  EXPECT_FLOAT_EQ(tex->GetPixel(w - 1, h - 1).b, 1);
  EXPECT_EQ(cam.pixelWidth(), 1080);
  auto sprite = Sprite::Create(tex, Rect(0, 0, w, h), Vector2(0.5f, 0.5f), 45);
  EXPECT_EQ(sprite->texture, tex);
  // 270 pixels at 45 pixels per unit make 6 units.
  EXPECT_FLOAT_EQ(sprite->worldSize().x, 6);
}

TEST_F(CameraTest, ReadPixelsWithoutActiveTargetChangesNothing) {
  Texture2D tex(4, 4);
  tex.SetPixel(1, 1, Color::red);
  tex.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
  EXPECT_FLOAT_EQ(tex.GetPixel(1, 1).r, 1);
  auto rt = RenderTexture::GetTemporary(2, 2);
  RenderTexture::active(rt.get());
  rt.reset();  // a target that goes away is no longer active
  EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(CameraTest, FrustumPlanesAtAnotherSize) {
  Camera& cam = MakeCamera(Vector3(0, 0, -10), 10);
  // The planes are computed for size 7 while the camera itself keeps its size of 10.
  auto planes = GeometryUtility::CalculateFrustumPlanes(cam, 7);
  EXPECT_FLOAT_EQ(cam.orthographicSize, 10);
  struct Case { Vector3 center; Vector3 size; bool visible; };
  // A partial overlap is enough to be visible. The box at x 4.5 begins at 4.25, beyond the half
  // width of 3.94, and is out; the one at 3.8 spans 3.55 to 4.05 and crosses the edge.
  const Case cases[] = {
      {{0, 0, 0}, {1, 1, 0}, true},
      {{0, 6.5f, 0}, {1, 1, 0}, true},     // crosses the top at size 7
      {{0, 8, 0}, {1, 1, 0}, false},       // inside size 10, outside size 7
      {{4.5f, 0, 0}, {0.5f, 0.5f, 0}, false},
      {{3.8f, 0, 0}, {0.5f, 0.5f, 0}, true},  // half width is 7 * 1080 / 1920 = 3.94
      {{0, 0, -20}, {1, 1, 1}, false},     // behind the camera
  };
  for (const auto& c : cases)
    EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, Bounds(c.center, c.size)), c.visible)
        << c.center.x << "," << c.center.y << "," << c.center.z;
}

}  // namespace
}  // namespace engine
