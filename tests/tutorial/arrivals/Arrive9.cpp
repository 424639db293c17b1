#include <algorithm>
#include <string>

#include "core/GameRoot.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/HeroUpgrade.h"
#include "data/tables/Tables.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "heroes_shop/PopupHeroInfo.h"
#include "screens/Loading.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedGame.h"
#include "tests/tutorial/TutorialMapArrivals.h"
#include "ui/UISystem.h"

namespace tuttest {

namespace {

constexpr int kLevelUpHero = 10101;

}  // namespace

// A returning player whose heroes are all at level 1, the first one holding the cards of its first
// level-up (and gems for re-rolls), opens that hero's detail and taps its level-up button; the
// level-up popup starts tutorial "9".
std::unique_ptr<GameHarness> ArriveAtTutorial9() {
  bool made = false;
  const std::string save = Kestovar::testing::ReturningPlayersSave([&made](UserDataSystem& user) {
    std::erase(user.Tutorial, std::string("9"));
    StageData* stage = Kestovar::PlayerContext::Stage();
    auto ups = Kestovar::PlayerContext::Table<Kestovar::HeroUpgrade>();
    auto up = ups ? ups->GetData(2) : nullptr;
    if (!stage || !up) return;
    for (const auto& [idx, hero] : stage->HeroState)
      if (hero && hero->Level != 1) return;
    user.SetReward(2, kLevelUpHero, engine::BigInteger(1 + up->need_card()));
    user.SetReward(1, 3, engine::BigInteger(10'000));
    made = true;
  });
  if (!made) return nullptr;
  auto harness = std::make_unique<GameHarness>(Kestovar::testing::ShippedOptions());
  GameHarness& h = *harness;
  if (!Kestovar::testing::BootFromSave(h, save)) return nullptr;
  GameRoot& root = *GameRoot::Instance();
  // The village's launch has settled.
  if (!h.StepUntil([&] { return root.Loading && !root.Loading->gameObject().activeInHierarchy(); }, 10))
    return nullptr;
  h.StepSeconds(2);
  root.UISystem().OpenUI<PopupHeroInfo>([](PopupHeroInfo& info) { info.Init(kLevelUpHero); });
  PopupHeroInfo* info = nullptr;
  if (!h.StepUntil(
          [&] {
            info = root.UISystem().GetUI<PopupHeroInfo>();
            return info && info->gameObject().activeInHierarchy();
          },
          3))
    return nullptr;
  h.StepSeconds(0.5);
  if (!info->upBtn || !h.Tap(*info->upBtn)) return nullptr;
  if (!WaitForRunningMap(h)) return nullptr;
  return harness;
}

}  // namespace tuttest
