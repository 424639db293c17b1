/*
 * Checks components that change what an object shows: one toggles visibility by game type, one
 * picks a currency icon by game type, and one puts an image's first sprite back. The first two
 * take the game type from the live GameRoot, so a test sets CurGameType before it wakes the
 * component or steps the harness.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CoreTestSupport.h"
#include "core/Config.h"
#include "core/CurrencyIconConvert.h"
#include "core/EnableByGameMode.h"
#include "core/EventImageChanger.h"
#include "core/GameRoot.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"

using engine::testing::Harness;

TEST(LookSwitchTest, EnableByGameModeShowsItsObjectByGameType) {
  struct Case {
    GameType current;
    bool reverse;
    bool visible;
  };
  // Visible equals (current == targetType) != reverse: Tutorial against the target Main is no
  // match, so the object is hidden, or shown when reverse is true.
  for (const auto& c : std::vector<Case>{{GameType::Main, false, true},
                                         {GameType::Tutorial, false, false},
                                         {GameType::Main, true, false},
                                         {GameType::Tutorial, true, true}}) {
    // The tens hold the game type and the last digit holds reverse, so a failure names its row.
    SCOPED_TRACE(static_cast<int>(c.current) * 10 + c.reverse);
    Harness h;
    GameRoot root;
    root.CurGameType = c.current;
    auto obj = engine::GameObject::Create("Badge");
    auto& sw = obj->AddComponent<EnableByGameMode>();
    // The component is configured before it wakes in a template; do the same here.
    sw.targetType = GameType::Main;
    sw.reverse = c.reverse;
    sw.Awake();
    EXPECT_EQ(obj->activeSelf(), c.visible);
  }
}

TEST(LookSwitchTest, CurrencyIconConvertPicksTheCapacityIconByGameType) {
  Harness h;
  auto config = std::make_shared<Kestovar::Config>();
  for (const char* name : {"Dynamic_Icon_GameMoneyCapacity", "Dynamic_Icon_SeasonalGoldCapacity"}) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    config->DynamicAtlas->Add(sprite);
  }
  Kestovar::Config::SetInstance(config);

  // This instance sits on no object and no GameRoot exists yet, so IconName has to work from its
  // argument rather than from CurGameType.
  CurrencyIconConvert convert;
  convert.currency = CurrencyIconConvert::currencyType::MoneyCapacity;
  EXPECT_EQ(convert.IconName(GameType::Main), "Dynamic_Icon_GameMoneyCapacity");
  EXPECT_EQ(convert.IconName(GameType::Event), "Dynamic_Icon_SeasonalGoldCapacity");

  GameRoot root;
  root.CurGameType = GameType::Main;
  auto obj = engine::GameObject::CreateUI("Icon");
  auto& image = obj->AddComponent<engine::ui::Image>();
  obj->AddComponent<CurrencyIconConvert>().currency = CurrencyIconConvert::currencyType::MoneyCapacity;
  h.Step();
  ASSERT_NE(image.sprite(), nullptr);
  EXPECT_EQ(image.sprite()->name, "Dynamic_Icon_GameMoneyCapacity");

  // Without an image the component does nothing.
  engine::GameObject::Create("Bare")->AddComponent<CurrencyIconConvert>();
  h.Step();
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

TEST(LookSwitchTest, EventImageChangerPutsTheOriginalSpriteBackWhenEnabled) {
  Harness h;
  auto obj = engine::GameObject::CreateUI("Banner");
  auto& image = obj->AddComponent<engine::ui::Image>();
  auto original = std::make_shared<engine::Sprite>();
  image.sprite(original);
  auto& changer = obj->AddComponent<EventImageChanger>();
  // The sprite is captured while the component is being added, so the image needs its original
  // before AddComponent.
  EXPECT_EQ(changer.originSprite, original);
  changer.allEnableCheck = true;
  image.sprite(std::make_shared<engine::Sprite>());
  obj->SetActive(false);
  obj->SetActive(true);
  EXPECT_EQ(image.sprite(), original);
}
