/*
 * Reads animation clips from a JSON registry and puts them into animators by key. FromJson fills
 * AnimationDataList, and Load indexes that list into dic_. Lookups read only dic_, so nothing is
 * found until Load has run, and later changes to the list stay unseen until it runs again.
 */
#include "core/Animations.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/KvLog.h"
#include "core/RegistryFile.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"

namespace Kestovar {

namespace {
using Json = nlohmann::json;
constexpr const char* kRegistry = "Animations";
}  // namespace

std::shared_ptr<Animations> Animations::FromJson(std::string_view text) {
  // With exceptions turned off, malformed text gives a discarded value, which the next check turns
  // into a null result.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    KvLog::LogError("content: Animations: the registry file is not a JSON object");
    return nullptr;
  }
  auto registry = std::make_shared<Animations>();
  auto list = root.find("AnimationDataList");
  // Unlike malformed text, a missing list still yields a registry, only an empty one.
  if (list == root.end() || !list->is_array()) {
    RegistryFile::Problem(kRegistry, "AnimationDataList", "list", "missing or not a list");
    return registry;
  }
  for (const auto& entry : *list) {
    // An entry without a key is reported and skipped; the entries after it still load.
    if (!entry.is_object() || !entry.contains("animationKey") || !entry["animationKey"].is_string()) {
      RegistryFile::Problem(kRegistry, "?", "animationKey", "missing");
      continue;
    }
    auto clip = std::make_shared<engine::anim::AnimationClip>();
    clip->name = entry["animationKey"].get<std::string>();
    // A bad length is reported but does not drop the clip, which keeps its default length.
    if (auto length = entry.find("length");
        length != entry.end() && length->is_number() && length->get<float>() >= 0)
      clip->length = length->get<float>();
    else
      RegistryFile::Problem(kRegistry, clip->name, "length", "missing or negative");
    if (auto loop = entry.find("loop"); loop != entry.end() && loop->is_boolean())
      clip->loop = loop->get<bool>();
    if (auto events = entry.find("events"); events != entry.end() && events->is_array()) {
      for (const auto& e : *events) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("time") ||
            !e["time"].is_number()) {
          RegistryFile::Problem(kRegistry, clip->name, "events", "an event needs a name and a time");
          continue;
        }
        clip->events.emplace_back(e["time"].get<float>(), e["name"].get<std::string>());
      }
      // Events end up in time order whatever the file's order. The sort is stable, so of events at
      // 0.5, 0.2 and 0.5 the one at 0.2 comes first and the other two keep their file order.
      std::stable_sort(clip->events.begin(), clip->events.end(),
                       [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    const std::string key = clip->name;
    registry->AnimationDataList.push_back({key, std::move(clip)});
  }
  return registry;
}

std::shared_ptr<Animations> Animations::LoadFile(const std::string& path) {
  auto text = Kestovar::RegistryFile::ReadText(path);
  return text ? FromJson(*text) : nullptr;
}

void Animations::Load() {
  dic_.clear();
  // emplace does not overwrite, so the first entry of a repeated key wins and the later ones are
  // only reported.
  for (const auto& data : AnimationDataList)
    if (!dic_.emplace(data.animationKey, data.ani).second)
      Kestovar::RegistryFile::Repeated(kRegistry, data.animationKey);
}

std::shared_ptr<const engine::anim::AnimationClip> Animations::GetAnimation(const std::string& key) const {
  auto it = dic_.find(key);
  return it == dic_.end() ? nullptr : it->second;
}

void Animations::ChangeClip(const std::string& key, engine::anim::Animator& target,
                            const std::string& clipName) const {
  // Only an empty key leaves the slot alone. An unknown key goes on to OverrideClip with a null
  // clip.
  if (key.empty()) return;
  // The animator swaps the slot in place: each layer stays in its state at its normalised time.
  target.OverrideClip(clipName, GetAnimation(key));
}

void Animations::ChangeClipArr(const std::vector<std::string>& keys, engine::anim::Animator& target,
                               const std::vector<std::string>& clipNames) const {
  // Pairs stop at the shorter list: with 3 keys and 2 names, keys[2] is ignored and a warning
  // logged.
  const std::size_t n = std::min(keys.size(), clipNames.size());
  if (keys.size() != clipNames.size())
    KvLog::LogWarning("Animations.ChangeClipArr: " + std::to_string(keys.size()) + " keys for " +
                      std::to_string(clipNames.size()) + " clip names; the extra ones are ignored");
  for (std::size_t i = 0; i < n; ++i) ChangeClip(keys[i], target, clipNames[i]);
}

}  // namespace Kestovar
