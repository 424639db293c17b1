/*
 * Chooses an icon name for a currency kind and, on Start, puts the matching dynamic sprite from
 * Config on the object's image. Money and Material take their names from the currency table, while
 * the capacity icon has fixed names that depend on the game type.
 */
#include "core/CurrencyIconConvert.h"

#include "core/Config.h"
#include "core/GameRoot.h"
#include "data/tables/Currency.h"
#include "data/tables/Tables.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace {
// Gives an empty name when the tables, the currency table or the row is missing.
std::string CurrencyIcon(Kestovar::Config::CurrencyID id) {
  auto* tables = Kestovar::SingletonScriptableObject<Kestovar::Tables>::Instance();
  if (!tables) return {};
  auto table = tables->GetTable<Kestovar::Currency>();
  auto row = table ? table->GetData(static_cast<int32_t>(id)) : nullptr;
  return row ? row->icon() : std::string();
}

// Without a root the type is None, which selects the ordinary capacity icon.
GameType CurrentType() {
  auto* root = GameRoot::Instance();
  return root ? root->CurGameType : GameType::None;
}
}  // namespace

std::string CurrencyIconConvert::IconName(GameType current) const {
  switch (currency) {
    case currencyType::Money:
      return CurrencyIcon(Kestovar::Config::CurrencyID::Money);
    case currencyType::Material:
      return CurrencyIcon(Kestovar::Config::CurrencyID::Material);
    case currencyType::MoneyCapacity:
      return current == GameType::Event ? "Dynamic_Icon_SeasonalGoldCapacity"
                                        : "Dynamic_Icon_GameMoneyCapacity";
  }
  // Reached only by a value outside the three enumerators, such as one cast from an integer.
  return {};
}

void CurrencyIconConvert::Start() {
  auto* image = GetComponent<engine::ui::Image>();
  if (!image) return;
  auto* config = Kestovar::Config::Instance();
  // Without a Config the image is given a null sprite.
  image->sprite(config ? config->GetDynamicImg(IconName(CurrentType())) : nullptr);
}
