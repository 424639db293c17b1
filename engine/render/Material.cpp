/*
 * Keeps colours and texture offsets in two separate maps keyed by property name; reading a name
 * that was never set returns a default and inserts nothing.
 */
#include "engine/render/Material.h"

namespace engine {

// Overwrites an earlier value, where emplace would keep the old one.
void Material::SetColor(std::string_view p, Color c) { colors_.insert_or_assign(std::string(p), c); }

Color Material::GetColor(std::string_view p) const {
  auto it = colors_.find(p);
  return it == colors_.end() ? Color::white : it->second;
}

void Material::SetTextureOffset(std::string_view p, Vector2 o) {
  offsets_.insert_or_assign(std::string(p), o);
}

Vector2 Material::GetTextureOffset(std::string_view p) const {
  auto it = offsets_.find(p);
  return it == offsets_.end() ? Vector2::zero() : it->second;
}

bool Material::HasProperty(std::string_view p) const {
  return p == "_Color" || p == "_MainTex" || colors_.count(p) > 0 || offsets_.count(p) > 0;
}

}  // namespace engine
