#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class HeroBasicData;
}

// A small hero icon: the hero's card picture on its grade's colour, with a lock mark while the
// player does not own the hero.
class HeroIcon : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> bg;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> appear;
  engine::Ref<engine::GameObject> lockObj;
  engine::rx::CompositeDisposable disposables;

  void Init(const Kestovar::HeroBasicData& hdata);

  // One under parent; it can be cloned with engine::Instantiate.
  static HeroIcon& Build(engine::GameObject& parent, const std::string& name);

 protected:
  void OnDestroy() override;
};
