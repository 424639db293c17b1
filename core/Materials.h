/*
 * Keeps the materials twice, as the list read from the registry and as an index by key, both
 * sharing ownership.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/tables/ILoader.h"
#include "data/tables/SingletonScriptableObject.h"

namespace engine {
class Material;
}

namespace Kestovar {

// Render materials by key.
class Materials : public SingletonScriptableObject<Materials>, public ILoader {
 public:
  struct MaterialData {
    std::string materialKey;
    std::shared_ptr<engine::Material> Material;
  };
  // In file order; repeated keys remain here although only the first reaches dic_.
  std::vector<MaterialData> MaterialDataList;

  static std::shared_ptr<Materials> FromJson(std::string_view text);
  static std::shared_ptr<Materials> LoadFile(const std::string& path);

  // Rebuilds dic_ from MaterialDataList; GetMaterial misses later list changes until this runs
  // again.
  void Load() override;
  // None for an unknown key.
  std::shared_ptr<engine::Material> GetMaterial(const std::string& key) const;

 private:
  std::unordered_map<std::string, std::shared_ptr<engine::Material>> dic_;
};

}  // namespace Kestovar
