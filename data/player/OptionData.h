#pragma once
#include <memory>

#include "data/player/IReadOnlyData.h"

// An option record; the options the game applies and saves live on the player-data service.
class OptionData : public IReadOnlyData {
 public:
  bool BGM = true;
  bool Effect = true;
  bool Notifi = true;
  bool SlowGraphic = true;

  void Create() override {}
  std::shared_ptr<IReadOnlyData> Clone() const override { return std::make_shared<OptionData>(); }
};
