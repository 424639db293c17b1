#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "tests/ui/UITestScreens.h"
#include "ui/UISystem.h"

namespace engine::ui {
class Canvas;
}

namespace uitest {

// A headless engine with the test screens registered, the three UI roots, a lock screen and a
// screen manager bound to them.
class UITestBed : public ::testing::Test {
 protected:
  UITestBed();
  ~UITestBed() override;

  // Opens T and steps the frame in which its load completes; the screen, or null.
  template <class T>
  T* Open(std::function<void(T&)> onLoad = {}, std::function<void()> onClose = {}, bool caching = true) {
    ui.OpenUI<T>(std::move(onLoad), std::move(onClose), caching);
    h.Step();
    return ui.GetUI<T>();
  }
  // Steps until the show animation has run into "Idle".
  void FinishShow() { h.StepSeconds(0.3); }
  // Steps until the hide animation has run out.
  void FinishHide() { h.StepSeconds(0.25); }
  int SortingOrderOf(Kestovar::UIBase& screen) const;
  std::string SortingLayerOf(Kestovar::UIBase& screen) const;
  int Errors() const { return h.CountLogs(engine::LogType::Error); }

  engine::testing::Harness h;
  FakeCamera camera;
  FakeContext context;
  Kestovar::UISystem ui{&context};
  engine::Ref<engine::GameObject> uiRoot, hudRoot, worldRoot, lockScreen;
  engine::ui::Canvas* worldCanvas = nullptr;
};

}  // namespace uitest
