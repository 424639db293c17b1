#pragma once
// The tutorial bed with what the pointing steps look at: a village mode whose camera can be set,
// targets on the screen canvas and in the world, and a one-step map run with the game's map kit.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/tutorial/TutorialTestBed.h"
#include "tutorial/TutorialMap.h"
#include "tutorial/TutorialRegister.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/PanAndZoom.h"

namespace tuttest {

// The village mode without its scene: registered by hand, its camera set by the test.
class StillVillage : public InGameTycoon {
 public:
  void Load() override {}
  void CheckPoolSize() override {}
};

class StepTestBed : public TutorialTestBed {
 protected:
  ~StepTestBed() override {
    if (village) root.InGameSystem().CurInGame = nullptr;
  }

  // The mode's orthographic camera at the world origin with that size.
  engine::Camera& Camera(float size = 10) {
    if (!village) {
      village = std::make_unique<StillVillage>();
      root.InGameSystem().RegisteInGame(village.get());
    }
    auto object = engine::GameObject::Create("MainCamera");
    auto& cam = object->AddComponent<engine::Camera>();
    cam.orthographicSize = size;
    auto& controller = object->AddComponent<PanAndZoom>();
    // Still: its own fitting and touch handling stay out of the measurements.
    controller.enabled(false);
    controller.cam = &cam;
    village->ingameCamera = &controller;
    worldRoot->GetComponent<engine::ui::Canvas>()->worldCamera(&cam);
    return cam;
  }

  // An element of the screen canvas: size, pivot and the world (screen) position of its pivot.
  engine::GameObject& Element(const std::string& name, engine::Vector2 size, engine::Vector2 at,
                              engine::Vector2 pivot = {0.5f, 0.5f}, engine::Transform* parent = nullptr) {
    auto go = engine::GameObject::CreateUI(name, parent ? parent : &uiRoot->transform());
    engine::ui::RectTransform* rt = go->rectTransform();
    rt->anchorMin({0.5f, 0.5f});
    rt->anchorMax({0.5f, 0.5f});
    rt->pivot(pivot);
    rt->sizeDelta(size);
    rt->position({at.x, at.y, 0});
    go->AddComponent<engine::ui::Image>();
    return *go;
  }
  // A world object with a box collider.
  engine::GameObject& Building(const std::string& name, engine::Vector2 size, engine::Vector3 at,
                               engine::Vector3 scale = {1, 1, 1}) {
    auto go = engine::GameObject::Create(name);
    go->transform().position(at);
    go->transform().localScale(scale);
    go->AddComponent<engine::BoxCollider2D>().size = size;
    return *go;
  }
  // Registers the object under the ident.
  TutorialRegister& Register(engine::GameObject& object, TutorialIdent id) {
    auto& reg = object.AddComponent<TutorialRegister>();
    reg.AddData(id);
    return reg;
  }

  // A map "Tutorial_2" whose first step is a T set up by `setup`, followed by a waiting step
  // "After"; started, with the frame of its load stepped. Returns the running step.
  template <class T>
  T* Run(std::function<void(Kestovar::TutorialMapBuilder&, T&)> setup) {
    Map("Tutorial_2", 2, [setup](Kestovar::TutorialMapBuilder& map) {
      auto& step = map.AddStep<T>("Step");
      if (setup) setup(map, step);
      map.AddStep<WaitStep>("After");
    });
    tutorial().StartTutorial("2");
    h.Step();
    step_ = StepOf<T>("Tutorial_2", "Step");
    return static_cast<T*>(step_.get());
  }
  // The step of Run has completed and the map has moved on to "After".
  bool Finished() const {
    auto* after = StepOf<WaitStep>("Tutorial_2", "After");
    return after && after->started;
  }
  // Skips the running map, if any, so that the next Run starts at once.
  void EndMap() {
    if (engine::GameObject* map = MapObject("Tutorial_2"))
      if (auto* runner = map->GetComponent<TutorialMap>()) runner->OnClickSkip();
    h.Step(2);
    tutorial().InitTuto("2");
  }
  bool StepGone() const { return step_.get() == nullptr; }

  std::unique_ptr<StillVillage> village;
  engine::Ref<TutorialEntity> step_;
};

}  // namespace tuttest
