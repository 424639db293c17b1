#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "core/GameStart.h"
#include "engine/testing/HarnessOptions.h"
#include "tests/support/GameHarness.h"

// A headless game booted from the start scene with the shipped content; each start-up step and
// every message the root asks for are recorded.
struct BootedGame {
  // `after` registers over the shipped assets (a test's own tables folder, ...).
  explicit BootedGame(engine::testing::HarnessOptions options = {},
                      std::function<void(engine::AssetCatalog&)> after = {})
      : h(WithGame(std::move(options), std::move(after))) {
    GameRoot::StepListener() = [steps = steps](const std::string& step) { steps->push_back(step); };
    h.loadComplete = [] { return GameRoot::LoadComplete; };
  }

  static engine::testing::HarnessOptions WithGame(engine::testing::HarnessOptions options,
                                                  std::function<void(engine::AssetCatalog&)> after = {}) {
    auto earlier = options.registerAssets;
    options.registerAssets = [earlier, after](engine::AssetCatalog& catalog) {
      if (earlier) earlier(catalog);
      GameStart::RegisterAssets(catalog, YUVANTRA_SOURCE_ASSETS, Kestovar::app::ShippedEntries());
      if (after) after(catalog);
    };
    return options;
  }

  // Boots; every message of the root is recorded instead of opening the dialog.
  bool Boot(double maxSeconds = 10) {
    bool rootSeen = false;
    h.loadComplete = [this, &rootSeen] {
      if (!rootSeen && GameRoot::Instance()) {
        rootSeen = true;
        GameRoot::Instance()->messageOpener = [messages = messages](const GameRoot::MessageRequest& r) {
          messages->push_back(r);
        };
      }
      return GameRoot::LoadComplete;
    };
    return h.BootToLoadComplete(maxSeconds);
  }

  GameRoot& root() { return *GameRoot::Instance(); }
  bool Stepped(const std::string& step) const {
    return std::find(steps->begin(), steps->end(), step) != steps->end();
  }
  // Position of the step in the record; -1 when it did not happen.
  int IndexOf(const std::string& step) const {
    auto it = std::find(steps->begin(), steps->end(), step);
    return it == steps->end() ? -1 : static_cast<int>(it - steps->begin());
  }

  GameHarness h;
  std::shared_ptr<std::vector<std::string>> steps = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::vector<GameRoot::MessageRequest>> messages =
      std::make_shared<std::vector<GameRoot::MessageRequest>>();
};
