#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/ILocalizeRefresh.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/BigInteger.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Transform;
namespace anim {
class Animator;
}
namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui
namespace rx {
template <class T>
class ReactiveProperty;
}
}  // namespace engine
namespace Kestovar {
class QuestData;
class QuestBasicData;
}  // namespace Kestovar
class QuestData;

// The main-quest widget: the current quest's title, its bar with done/target, a completed look once
// the target is reached and a cover while the quests of the current era are done. A tap completes a
// reached quest (QuestSystem.ClaimQuest) or takes the player to where the quest is advanced and
// points there. Every screen that holds one binds it with Init when it shows and Hide when it hides.
class HUDQuestComponenet : public engine::Component, public Kestovar::ILocalizeRefresh {
 public:
  // How long the bar takes to reach a new ratio.
  static constexpr float ProgressDuration = 0.7f;

  engine::Ref<engine::GameObject> questObj;
  engine::Ref<engine::ui::Text> questTitleText, questTitleTextCompleted;
  engine::Ref<engine::ui::Slider> questProg;
  engine::Ref<engine::ui::Text> questProgText;
  engine::Ref<engine::ui::Button> questProgBtn;
  engine::Ref<engine::ui::Button> questRewardBtn;
  // The small button beside the widget that shows the current quest in detail; the two buttons
  // above keep claiming or taking the shortcut.
  engine::Ref<engine::ui::Button> questInfoBtn;
  engine::Ref<engine::anim::Animator> questBtnActiveAnim;
  engine::Ref<engine::Transform> questArrowTrans;
  engine::Ref<engine::anim::Animator> eraCompAnim;
  engine::Ref<engine::ui::Text> eraCompText;
  engine::rx::CompositeDisposable disposables;
  engine::rx::CompositeDisposable questDis;
  std::shared_ptr<Kestovar::QuestData> curQuest;
  std::shared_ptr<Kestovar::QuestBasicData> curQuestBasic;
  engine::rx::ReactiveProperty<engine::BigInteger>* questValue = nullptr;
  std::shared_ptr<::QuestData> questData;
  engine::Ref<engine::GameObject> questFocusArrow;
  engine::tween::Tween sliderTween;
  engine::BigInteger prevValue;
  bool arrowLoadStart = false;

  // Binds the widget to the player's quest record and era, dropping an earlier binding.
  void Init();
  // Drops the binding and the language refresh.
  void Hide();
  void RefreshText() override;
  void ShowQuest(bool show);
  // The reward button's object and transform, the tutorial's targets; none without the button.
  engine::GameObject* GetQuestBtnObj() const;
  engine::Transform* GetQuestBtnTrans() const;
  // The widget's own arrow, loaded once, pointing up at the widget.
  void ShowQuestArrow();

  void OnChangeQuest(int order);
  void OnChangeEra(int era);
  void SetEraLimit(bool limit);
  void SetEraText();
  void OnChangeQuestValue(const engine::BigInteger& value);
  // Moves slider to target (the range stops it at 1); complete, when given, runs once the move has
  // had its time, or at once for a target of nothing.
  void SetProgress(engine::ui::Slider* slider, float target, std::function<void()> complete);
  // Shows the completed look, with its "ScaleShow" when play; nothing when it shows already.
  void ShowButton(engine::anim::Animator* anim, bool play);
  void OnClickQuestInfo();
  // Opens the detail popup on the current quest.
  void OnClickQuestDetail();
  void CompleteQuest();
  void OnClickShortCut();
  // Points an arrow addY above each target: the widget's shortcut arrows are set up again in turn
  // (one more is loaded only while there are more targets than arrows) and the rest go back.
  void ShowQuestFocusArrow(const std::vector<engine::Transform*>& targets, float addY, bool move);
  void ShowQuestFocusArrow(engine::Transform* target, float addY, bool move);

  // The shortcut arrows this widget has loaded so far.
  const std::vector<engine::Ref<engine::GameObject>>& ShortcutArrows() const { return shortcutArrows_; }

  void Awake() override;
  void OnDestroy() override;

  // The widget under parent: title, bar with its text, the completed look, the era cover and the
  // arrow's anchor, all inside one button area.
  static HUDQuestComponenet& Build(engine::GameObject& parent);

 private:
  int CurrentEra() const;
  void SetShortcutArrow(engine::GameObject& arrow, engine::Transform* target, float addY, bool move);

  // The creation steps: the buttons, the emptied cover text and the slider's range, once.
  void Bind();

  bool awake_ = false;
  bool bound_ = false;
  std::vector<engine::Ref<engine::GameObject>> shortcutArrows_;
  // Each shortcut's arrows carry its number, so that an arrow arriving after a newer shortcut
  // joins the widget's arrows without pointing at the older target.
  int shortcutRun_ = 0;
};
