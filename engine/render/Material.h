#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/system/Color.h"
#include "engine/system/Vector2.h"

namespace engine {

// Named colour and texture-offset properties; "_Color" is color(), the "_MainTex" offset is
// mainTextureOffset(). Renderers tint by the colour.
class Material {
 public:
  std::string name;
  Material() = default;
  explicit Material(std::string n) : name(std::move(n)) {}

  Color color() const { return GetColor("_Color"); }
  void color(Color c) { SetColor("_Color", c); }
  void SetColor(std::string_view property, Color c);
  Color GetColor(std::string_view property) const;  // white when never set
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void mainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
  void SetTextureOffset(std::string_view property, Vector2 offset);
  Vector2 GetTextureOffset(std::string_view property) const;
  // "_Color" and "_MainTex" always exist; other properties once set.
  bool HasProperty(std::string_view property) const;

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, Vector2, std::less<>> offsets_;
};

}  // namespace engine
