/*
 * Brings the shipped game to known states for the suites. ReturningPlayersSave boots a first start
 * in a harness of its own and returns the save's path; BootFromSave copies that file into another
 * harness's folder and boots there. WaitForTheVillagePage then yields the pager that TurnToTab
 * works on. Failures come back as an empty path, false or null, so callers have to check them.
 */
#include "tests/support/ShippedGame.h"

#include <filesystem>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "data/player/AttendanceData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/UserDataSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Toggle.h"
#include "progression/DailyContentsSystem.h"
#include "screens/HUDBottom.h"
#include "screens/Loading.h"
#include "tests/support/GameHarness.h"
#include "ui/UISystem.h"

namespace Kestovar::testing {

void ShippedScreens(engine::AssetCatalog& catalog, GameRoot& root) {
  GameStart::RegisterAssets(catalog, YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
  auto world = engine::GameObject::CreateUI("WorldCanvas");
  auto& canvas = world->AddComponent<engine::ui::Canvas>();
  canvas.renderMode(engine::ui::RenderMode::WorldSpace);
  root.UISystem().WorldCanvas(&canvas);
  auto ui = engine::GameObject::CreateUI("UIRoot");
  ui->AddComponent<engine::ui::Canvas>();
  root.UISystem().UIRootT(&ui->transform());
}

engine::testing::HarnessOptions ShippedOptions(engine::testing::HarnessOptions options) {
  // Replaces any registerAssets the caller had set; the other options pass through unchanged.
  options.registerAssets = [](engine::AssetCatalog& catalog) {
    GameStart::RegisterAssets(catalog, YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
  };
  return options;
}

std::string ReturningPlayersSave(const std::function<void(UserDataSystem&)>& more) {
  engine::testing::HarnessOptions options = ShippedOptions();
  // The harness is local to this function, so the save has to outlast it for the returned path to
  // be of use.
  options.keepDataFolder = true;
  GameHarness first(options);
  first.loadComplete = [] { return GameRoot::LoadComplete; };
  if (!first.BootToLoadComplete()) return {};
  UserDataSystem& user = GameRoot::Instance()->UserData();
  for (const char* key : {"1", "2", "3", "4", "5", "9", "11", "review"}) user.Tutorial.push_back(key);
  // Today's reset has run and the day's attendance is collected: the launch opens no attendance popup.
  GameRoot::Instance()->DailyContentsSystem().CheckDailyRefresh();
  AttendanceData& attendance = *user.CurMode->AttendanceData();
  // Both flag values are set for each day counted so far: with attCount at 1, only day 1 is
  // marked, twice.
  for (int day = 1; day <= attendance.attCount; ++day) {
    attendance.SetRewarded(day, true);
    attendance.SetRewarded(day, false);
  }
  // Runs after the standard changes and before the save, so it can override them.
  if (more) more(user);
  user.Save(true);
  return user.GetSaveFilePath();
}

bool BootFromSave(GameHarness& h, const std::string& saved) {
  // An empty path is what ReturningPlayersSave gives when its boot failed.
  if (saved.empty()) return false;
  const std::filesystem::path from(saved);
  std::error_code error;
  // A file of that name already in the harness's folder makes the copy fail. The error is only
  // acted on after the clean-up, so the source goes either way.
  std::filesystem::copy_file(from, std::filesystem::path(h.dataFolder()) / from.filename(), error);
  // The folder the save was kept in goes with it; a save handed over straight from the machine's own
  // temporary folder or a root takes only itself along (removing its folder would empty /tmp).
  std::error_code ignored;
  // Both paths are resolved so that a temporary folder reached through a symbolic link still
  // compares equal. A save in /tmp/a/ takes the folder a with it; one directly in /tmp goes alone.
  const std::filesystem::path folder = std::filesystem::weakly_canonical(from.parent_path(), ignored);
  const std::filesystem::path temp =
      std::filesystem::weakly_canonical(std::filesystem::temp_directory_path(ignored), ignored);
  if (folder.empty() || folder == folder.root_path() || folder == temp || folder == "/tmp")
    std::filesystem::remove(from, ignored);
  else
    std::filesystem::remove_all(folder, ignored);
  if (error) return false;
  h.loadComplete = [] { return GameRoot::LoadComplete; };
  return h.BootToLoadComplete();
}

HUDBottom* WaitForTheVillagePage(GameHarness& h) {
  HUDBottom* bottom = nullptr;
  const bool shown = h.StepUntil(
      [&] {
        // Looked up again at each check, since the root or the screen may not exist yet in the
        // first frames.
        GameRoot* root = GameRoot::Instance();
        bottom = root ? root->UISystem().GetUI<HUDBottom>() : nullptr;
        return bottom && bottom->UIState() == 2 && root->Loading &&
               !root->Loading->gameObject().activeInHierarchy();
      },
      10);
  if (!shown) return nullptr;
  h.StepSeconds(3);
  return bottom;
}

bool PagerResting(HUDBottom& bottom) {
  // A pager without a snapping scroll is judged by its page move alone.
  return !bottom.IsScrolling() && !(bottom.mainScrollSanp && bottom.mainScrollSanp->moving());
}

bool TurnToTab(GameHarness& h, HUDBottom& bottom, size_t tab) {
  // The range is tested before the index is used: with five toggles, tab 5 is refused.
  if (tab >= bottom.bottomToggles.size() || !bottom.bottomToggles[tab]) return false;
  if (!h.Tap(*bottom.bottomToggles[tab])) return false;
  if (!h.StepUntil([&] { return PagerResting(bottom); }, 4)) return false;
  h.Step(3);
  return true;
}

}  // namespace Kestovar::testing
