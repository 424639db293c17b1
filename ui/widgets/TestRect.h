#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class RecycleScrollRect;

// A harness for the recycling list: DataCount numbered items, clicks logged.
class TestRect : public engine::Component {
 public:
  engine::Ref<RecycleScrollRect> rect;
  engine::Ref<engine::GameObject> slot;
  int DataCount = 100;
  std::vector<int> testData;

  void Start() override;
};
