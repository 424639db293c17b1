#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Routine;
namespace anim {
class Animator;
struct StateInfo;
}  // namespace anim
namespace ui {
class Button;
}
}  // namespace engine

namespace Kestovar {

// What the two intro pages share: the animated cuts, the next-cut, skip-all and end buttons, the
// count of the current cut and the skip dialog. Each page says what its cuts' states do, how it ends
// and what a confirmed skip does.
class IntroPage : public UIBase {
 public:
  // Length of one cut of the intro animation.
  static constexpr float CutLength = 4.0f;
  // The skip dialog's order when the page has no canvas.
  static constexpr int SkipDialogOrder = 30000;

  // Plays the cuts.
  engine::Ref<engine::anim::Animator> introAni;
  // Skip-all.
  engine::Ref<engine::ui::Button> SkipBtn;
  // Ends the intro; may be absent.
  engine::Ref<engine::ui::Button> EndBtn;
  // Next cut.
  engine::Ref<engine::ui::Button> PageSkipBtn;
  // The current cut.
  int cnt = 1;

  // The next cut, or the end from the fifth on.
  void OnClickSkip();
  // Asks whether to skip the whole intro; the game stands still while it asks.
  void OnClickSkipAll();
  void OnClickEnd();

  // Creation: binds the buttons; the end button starts non-interactable.
  void Awake() override;
  // Starts tracking the cuts.
  void Start() override;

 protected:
  // A state of the cut animation was entered.
  virtual void OnCutEntered(const engine::anim::StateInfo& state) = 0;
  // Ends the page the way it ends.
  virtual void EndIntro() = 0;
  // The player said yes to skipping.
  virtual void OnSkipConfirmed() = 0;
  // True when the page starts at its end and tracks nothing.
  virtual bool StartsSkipped() { return false; }
  void SetEndInteractable(bool value);
  void PlayCut(const std::string& state);

  // The page's template: the screen with its show and hide, the cuts (one picture each, shown by the
  // state of the same name) on an animator that runs them one after another, and the three buttons.
  // `states` are the cut states in order; `extraState` a state outside the run (empty: none).
  // `endOn` is the state that makes the end button usable (empty: none).
  static void BuildIntro(engine::GameObject& root, IntroPage& page, const std::vector<std::string>& states,
                         const std::vector<std::string>& pictures, const std::string& extraState,
                         const std::string& extraPicture, const std::string& endOn);

 private:
  engine::Routine TrackCuts();
};

}  // namespace Kestovar
