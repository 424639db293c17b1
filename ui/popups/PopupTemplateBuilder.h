#pragma once
#include <string>

#include "engine/system/Color.h"
#include "engine/system/Vector2.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Canvas;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

// The shared look of the game's screens, for the template builders of every subsystem:
//   catalog.RegisterTemplate(UIPathTable::PopupMessage.Path, "PopupMessage", [](engine::GameObject& root) {
//     auto& popup = root.AddComponent<PopupMessage>();
//     auto parts = PopupTemplateBuilder::Build(root, popup, {});
//     ... the popup's own content under parts.content ...
//   }, true);
// Register the template as a UI template (the last argument), so that its root is a rectangle.
class PopupTemplateBuilder {
 public:
  struct Options {
    engine::Vector2 size{860, 1000};  // the frame, in canvas pixels
    std::string title;                // empty: no title text
    bool closeButton = true;          // the cross in the frame's corner
    bool dimCloses = true;            // a tap on the backdrop closes the popup
    engine::Color dimColor{0, 0, 0, 0.6f};
    engine::Color frameColor{0.16f, 0.18f, 0.24f, 1};
    bool animated = true;  // the standard show/hide animator
  };
  struct Parts {
    engine::ui::Canvas* canvas = nullptr;
    engine::GameObject* dim = nullptr;
    engine::GameObject* frame = nullptr;
    engine::GameObject* content = nullptr;  // where the popup's own widgets go
    engine::ui::Text* title = nullptr;
    engine::ui::Button* closeButton = nullptr;
  };

  // The screen part every kind shares: a canvas with its own sorting on the stretched root, the
  // screen's kind and, when animated, the standard show/hide animator.
  static engine::ui::Canvas& BuildScreen(engine::GameObject& root, UIBase& screen, UIBaseType type,
                                         bool animated = true);
  // A popup: the screen part, a dimmed backdrop over the whole screen (the popup's closeDim), a
  // centred frame with an optional title, a content area and a close button (the popup's closeBtn).
  static Parts Build(engine::GameObject& root, UIBase& popup, const Options& options);
};

}  // namespace Kestovar
