/*
 * Plays the coin animation once on every enable and hides the page when it has finished. OnEnable
 * starts PlayCoin, which waits on the track entry, and RegisterAssets builds the skeleton it plays
 * on.
 */
#include "screens/PageFeverInsertCoin.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

void PageFeverInsertCoin::OnEnable() {
  UIBase::OnEnable();
  StartCoroutine(PlayCoin());
}

engine::Routine PageFeverInsertCoin::PlayCoin() {
  engine::ui::SkeletonGraphic* skeleton = coinSkeleton.get();
  // The last argument turns looping off, so the animation has an end to wait for. A missing
  // skeleton gives no entry and takes the short way out.
  std::shared_ptr<engine::ui::TrackEntry> entry =
      skeleton ? skeleton->SetAnimation(0, "Coin_Show", false) : nullptr;
  if (entry) {
    auto done = [entry] { return entry->IsComplete(); };
    co_await engine::WaitUntil{done};
  } else {
    // Without the animation there is nothing to wait for; the page must not stay up for good, and it
    // goes once its own show has begun.
    co_await engine::NextFrame{};
  }
  Hide();
}

void PageFeverInsertCoin::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PageFeverInsertCoin",
      [](engine::GameObject& root) {
        auto& page = root.AddComponent<PageFeverInsertCoin>();
        Kestovar::PopupTemplateBuilder::BuildScreen(root, page, Kestovar::UIBaseType::Page, false);
        engine::GameObject& coin = Kestovar::SharedPopups::AddBox(root, "coinSkeleton", {0, 0}, {480, 480});
        auto& skeleton = coin.AddComponent<engine::ui::SkeletonGraphic>();
        // The name has to match the one PlayCoin asks for.
        skeleton.animations.push_back({"Coin_Show", 1.2f});
        skeleton.raycastTarget = false;
        page.coinSkeleton = &skeleton;
      },
      true);
}
