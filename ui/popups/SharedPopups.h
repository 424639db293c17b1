#pragma once
#include <memory>
#include <string>

#include "data/tables/LocalizeExtention.h"
#include "engine/system/Color.h"
#include "engine/system/Vector2.h"

namespace engine {
namespace anim {
class AnimatorController;
}
class AssetCatalog;
class Component;
class GameObject;
namespace ui {
class Button;
class Image;
class ScrollView;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

class Localize;
class UISystem;

// The shared popups of the game: the message dialog, the toasts, the reward popups and the offline
// earnings. Registers their templates and connects them to the reward helpers; also the small
// template and text helpers their builders share.
class SharedPopups {
 public:
  // Every shared popup's template under its address.
  static void RegisterAssets(engine::AssetCatalog& catalog);
  // The reward helpers open the reward list through this manager.
  static void InstallHooks(UISystem& ui);

  // The text of key in the player's language ("empty!!" + key without the text table).
  static std::string Text(const std::string& key);
  template <class... A>
  static std::string Format(const std::string& key, const A&... args) {
    const Localize* table = LocalizeTable();
    if (!table) return "empty!!" + key;
    return LocalizeExtention::GetFormat(*table, key, args...);
  }
  static const Localize* LocalizeTable();

  // The manager of the screen the component sits in, else the one the effects use; null when none.
  static UISystem* ManagerOf(const engine::Component& component);

  // Template pieces, placed by centre anchor and size inside their parent.
  static engine::GameObject& AddBox(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                                    engine::Vector2 size);
  static engine::ui::Text& AddText(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                                   engine::Vector2 size, int fontSize = 32);
  static engine::ui::Image& AddImage(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                                     engine::Vector2 size, engine::Color color = engine::Color{1, 1, 1, 1});
  // Makes `fill` the fill of a slider on its parent, the bar (the bar's slider, added if it has none):
  // the fill spans the bar's height (less the margin a lower fill leaves) and, from the bar's left edge,
  // the part of its width that the value gives.
  static engine::ui::Slider& AddSlider(engine::ui::Image& fill);
  // A hit-point style gauge: a box with a dark back and a fill of `fillColor` as its slider's fill.
  static engine::ui::Slider& AddGauge(engine::GameObject& parent, const std::string& name,
                                      engine::Vector2 pos, engine::Vector2 size, engine::Color fillColor,
                                      engine::ui::Image** fill = nullptr);
  // The look of a mark that pops in and then glows: "ScaleShow" plays the 0.3 s `show` clip once and
  // goes on to "Idle", the default, looping the 1 s `idle` clip. A new controller on every call: keep it.
  static std::shared_ptr<const engine::anim::AnimatorController> ScaleShowLook(const char* show,
                                                                               const char* idle);
  // A view ("ScrollView", clear) that scrolls vertically, clamped, over a column ("List") as wide as
  // the view, its top at the view's top, that grows with its children laid out `spacing` apart.
  // Returns the view's scroll; its content is the column.
  static engine::ui::ScrollView& AddScrollColumn(engine::GameObject& parent, engine::Vector2 pos,
                                                 engine::Vector2 size, float spacing);
  // A button with a label child named "Text".
  static engine::ui::Button& AddButton(engine::GameObject& parent, const std::string& name,
                                       engine::Vector2 pos, engine::Vector2 size,
                                       engine::ui::Text** label = nullptr);
};

}  // namespace Kestovar
