#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Sprite;

// Sprites by name. An unknown name gives none; with two sprites of one name the first added wins.
class SpriteAtlas {
 public:
  std::string name;
  std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  void Add(std::shared_ptr<Sprite> sprite);

 private:
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
