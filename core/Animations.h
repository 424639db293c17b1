#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/tables/ILoader.h"
#include "data/tables/SingletonScriptableObject.h"

namespace engine::anim {
struct AnimationClip;
class Animator;
}  // namespace engine::anim

namespace Kestovar {

// Animation clips by key, swapped into running animators.
class Animations : public SingletonScriptableObject<Animations>, public ILoader {
 public:
  struct AnimationData {
    std::string animationKey;
    std::shared_ptr<const engine::anim::AnimationClip> ani;
  };
  std::vector<AnimationData> AnimationDataList;

  static std::shared_ptr<Animations> FromJson(std::string_view text);
  static std::shared_ptr<Animations> LoadFile(const std::string& path);

  void Load() override;
  // None for an unknown key.
  std::shared_ptr<const engine::anim::AnimationClip> GetAnimation(const std::string& key) const;
  // Puts the clip of key in the animator's clip slot clipName without restarting what plays:
  // every layer keeps its state and normalised time. An empty key changes nothing.
  void ChangeClip(const std::string& key, engine::anim::Animator& target, const std::string& clipName) const;
  // Pair i puts the clip of keys[i] in slot clipNames[i].
  void ChangeClipArr(const std::vector<std::string>& keys, engine::anim::Animator& target,
                     const std::vector<std::string>& clipNames) const;

 private:
  std::unordered_map<std::string, std::shared_ptr<const engine::anim::AnimationClip>> dic_;
};

}  // namespace Kestovar
