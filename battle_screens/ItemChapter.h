#pragma once
#include <string>

#include "core/ILocalizeRefresh.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {
class ItemReward;
}

// One card of the chapter list: the chapter's name, picture, cleared-stage count and its one-time
// reward, locked, in progress, finished with the reward waiting, or complete. A tap on a finished
// chapter claims the reward once the list has gone.
class ItemChapter : public engine::Component, public Kestovar::ILocalizeRefresh {
 public:
  enum class State { Lock = 0, Running = 1, RunningReward = 2, Complete = 3 };

  engine::Ref<engine::ui::Button> chpaterBtn;
  engine::Ref<engine::GameObject> LockObj, RunningObj, CompleteObj;
  engine::Ref<engine::ui::Text> nameText, nameDisableText, progressText, progressDisableText, lockText;
  engine::Ref<engine::GameObject> reddot;
  engine::Ref<Kestovar::ItemReward> chapterReward;
  engine::Ref<engine::ui::Image> bgImg, bgImg2;
  int idx = 0;
  State state = State::Lock;
  int maxChapter = 0;

  void Awake() override;
  void OnDestroy() override;

  // Binds the card to a chapter and works out its state from the player's stage records.
  void SetIdx(int index);
  void OnClickChapter();
  void RefreshText() override;
  void SetOpen(int maxChapter) { (void)maxChapter; }

  // A card under parent, with every part its binding fills; the list clones it.
  static ItemChapter& Build(engine::GameObject& parent);

 private:
  // Records the claim and grants the reward in one step, then shows it flying in.
  void Claim();
  bool localizeRegistered_ = false;
};
