/*
 * Loads sound entries from JSON, indexes them by key and plays them as effects or as music.
 * Effects share a growing pool of sources, and a per-frame routine ages the copies counted for
 * each key. Music alternates between two sources: bgm1 names the one for the next track, so the
 * other holds the current one. FromJson only fills the list; Load must run before keys can be
 * found.
 */
#include "core/SoundPlayer.h"

#include <nlohmann/json.hpp>

#include "core/AudioRoutineHost.h"
#include "core/KvLog.h"
#include "core/RegistryFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

using Kestovar::RegistryFile;

namespace Kestovar {

namespace {
using Json = nlohmann::json;
constexpr const char* kRegistry = "SoundPlayer";
// The length of a music cross-fade.
constexpr float kFadeSeconds = 2.0f;
}  // namespace

SoundPlayer::SoundPlayer() : alive_(std::make_shared<bool>(true)) {}
// Tells a counting routine that outlives the player to end before it touches the player's members.
SoundPlayer::~SoundPlayer() {
  *alive_ = false;
}

// Parsing reports bad text as a discarded value instead of throwing. Text that is not an object
// gives none, a missing list gives an empty registry, and a bad entry is skipped while the rest
// still load.
std::shared_ptr<SoundPlayer> SoundPlayer::FromJson(std::string_view text) {
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    KvLog::LogError("content: SoundPlayer: the registry file is not a JSON object");
    return nullptr;
  }
  auto registry = std::make_shared<SoundPlayer>();
  auto list = root.find("SoundDataList");
  if (list == root.end() || !list->is_array()) {
    RegistryFile::Problem(kRegistry, "SoundDataList", "list", "missing or not a list");
    return registry;
  }
  for (const auto& entry : *list) {
    if (!entry.is_object() || !entry.contains("soundKey") || !entry["soundKey"].is_string()) {
      RegistryFile::Problem(kRegistry, "?", "soundKey", "missing");
      continue;
    }
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = entry["soundKey"].get<std::string>();
    auto length = entry.find("length");
    if (length == entry.end() || !length->is_number() || !(length->get<float>() > 0)) {
      RegistryFile::Problem(kRegistry, clip->name, "length", "missing or not above 0");
      continue;
    }
    clip->length = length->get<float>();
    // Braced initialisers are evaluated left to right, so the name is copied before the clip
    // pointer is moved away.
    registry->SoundDataList.push_back({clip->name, std::move(clip)});
  }
  return registry;
}

std::shared_ptr<SoundPlayer> SoundPlayer::LoadFile(const std::string& path) {
  auto text = RegistryFile::ReadText(path);
  return text ? FromJson(*text) : nullptr;
}

// Rebuilds the index from the list, so it can be called again after the list changes.
void SoundPlayer::Load() {
  // Existing audio objects stay in the scene; only the list forgets them.
  cachedSources.clear();
  dic_.clear();
  for (const auto& data : SoundDataList)
    if (!dic_.emplace(data.soundKey, data.audioData).second) RegistryFile::Repeated(kRegistry, data.soundKey);
}

std::shared_ptr<const engine::AudioClip> SoundPlayer::GetSoundData(const std::string& key) const {
  auto it = dic_.find(key);
  return it == dic_.end() ? nullptr : it->second;
}

void SoundPlayer::SetRoot(engine::Transform* root) {
  Root = root ? engine::Ref<engine::GameObject>(&root->gameObject()) : nullptr;
}

engine::Ref<engine::GameObject> SoundPlayer::MakeAudioObject(const char* name) {
  auto obj = engine::GameObject::Create(name, Root ? &Root->transform() : nullptr);
  // Without a root yet (a dialog before start-up finished) the object must still outlive scene loads.
  if (!Root) engine::DontDestroyOnLoad(*obj);
  return obj;
}

void SoundPlayer::Init() {
  // All four references must be set, because the callers use the sources and both routine hosts
  // without further checks.
  if (BGMSource && BGMSource2 && behaviour && updateBehaviour) return;
  bgm1 = true;
  auto first = MakeAudioObject("bgm sound");
  BGMSource = &first->AddComponent<engine::AudioSource>();
  behaviour = &first->AddComponent<AudioRoutineHost>();
  auto second = MakeAudioObject("bgm sound");
  BGMSource2 = &second->AddComponent<engine::AudioSource>();
  updateBehaviour = &second->AddComponent<AudioRoutineHost>();
  BGMSource->loop = true;
  BGMSource2->loop = true;
}

engine::AudioSource* SoundPlayer::PlaySound(const std::string& key) {
  if (!soundon) return nullptr;
  // A sound may come before start-up has made the music objects (the forced-update dialog).
  Init();
  // Starts the counting routine for the first sound and again whenever it has ended, for instance
  // because its host was destroyed. Stopping the host's routines first keeps a second counter from
  // ageing the copies twice as fast.
  if (cachePlaySound.empty() || !counting_.IsRunning()) {
    updateBehaviour->StopAllCoroutines();
    counting_ = updateBehaviour->StartCoroutine(PlayCount());
  }
  auto clip = GetSoundData(key);
  if (!clip) return nullptr;
  auto it = cachePlaySound.find(key);
  if (it == cachePlaySound.end()) {
    cachePlaySound[key].push_back({key, clip->length, 0});
  } else {
    // With the limit at 10, an eleventh copy of the same key is refused while ten are still
    // counted. Other keys have their own count.
    if (static_cast<int>(it->second.size()) >= MaxSoundCnt) return nullptr;
    it->second.push_back({key, clip->length, 0});
  }
  engine::AudioSource* source = GetAudioSource();
  source->loop = false;
  source->PlayOneShot(clip);
  return source;
}

engine::AudioSource* SoundPlayer::GetAudioSource() {
  // Empty references are passed over, and the first idle source is used again. The pool therefore
  // grows only when no source in it is free.
  for (auto& ref : cachedSources)
    if (ref && !ref->isPlaying()) return ref.get();
  auto obj = MakeAudioObject("sound entity");
  auto& source = obj->AddComponent<engine::AudioSource>();
  cachedSources.emplace_back(&source);
  return &source;
}

int SoundPlayer::PlayingCount(const std::string& key) const {
  auto it = cachePlaySound.find(key);
  return it == cachePlaySound.end() ? 0 : static_cast<int>(it->second.size());
}

engine::Routine SoundPlayer::PlayCount() {
  std::weak_ptr<bool> alive = alive_;
  co_await engine::NextFrame{};
  while (true) {
    auto guard = alive.lock();
    if (!guard || !*guard) co_return;
    const float dt = engine::Time::deltaTime();
    for (auto& [key, list] : cachePlaySound) {
      // Going from the back lets an entry be erased without shifting those still to be visited.
      for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        auto& info = list[static_cast<std::size_t>(i)];
        // The age is tested before it grows, so a copy is dropped on the pass after it reaches its
        // length. A length of 1 s with frames of 0.5 s ages to 0.5, then 1.0, and is erased on the
        // third pass.
        if (info.deltatime >= info.length)
          list.erase(list.begin() + i);
        else
          info.deltatime += dt;
      }
    }
    // Released before the wait, so a suspended routine does not keep the flag alive.
    guard.reset();
    co_await engine::NextFrame{};
  }
}

void SoundPlayer::PlayBGM(const std::string& key, bool recovery) {
  bool created = false;
  if (!BGMSource || !BGMSource2 || !behaviour || !updateBehaviour) {
    Init();
    // Music sources made just now have nothing to fade from, so the switch then happens without a
    // fade.
    created = true;
  }
  auto clip = GetSoundData(key);
  engine::AudioSource& playing = bgm1 ? *BGMSource2 : *BGMSource;
  // This comes before the recovery step, so asking again for the current music does not overwrite
  // what was remembered.
  if (playing.clip() == clip) return;
  if (recovery) {
    // The source actually playing, whichever of the two it is.
    recoveryBGMClip = playing.clip();
    recoveryTime = playing.time();
  }
  SwitchMusic(std::move(clip), 0, !created);
}

void SoundPlayer::RecoveryBGM() {
  if (!recoveryBGMClip) return;
  // The remembered music is taken out before anything else, so it is used up even when it turns
  // out to be playing already.
  auto clip = std::move(recoveryBGMClip);
  const float time = recoveryTime;
  recoveryBGMClip = nullptr;
  recoveryTime = 0;
  bool created = false;
  if (!BGMSource || !BGMSource2 || !behaviour || !updateBehaviour) {
    Init();
    created = true;
  }
  engine::AudioSource& playing = bgm1 ? *BGMSource2 : *BGMSource;
  if (playing.clip() == clip) return;
  SwitchMusic(std::move(clip), time, !created);
}

// Puts the clip on the idle source, starts it and flips the roles. With bgm1 true, BGMSource
// receives the new track, BGMSource2 fades out, and bgm1 becomes false.
void SoundPlayer::SwitchMusic(std::shared_ptr<const engine::AudioClip> clip, float startTime, bool fade) {
  engine::Ref<engine::AudioSource> playing = bgm1 ? BGMSource2 : BGMSource;
  engine::Ref<engine::AudioSource> target = bgm1 ? BGMSource : BGMSource2;
  target->clip(std::move(clip));
  if (startTime > 0) target->time(startTime);
  // An unfinished fade must end first, or it would go on writing the volumes of the same two
  // sources and finally stop the one now starting.
  fade_.Stop();
  if (fade) fade_ = behaviour->StartCoroutine(CrossFade(target, playing));
  target->Play();
  bgm1 = !bgm1;
}

// Being static, it works on the two sources alone and needs nothing from the player. The
// references are tested on each frame because a source may be destroyed during the fade.
engine::Routine SoundPlayer::CrossFade(engine::Ref<engine::AudioSource> incoming,
                                       engine::Ref<engine::AudioSource> outgoing) {
  co_await engine::NextFrame{};
  float elapsed = 0;
  while (true) {
    elapsed += engine::Time::deltaTime();
    // After 0.5 s the incoming volume is 0.25 and the outgoing one 0.75.
    if (incoming) incoming->volume = elapsed / kFadeSeconds;
    if (outgoing) outgoing->volume = 1 - elapsed / kFadeSeconds;
    if (elapsed > kFadeSeconds) {
      // The last step usually overshoots, as 2.1 s would give 1.05, so the final volume is set
      // exactly.
      if (incoming) incoming->volume = 1;
      if (outgoing) outgoing->Stop();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// Touches only the mute flags. Clips, volumes and the source roles stay as they are, so tracks can
// still be switched while the music is muted.
void SoundPlayer::BgmSwitch(bool value) {
  if (BGMSource) BGMSource->mute = !value;
  if (BGMSource2) BGMSource2->mute = !value;
}

}  // namespace Kestovar
