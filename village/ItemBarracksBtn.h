#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {
class GameObject;
struct Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class BarracksData;

// A barracks selector item: locked while its barracks is closed, else its line's icon and a select
// button that runs the actions added to it.
class ItemBarracksBtn : public engine::Component {
 public:
  engine::Ref<engine::GameObject> lockObj;
  engine::Ref<engine::GameObject> classObj;
  engine::Ref<engine::ui::Image> classBackImage;
  engine::Ref<engine::ui::Image> classImage;
  engine::Ref<engine::ui::Text> atkText;
  engine::Ref<engine::ui::Button> selectBtn;
  std::shared_ptr<BarracksData> data;
  std::vector<std::function<void()>> onClickBtn;
  engine::rx::CompositeDisposable disposables;

  void Init(int barracksIdx);
  void SetOnClickBarracks(std::function<void()> action);

 protected:
  void Awake() override;
  void OnDisable() override;
};

// A manager's level, owned count and limit, checked once the limit is reached.
class ManagerAutoComponent : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Text> countText;
  engine::Ref<engine::ui::Text> limitText;
  engine::Ref<engine::GameObject> completeCheck;
  engine::Ref<engine::ui::Image> bgImg;

  void Init(int level, int owned, int limit);
};

// A manager's best property: its icon, checked when it is reached.
class ManagerBestComponent : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> propertyIcon;
  engine::Ref<engine::GameObject> completeCheck;

  void Init(std::shared_ptr<engine::Sprite> sprite, bool complete);
};
