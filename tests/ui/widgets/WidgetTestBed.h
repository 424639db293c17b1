#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/SoundPlayer.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace widgettest {

// A sound player that only records what it is asked to play.
class RecordingSound : public Kestovar::SoundPlayer {
 public:
  engine::AudioSource* PlaySound(const std::string& key) override {
    played.push_back(key);
    return nullptr;
  }
  std::vector<std::string> played;
};

// A headless engine with a screen canvas, a recording sound player and a way to build objects whose
// fields are set before they wake up, as a template would.
class WidgetTestBed : public ::testing::Test {
 protected:
  WidgetTestBed() {
    sound = std::make_shared<RecordingSound>();
    Kestovar::SoundPlayer::SetInstance(sound);
    canvasObject = engine::GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<engine::ui::Canvas>();
    canvasObject->rectTransform()->sizeDelta({1080, 1920});
  }
  ~WidgetTestBed() override {
    Kestovar::SoundPlayer::SetInstance(nullptr);
    Kestovar::Config::SetInstance(nullptr);
  }

  // Builds a UI object under the canvas (or parent): fill runs before any component wakes up.
  engine::GameObject& Build(const std::string& name, const std::function<void(engine::GameObject&)>& fill,
                            engine::Transform* parent = nullptr) {
    const std::string address = "Test/" + name + std::to_string(++built_);
    h.catalog().RegisterTemplate(address, name, fill, true);
    auto obj = h.catalog().BuildNow(address, parent ? parent : &canvasObject->transform());
    return *obj;
  }

  // A raycast target of the given size at the canvas centre.
  static engine::ui::Image& Target(engine::GameObject& obj, engine::Vector2 size = {200, 100}) {
    obj.rectTransform()->sizeDelta(size);
    return obj.AddComponent<engine::ui::Image>();
  }

  void UseConfig(const std::string& json) {
    auto config = Kestovar::Config::FromJson(json);
    config->Load();
    Kestovar::Config::SetInstance(config);
  }

  int Errors() const { return h.CountLogs(engine::LogType::Error); }

  engine::testing::Harness h;
  std::shared_ptr<RecordingSound> sound;
  engine::Ref<engine::GameObject> canvasObject;

 private:
  int built_ = 0;
};

}  // namespace widgettest
