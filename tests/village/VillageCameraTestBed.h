#pragma once
// A headless village scene: a root with the shipped systems and templates (its start-up held back),
// a mode camera with its controller, the UI roots with a world canvas seen by that camera, and the
// helpers to put tap targets into the world and to press the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "core/SoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HarnessOptions.h"

namespace engine {
class Camera;
namespace ui {
class Canvas;
class Image;
}  // namespace ui
}  // namespace engine
class InGameMode;
class PanAndZoom;

namespace vilcam {

// Keeps the keys it is asked to play.
class RecordingSound : public Kestovar::SoundPlayer {
 public:
  engine::AudioSource* PlaySound(const std::string& key) override {
    played.push_back(key);
    return nullptr;
  }
  std::vector<std::string> played;
};

class VillageCameraTestBed : public ::testing::Test {
 public:
  explicit VillageCameraTestBed(engine::testing::HarnessOptions options = {});
  ~VillageCameraTestBed() override;

  // The one place that knows how a mode takes its place in the mode switcher: a mode whose
  // controller is `pz`.
  void RegisterMode();
  // A world object at (x, y) with a box collider of that size, tagged.
  engine::GameObject& WorldObject(const std::string& name, const std::string& tag, float x, float y,
                                  float size = 2);
  // A raycast target image on the world canvas at (x, y), in world units.
  engine::ui::Image& WorldWidget(float x, float y, float size = 2);
  // A raycast target image on the screen canvas around the screen point.
  engine::ui::Image& ScreenWidget(engine::Vector2 screen, float size = 200);
  engine::Vector2 ScreenOf(float x, float y) const;
  // A pointer change at the point and the frame that applies it.
  void Press(engine::Vector2 at);
  void Release(engine::Vector2 at);
  int Errors() const { return h.CountLogs(engine::LogType::Error); }

  engine::testing::Harness h;
  GameRoot* root = nullptr;
  engine::Camera* camera = nullptr;
  PanAndZoom* pz = nullptr;
  engine::ui::Canvas* worldCanvas = nullptr;
  engine::Ref<engine::GameObject> uiRoot, worldRoot;
  std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
  engine::Ref<InGameMode> mode;

 private:
  static engine::testing::HarnessOptions WithGame(engine::testing::HarnessOptions options);
};

}  // namespace vilcam
