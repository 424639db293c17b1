#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Vector3.h"
#include "tutorial/TutorialEntity.h"

namespace engine::ui {
class Canvas;
}

// Hands the new player the three starting currencies through the reward popup and holds the map
// until the popup closes.
class TutorialEntityWaitCurrenyFly : public TutorialEntity {
 public:
  // The tutorial's dim layer: the flying icons are drawn above it.
  engine::Ref<engine::ui::Canvas> dimCanvas;

  void StartEntity() override;

  // Flies several goods at once from evenly spaced points across the screen's middle, each entry
  // `delay` seconds of game time after the one before; `end` runs as each one lands.
  void PlayMultiGoodsEffect(float delay, const std::vector<int>& types, const std::vector<int>& idxs,
                            const std::vector<engine::BigInteger>& values, std::function<void()> end);
  engine::Routine RewardGetting(float delay, int type, int idx, engine::BigInteger value, float startX,
                                std::function<void()> end);
  // Grants the entry (with reward) and flies it to its counter, which holds the old amount until it lands.
  void PlayGoodsEffect(int type, int idx, const engine::BigInteger& value, std::function<void()> end,
                       const std::string& title, engine::Vector3 start, bool centerStart, float delay,
                       bool reward, bool showText);
  // One flying icon, drawn above the tutorial's dim layer.
  void GoodsGetEffect(engine::Vector3 start, engine::Vector3 middle, engine::Vector3 landing, int type,
                      int idx, const engine::BigInteger& value, std::function<void()> end, float delay,
                      const std::string& title, bool reward, bool showText);
};
