// The root's snapshot camera: one object photographed alone, and everything put back after.
#include <gtest/gtest.h>

#include "core/SnapshotCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"

namespace {

TEST(SnapshotCameraTest, ASnapshotIsANewPictureOfTheAskedSizeAndPutsTheCameraAndLayersBack) {
  engine::testing::Harness h;
  auto holder = engine::GameObject::Create("Snapshot Camera");
  // The camera starts at a known place, well away from the object to be photographed, so a move
  // that was not undone would show.
  holder->transform().position({0, 0, -1});
  auto& cam = holder->AddComponent<engine::Camera>();
  cam.backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  auto& snapshot = holder->AddComponent<Kestovar::SnapshotCamera>();
  snapshot.SetCameraSize(2.5f);
  EXPECT_FLOAT_EQ(cam.orthographicSize, 2.5f);

  auto facility = engine::GameObject::Create("Farm");
  facility->transform().position({30, 12, 0});
  // Parent and child start on different layers, 3 and 0. Each must get its own back, so restoring
  // the whole tree to the parent's layer would fail.
  facility->layer(3);
  auto roof = engine::GameObject::Create("Roof", &facility->transform());
  auto texture = snapshot.TakeObjectSnapshot(*facility, 512, 256, 2);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 512);
  EXPECT_EQ(texture->height(), 256);
  EXPECT_EQ(texture->format(), engine::TextureFormat::RGB24);
  // 0.6 is 153 / 255, so an eight-bit colour channel holds it without rounding loss.
  EXPECT_FLOAT_EQ(texture->GetPixel(10, 10).b, 0.6f);  // what the camera saw (headless: its background)

  EXPECT_EQ(facility->layer(), 3);
  EXPECT_EQ(roof->layer(), 0);
  EXPECT_EQ(holder->transform().position(), engine::Vector3(0, 0, -1));
  EXPECT_FLOAT_EQ(cam.orthographicSize, 2.5f);
  EXPECT_EQ(cam.targetTexture, nullptr);
  // The active render texture is static state; if it stayed set, later rendering or pixel reads
  // would use the wrong target.
  EXPECT_EQ(engine::RenderTexture::active(), nullptr);

  // A width of zero is answered with null and without an error in the log.
  EXPECT_EQ(snapshot.TakeObjectSnapshot(*facility, 0, 512, 1), nullptr);
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
