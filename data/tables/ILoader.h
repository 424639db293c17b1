#pragma once

namespace Kestovar {

// A registry asset builds its lookups from its serialised lists once it has been loaded.
class ILoader {
 public:
  virtual ~ILoader() = default;
  virtual void Load() = 0;
};

}  // namespace Kestovar
