#pragma once
#include <string>

#include "core/GameType.h"
#include "engine/core/Component.h"

// Puts the icon of a currency on its object's image, by game type where the icon differs.
class CurrencyIconConvert : public engine::Component {
 public:
  enum class currencyType : int { Money = 0, Material = 1, MoneyCapacity = 2 };
  currencyType currency = currencyType::Money;

  void Start() override;
  // The sprite name the icon takes in that game type; empty for an unknown kind.
  std::string IconName(GameType current) const;
};
