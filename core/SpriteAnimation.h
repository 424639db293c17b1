#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
namespace anim {
class Animator;
}
namespace ui {
class Image;
}
}  // namespace engine

// Frame-by-frame sprite animations on a world sprite renderer or, in UI mode, on a UI image.
class SpriteAnimation : public engine::Component {
 public:
  // One frame.
  struct AniSpriteInfo {
    float frameTime = 0.1f;
    std::shared_ptr<engine::Sprite> sprite;
    // End time of this frame within its animation.
    float sectionTime() const { return sectionTime_; }
    void Init(float time) { sectionTime_ = time; }

   private:
    float sectionTime_ = 0;
  };

  // One named animation. Frames live in a deque so that appending keeps the current frame valid.
  struct AnimationInfo {
    std::string aniName = "idle";
    std::string nextAniName;
    bool loop = true;
    std::deque<AniSpriteInfo> list;
    float TotalPlayTime() const { return totalPlayTime_; }
    void Init();

   private:
    float totalPlayTime_ = 0;
  };

  engine::Ref<engine::SpriteRenderer> srenderer;
  engine::Ref<engine::ui::Image> uiImg;
  // A looping animation may switch to "Idle_2" at the end of a loop.
  bool IsRandomPlayer = true;
  std::deque<AnimationInfo> infos;
  // Played each time the component is enabled.
  std::string OnAwakePlayAniName;
  int playListSpriteIdx = 0;
  // Time since the start of the current loop.
  float deltaTime = 0;
  AnimationInfo* curInfo = nullptr;
  AniSpriteInfo* curSpriteInfo = nullptr;
  bool isPlay = false;
  bool UIMode = false;
  engine::Ref<engine::anim::Animator> managerAni;
  // Told about every frame change the update makes.
  std::function<void(std::shared_ptr<engine::Sprite>)> OnChangeSprite;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void Init();
  void Play(const std::string& name);
  // With OnLoopComplete given, the end of a loop runs it and stops instead of looping.
  void PlayFrame(float timeDelta, const std::function<void()>& OnLoopComplete = {});
  void SetUIMode(bool value, engine::ui::Image* img = nullptr);
  void SetForceAniName(const std::string& name);
  void SetFever(bool value);
  void ShowAni();
  std::string CurAniName() const { return curInfo ? curInfo->aniName : std::string(); }
  std::string GetFirstAniName() const { return infos.empty() ? std::string() : infos.front().aniName; }
  engine::SpriteRenderer* GetSpriteRenderer() const { return srenderer.get(); }
  // Sum of the frame times of that animation; 0 for a name that is not there.
  float GetAniPlayTime(const std::string& name) const;
  // Holds the first frame of that animation as current and stops stepping.
  void StopFirstSprite(const std::string& name);
  // Appends one frame per sprite to that animation, then recomputes every time.
  void SetSprite(const std::string& name, const std::vector<std::shared_ptr<engine::Sprite>>& sprites);
  // Runs the callback after half a second of real time.
  void WaitOneFrame(std::function<void()> callback);

 private:
  AnimationInfo* Find(const std::string& name);
  void Show(const AniSpriteInfo& frame, bool fitImage);
};
