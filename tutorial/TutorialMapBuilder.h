#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Button;
class Canvas;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class TutorialEntity;
class TutorialMap;

namespace Kestovar {

// The kit every tutorial map template is built with:
//   TutorialMapBuilder::Register(catalog, "Tutorial_2", 2, [](TutorialMapBuilder& map) {
//     auto& talk = map.AddStep<TutorialEntityConversation>("Talk");
//     map.AddShown(talk, "Bubble");
//   });
// The root gets its TutorialMap, a full-screen canvas of its own on the layer "Top" that catches
// every touch, and the skip button (hidden until a step shows it, always drawn above the steps).
// Steps are inactive children run in hierarchy order; a step nested under another step's object
// runs right after it.
class TutorialMapBuilder {
 public:
  TutorialMapBuilder(engine::GameObject& root, int tutoNum);

  // A map template under its address, filled by `steps`.
  static void Register(engine::AssetCatalog& catalog, const std::string& address, int tutoNum,
                       std::function<void(TutorialMapBuilder&)> steps);

  TutorialMap& map() const { return *map_; }
  engine::ui::Canvas& canvas() const { return *canvas_; }
  engine::GameObject& root() const { return root_; }

  // A step: an inactive object under the root (or under `parent`, another step's object) carrying T.
  template <class T>
  T& AddStep(const std::string& name, engine::GameObject* parent = nullptr);
  // An inactive object under the step's object, shown while the step runs.
  engine::GameObject& AddShown(TutorialEntity& step, const std::string& name);

  // The pieces the pointing steps take (each under the step's object; the steps place them):
  // the mask rectangle, hidden until a step lays it on a hole; a frame that lets every touch through.
  engine::ui::RectTransform& AddMask(TutorialEntity& step, const std::string& name = "Mask");
  // A pointer shown while the step runs, size in pixels.
  engine::ui::RectTransform& AddPointer(TutorialEntity& step, const std::string& name = "Pointer",
                                        engine::Vector2 size = {160, 160});
  // A counter text ("1/3") shown while the step runs, at that anchored place.
  engine::ui::Text& AddCounterText(TutorialEntity& step, engine::Vector2 at,
                                   const std::string& name = "Count");
  // A pointer hand shown while the step runs, whose animator has the state "Show" the hand steps play.
  engine::GameObject& AddHand(TutorialEntity& step, const std::string& name = "Hand");
  // A speech bubble shown while the step runs at that anchored place, and the text field inside it.
  engine::ui::Text& AddSpeechBubble(TutorialEntity& step, engine::Vector2 at,
                                    const std::string& name = "Bubble");

 private:
  engine::GameObject& StepObject(const std::string& name, engine::GameObject* parent);

  engine::GameObject& root_;
  TutorialMap* map_ = nullptr;
  engine::ui::Canvas* canvas_ = nullptr;
  engine::GameObject* skip_ = nullptr;
};

template <class T>
T& TutorialMapBuilder::AddStep(const std::string& name, engine::GameObject* parent) {
  return StepObject(name, parent).AddComponent<T>();
}

}  // namespace Kestovar
