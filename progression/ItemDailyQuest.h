#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/BigInteger.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {
class QuestDailyData;
}

class DailyQuestValueData;

// One row of the daily-quest popup: the quest, its counter against the target on a slider, and
// whether it was received, is reached (its button usable) or still in progress.
class ItemDailyQuest : public engine::Component {
 public:
  engine::Ref<engine::GameObject> compObj;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Slider> questProg;
  engine::Ref<engine::ui::Text> questProgText;
  engine::Ref<engine::GameObject> completeSliderObj;
  engine::Ref<engine::GameObject> completeBtnObj;
  // The button that claims the row; the kind of row chooses it.
  engine::Ref<engine::ui::Button> activeBtn;
  engine::rx::CompositeDisposable disposables;
  std::shared_ptr<Kestovar::QuestDailyData> tableData;
  std::shared_ptr<DailyQuestValueData> questData;
  std::function<void()> clearCallback;
  engine::tween::Tween sliderTween;

  virtual void Set(const std::shared_ptr<Kestovar::QuestDailyData>& row, std::function<void()> clearCb);
  void OnChangeQuestValue(const engine::BigInteger& value);
  void SetProgress(engine::ui::Slider* slider, float target, std::function<void()> comp);
  // The entry shown is still today's entry of its quest: a daily reset since the row was set up
  // replaced it.
  bool IsCurrent() const;
  // Reached its target and not received yet.
  bool IsClaimable() const;
  // counter x 100 / target in whole numbers; a target of nothing is reached at once.
  static engine::BigInteger Progress(const engine::BigInteger& counter, int target);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  // The row's parts common to both kinds, under the row object.
  static ItemDailyQuest& BuildBase(ItemDailyQuest& item);
};
