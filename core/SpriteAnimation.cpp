/*
 * Plays named lists of sprites on either a UI image or a sprite renderer. Init turns frame
 * durations into running totals, Play selects a list and shows its first frame, and Update feeds
 * the frame time to PlayFrame, which advances or ends the list. The current list and frame are
 * held as pointers into infos, so infos must not be rearranged during playback. OnChangeSprite
 * reports changes made by PlayFrame, not the first frame shown by Play.
 */
#include "core/SpriteAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "core/Utility.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

const std::string kIdle2 = "Idle_2";

engine::Routine WaitRealtime(float seconds, std::function<void()> callback) {
  co_await engine::WaitForSecondsRealtime{seconds};
  if (callback) callback();
}

}  // namespace

void SpriteAnimation::AnimationInfo::Init() {
  totalPlayTime_ = 0;
  for (auto& frame : list) {
    totalPlayTime_ += frame.frameTime;
    frame.Init(totalPlayTime_);
  }
}

void SpriteAnimation::Awake() {
  managerAni = GetComponent<engine::anim::Animator>();
  Init();
}

void SpriteAnimation::OnEnable() {
  Play(OnAwakePlayAniName);
  SetUIMode(UIMode, nullptr);
  // Set after Play, which clears it when there is no current sprite; an enabled component thus
  // always starts out running.
  isPlay = true;
}

void SpriteAnimation::Update() {
  PlayFrame(engine::Time::deltaTime());
}

void SpriteAnimation::Init() {
  for (auto& info : infos) info.Init();
}

SpriteAnimation::AnimationInfo* SpriteAnimation::Find(const std::string& name) {
  for (auto& info : infos)
    if (info.aniName == name) return &info;
  return nullptr;
}

// Only Play asks for the fit. Later frames keep the size and pivot set by the first one.
void SpriteAnimation::Show(const AniSpriteInfo& frame, bool fitImage) {
  if (UIMode) {
    engine::ui::Image* img = uiImg.get();
    if (!img) return;
    img->sprite(frame.sprite);
    if (fitImage && frame.sprite) {
      img->SetNativeSize();
      if (engine::ui::RectTransform* rt = img->gameObject().rectTransform()) {
        rt->pivot(frame.sprite->pivot);  // the sprite's pivot is already a fraction of its rect
        rt->anchoredPosition({0, 0});
      }
    }
  } else if (engine::SpriteRenderer* r = srenderer.get()) {
    r->sprite = frame.sprite;
  }
}

void SpriteAnimation::Play(const std::string& name) {
  if (AnimationInfo* info = Find(name)) {
    curInfo = info;
    if (!info->list.empty()) {
      curSpriteInfo = &info->list.front();
      Show(*curSpriteInfo, true);
    }
  }
  // An unknown name only restarts the timing of what was playing.
  playListSpriteIdx = 0;
  deltaTime = 0;
  isPlay = curSpriteInfo != nullptr;
}

// Elapsed time is compared before the new step is added, so a change shows on the call after its
// time has passed. One call advances by at most one frame, even after a long step.
void SpriteAnimation::PlayFrame(float timeDelta, const std::function<void()>& OnLoopComplete) {
  if (!isPlay) return;
  if (curInfo) {
    if (deltaTime > curInfo->TotalPlayTime()) {
      // A completion callback takes precedence over looping and over the next animation.
      if (OnLoopComplete) {
        OnLoopComplete();
        isPlay = false;
      } else if (curInfo->loop) {
        if (IsRandomPlayer && engine::Random::Range(0, 100) < 15) {
          Play(kIdle2);
          // Play has already reset the index and the time for the new list, so the loop handling
          // below must not run.
          return;
        }
        if (!curInfo->list.empty()) {
          curSpriteInfo = &curInfo->list.front();
          Show(*curSpriteInfo, false);
          if (OnChangeSprite) OnChangeSprite(curSpriteInfo->sprite);
        }
        playListSpriteIdx = 0;
        // Keeps the surplus so that loops do not drift: with a total of 0.4 and 0.45 elapsed, the
        // next round begins at 0.05.
        deltaTime -= curInfo->TotalPlayTime();
      } else if (!curInfo->nextAniName.empty()) {
        Play(curInfo->nextAniName);
      }
      // A list that neither loops nor names a successor ends here on every call, so its last
      // picture stays.
      return;
    }
    if (curSpriteInfo && deltaTime > curSpriteInfo->sectionTime()) {
      ++playListSpriteIdx;
      if (playListSpriteIdx >= static_cast<int>(curInfo->list.size())) return;
      curSpriteInfo = &curInfo->list[playListSpriteIdx];
      Show(*curSpriteInfo, false);
      if (OnChangeSprite) OnChangeSprite(curSpriteInfo->sprite);
    }
  }
  deltaTime += timeDelta;
}

void SpriteAnimation::SetUIMode(bool value, engine::ui::Image* img) {
  UIMode = value;
  // Passing no image keeps the one set before, as OnEnable does.
  if (img) uiImg = img;
  if (engine::ui::Image* image = uiImg.get()) Kestovar::Utility::SetActiveCheck(&image->gameObject(), value);
}

// Changes nothing on screen now; the name is used the next time the component is enabled.
void SpriteAnimation::SetForceAniName(const std::string& name) {
  OnAwakePlayAniName = name;
  IsRandomPlayer = false;
}

void SpriteAnimation::SetFever(bool value) {
  IsRandomPlayer = !value;
  const std::string name = value ? kIdle2 : "Idle_1";
  // Stored as well as played, so disabling and enabling the component returns to the same
  // animation.
  OnAwakePlayAniName = name;
  Play(name);
}

void SpriteAnimation::ShowAni() {
  if (engine::anim::Animator* ani = managerAni.get()) ani->Play("Show", 0, 0.0f);
}

float SpriteAnimation::GetAniPlayTime(const std::string& name) const {
  for (const auto& info : infos)
    if (info.aniName == name) {
      float total = 0;
      // Adds the durations directly instead of reading the stored total, so the result is right
      // even before Init has run.
      for (const auto& frame : info.list) total += frame.frameTime;
      return total;
    }
  return 0;
}

void SpriteAnimation::StopFirstSprite(const std::string& name) {
  if (AnimationInfo* info = Find(name); info && !info->list.empty()) curSpriteInfo = &info->list.front();
  // Without a current list PlayFrame only adds up time, so the picture is frozen until Play is
  // given a known name.
  curInfo = nullptr;
}

void SpriteAnimation::SetSprite(const std::string& name,
                                const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
  if (AnimationInfo* info = Find(name))
    for (const auto& s : sprites) {
      AniSpriteInfo frame;
      frame.sprite = s;
      info->list.push_back(std::move(frame));
    }
  // The totals must cover the appended frames, or the list would end at its old length.
  Init();
}

// Waits half a second of real time, so the callback comes even while game time is paused.
void SpriteAnimation::WaitOneFrame(std::function<void()> callback) {
  StartCoroutine(WaitRealtime(0.5f, std::move(callback)));
}
