#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/tables/ILoader.h"
#include "data/tables/SingletonScriptableObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
struct AudioClip;
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace Kestovar {

class AudioRoutineHost;

// The audio clips by key, and the player of sound effects and of the background music.
class SoundPlayer : public SingletonScriptableObject<SoundPlayer>, public ILoader {
 public:
  struct SoundData {
    std::string soundKey;
    std::shared_ptr<const engine::AudioClip> audioData;
  };
  // A copy of a sound that counts as playing.
  struct SoundInfo {
    std::string soundKey;
    float length = 0;
    float deltatime = 0;
  };

  std::vector<SoundData> SoundDataList;
  std::vector<engine::Ref<engine::AudioSource>> cachedSources;
  engine::Ref<engine::AudioSource> BGMSource;
  engine::Ref<engine::AudioSource> BGMSource2;
  std::shared_ptr<const engine::AudioClip> recoveryBGMClip;
  float recoveryTime = 0;
  // Parent of every audio object.
  engine::Ref<engine::GameObject> Root;
  // True: the next track goes to BGMSource.
  bool bgm1 = true;
  engine::Ref<AudioRoutineHost> behaviour;
  engine::Ref<AudioRoutineHost> updateBehaviour;
  int MaxSoundCnt = 10;
  std::unordered_map<std::string, std::vector<SoundInfo>> cachePlaySound;
  bool soundon = true;

  SoundPlayer();
  ~SoundPlayer() override;

  static std::shared_ptr<SoundPlayer> FromJson(std::string_view text);
  static std::shared_ptr<SoundPlayer> LoadFile(const std::string& path);

  void Load() override;
  // None for an unknown key.
  std::shared_ptr<const engine::AudioClip> GetSoundData(const std::string& key) const;
  void SetRoot(engine::Transform* root);
  // Creates the two music sources; nothing when they exist.
  void Init();
  // The source playing the sound, or none when nothing plays (effects off, unknown key, or
  // already MaxSoundCnt copies of it playing).
  virtual engine::AudioSource* PlaySound(const std::string& key);
  // An idle effect source, made when every one is busy.
  engine::AudioSource* GetAudioSource();
  // Cross-fades to the music of key; with recovery, remembers the music playing now for
  // RecoveryBGM. The music already playing just goes on.
  virtual void PlayBGM(const std::string& key, bool recovery = false);
  // Cross-fades back to the remembered music where it was left; nothing when none is remembered.
  void RecoveryBGM();
  void BgmSwitch(bool value);
  void EffectSwitch(bool value) { soundon = value; }

  // How many copies of the sound count as playing.
  int PlayingCount(const std::string& key) const;

 private:
  void SwitchMusic(std::shared_ptr<const engine::AudioClip> clip, float startTime, bool fade);
  engine::Ref<engine::GameObject> MakeAudioObject(const char* name);
  engine::Routine PlayCount();
  static engine::Routine CrossFade(engine::Ref<engine::AudioSource> incoming,
                                   engine::Ref<engine::AudioSource> outgoing);

  std::unordered_map<std::string, std::shared_ptr<const engine::AudioClip>> dic_;
  engine::RoutineHandle fade_;
  engine::RoutineHandle counting_;
  std::shared_ptr<bool> alive_;
};

}  // namespace Kestovar
