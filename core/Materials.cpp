/*
 * Parses the material registry from JSON into a list, then indexes that list by key. FromJson
 * fills only MaterialDataList, so GetMaterial finds nothing until Load has run. An entry without a
 * usable key is reported and skipped, and the rest still load.
 */
#include "core/Materials.h"

#include <nlohmann/json.hpp>

#include "core/KvLog.h"
#include "core/RegistryFile.h"
#include "engine/render/Material.h"

namespace Kestovar {

namespace {
using Json = nlohmann::json;
constexpr const char* kRegistry = "Materials";
}  // namespace

std::shared_ptr<Materials> Materials::FromJson(std::string_view text) {
  // With exceptions off, a syntax error yields a discarded value, which the check below turns into
  // null.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    KvLog::LogError("content: Materials: the registry file is not a JSON object");
    return nullptr;
  }
  auto registry = std::make_shared<Materials>();
  auto list = root.find("MaterialDataList");
  // Unlike unparsable text, a missing list still returns a registry, only an empty one.
  if (list == root.end() || !list->is_array()) {
    RegistryFile::Problem(kRegistry, "MaterialDataList", "list", "missing or not a list");
    return registry;
  }
  for (const auto& entry : *list) {
    if (!entry.is_object() || !entry.contains("materialKey") || !entry["materialKey"].is_string()) {
      RegistryFile::Problem(kRegistry, "?", "materialKey", "missing");
      continue;
    }
    auto material = std::make_shared<engine::Material>(entry["materialKey"].get<std::string>());
    if (auto tint = entry.find("tint"); tint != entry.end()) {
      engine::Color color;
      // A bad tint is reported but the material stays, with the colour it was constructed with.
      if (tint->is_string() && RegistryFile::ParseColor(tint->get<std::string>(), color))
        material->color(color);
      else
        RegistryFile::Problem(kRegistry, material->name, "tint", "not a colour \"#RRGGBB[AA]\"");
    }
    registry->MaterialDataList.push_back({material->name, material});
  }
  return registry;
}

std::shared_ptr<Materials> Materials::LoadFile(const std::string& path) {
  auto text = Kestovar::RegistryFile::ReadText(path);
  return text ? FromJson(*text) : nullptr;
}

void Materials::Load() {
  dic_.clear();
  // emplace keeps the existing entry, so the first of two equal keys wins and the later is
  // reported.
  for (const auto& data : MaterialDataList)
    if (!dic_.emplace(data.materialKey, data.Material).second)
      Kestovar::RegistryFile::Repeated(kRegistry, data.materialKey);
}

std::shared_ptr<engine::Material> Materials::GetMaterial(const std::string& key) const {
  auto it = dic_.find(key);
  return it == dic_.end() ? nullptr : it->second;
}

}  // namespace Kestovar
