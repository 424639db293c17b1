/*
 * Keeps chapter cards in numeric order, plays a move on the animator when shown and runs one
 * action after hiding. Awake sorts the cards by the number in their object names and signs up for
 * language refreshes, which OnDestroy undoes. Init derives the highest chapter reached from the
 * last stage played. On the way out Hide parks OnUIHide in hideEvent, and OnHideAfter runs it
 * once.
 */
#include "battle_screens/PopupStageChapterClearEvent.h"

#include <algorithm>
#include <string_view>

#include "battle_screens/ItemChapter.h"
#include "core/GameRoot.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/tables/BattleStage.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/system/Parse.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

int PopupStageChapterClearEvent::ChapterNumberOf(const std::string& name) {
  std::string_view rest(name);
  while (true) {
    const size_t cut = rest.find('_');
    int32_t value = 0;
    // For "Card_3" the first pass tries "Card", fails and cuts through the underscore; the second
    // tries "3" and returns it.
    if (engine::Parse::TryInt(rest.substr(0, cut), value)) return value;
    if (cut == std::string_view::npos) return 0;
    rest.remove_prefix(cut + 1);
  }
}

void PopupStageChapterClearEvent::Awake() {
  UIBase::Awake();
  if (GameRoot* root = GameRoot::Instance()) {
    root->UISystem().AddLocalizeRefresh(this);
    // OnDestroy undoes the registration only if it was really made, which needs a game root.
    localizeRegistered_ = true;
  }
  // The template lists 3, 1, 2 and this makes it 1, 2, 3. Empty references and names without a
  // number count as 0, so they land ahead of cards numbered from 1.
  std::stable_sort(chapterList.begin(), chapterList.end(), [](const auto& a, const auto& b) {
    const int na = a ? ChapterNumberOf(a->gameObject().name()) : 0;
    const int nb = b ? ChapterNumberOf(b->gameObject().name()) : 0;
    return na < nb;
  });
}

void PopupStageChapterClearEvent::OnDestroy() {
  if (!localizeRegistered_) return;
  if (GameRoot* root = GameRoot::Instance()) root->UISystem().RemoveLocalizeRefresh(this);
  localizeRegistered_ = false;
}

void PopupStageChapterClearEvent::Init(int) {
  // Chapter 1 stands when there is no last stage, no table or no matching row.
  maxChapter = 1;
  ::StageData* stage = Kestovar::PlayerContext::Stage();
  auto last = stage ? stage->GetLastClearStage() : nullptr;
  auto table = Kestovar::PlayerContext::Table<Kestovar::BattleStage>();
  if (!last || !table) return;
  // A cleared stage counts as having reached the one after it, so clearing the end of a chapter
  // already gives the next chapter. An uncleared stage, or one with no successor in the table,
  // gives its own chapter.
  if (last->clear.Value())
    if (auto next = table->GetData({last->stageNum + 1, -1})) {
      maxChapter = next->chapter_group();
      return;
    }
  if (auto own = table->GetData({last->stageNum, last->stageSub})) maxChapter = own->chapter_group();
}

void PopupStageChapterClearEvent::OnShowAfter() {
  UIBase::OnShowAfter();
  // The state names count from 1: index 0 plays "Move1".
  if (engine::anim::Animator* anim = activeAnimator.get())
    anim->Play(engine::Format("Move{0}", curChapterIdx + 1), -1, 0.0f);
}

void PopupStageChapterClearEvent::Hide() {
  // Taken away before the base class hides, which therefore finds OnUIHide empty; the action waits
  // for OnHideAfter.
  hideEvent = std::move(OnUIHide);
  OnUIHide = nullptr;
  UIBase::Hide();
}

void PopupStageChapterClearEvent::OnHideAfter() {
  UIBase::OnHideAfter();
  // The field is emptied before the action runs, so an action that sets a new hideEvent does not
  // have it wiped afterwards.
  if (auto run = std::move(hideEvent)) {
    hideEvent = nullptr;
    run();
  }
}

engine::Routine PopupStageChapterClearEvent::WaitAnimation(engine::anim::Animator* anim, std::string key) {
  // The routine spans several frames in which the animator can be destroyed, so it holds a
  // reference and tests it after each wait.
  engine::Ref<engine::anim::Animator> held(anim);
  co_await engine::WaitForEndOfFrame{};
  if (!held) co_return;
  // Switching off, switching on and playing each get a frame of their own, so the key is played on
  // an animator that has been enabled for a frame.
  held->enabled(false);
  co_await engine::WaitForEndOfFrame{};
  if (!held) co_return;
  held->enabled(true);
  co_await engine::WaitForEndOfFrame{};
  if (!held) co_return;
  held->Play(key);
}

void PopupStageChapterClearEvent::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupStageChapterClearEvent",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupStageChapterClearEvent>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {900, 1200};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        // Cards named after their chapter; listed here out of order, put in order when created.
        for (int n : {3, 1, 2}) {
          ItemChapter& card = ItemChapter::Build(*parts.content);
          card.gameObject().name("Card_" + std::to_string(n));
          // The height follows the number, not the loop: card 1 sits at 400, card 2 at 100 and
          // card 3 at -200.
          card.transform().localPosition({0, 400.0f - 300.0f * static_cast<float>(n - 1), 0});
          popup.chapterList.emplace_back(&card);
        }
      },
      true);
}
