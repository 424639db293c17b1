#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "tutorial/TutorialEntity.h"

namespace engine {
class GameObject;
}

// Puts every popup away and offers the first package of the rotation; when the offer has hidden it
// marks the current package's order among packageIcons and ends.
class TutorialEntitiyPackageOpen : public TutorialEntity {
 public:
  // Icon i stands for the package order i + 1.
  std::vector<engine::Ref<engine::GameObject>> packageIcons;

  void StartEntity() override;

 private:
  void MarkCurrentPackage();
};
