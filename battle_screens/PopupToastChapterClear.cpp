/*
 * Shows the toast for a cleared chapter and lets its animation decide when it closes. Init fills
 * in the text and picture, restarts the animator and listens for the states it enters: Show makes
 * the toast opaque, HideAfter ends the listening and hides it. RegisterAssets builds what Init
 * relies on, namely the animator, its observer and the row of pictures.
 */
#include "battle_screens/PopupToastChapterClear.h"

#include <algorithm>

#include "data/player/PlayerContext.h"
#include "data/tables/BattleChapter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateObserver.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/popups/ToastAnimator.h"

using Kestovar::SharedPopups;

namespace {

// Pictures for a content of more chapters than this are left out of the toast.
constexpr int kMaxStageObjects = 200;

}  // namespace

std::shared_ptr<const engine::anim::AnimatorController> PopupToastChapterClear::Controller() {
  static const std::shared_ptr<const engine::anim::AnimatorController> controller =
      Kestovar::ToastAnimator::ShowHide("ChapterClear", kShowLength, kHideLength);
  return controller;
}

void PopupToastChapterClear::Init(const std::string& chapterName, int chapterIdx) {
  if (mainObj) mainObj->SetActive(true);
  // Nearly transparent until the show has begun, so the last toast's look never flashes.
  if (canvasGroup) canvasGroup->alpha = 0.01f;
  if (toastAnim) {
    toastAnim->enabled(true);
    // Plays from time zero, so an Init over a toast still on screen starts the show again.
    toastAnim->Play("Show", -1, 0.0f);
  }
  // Chapters count from 1 and the array from 0: chapter 3 lights entry 2 and switches the others
  // off. An index without an entry leaves no picture showing.
  for (size_t i = 0; i < stageObjArr.size(); ++i)
    if (stageObjArr[i]) stageObjArr[i]->SetActive(static_cast<int>(i) == chapterIdx - 1);
  if (message) message->text(SharedPopups::Format("str_chapter_clear", chapterName));

  // Drops the subscription of an earlier Init; otherwise two handlers would answer the same state
  // and hide the toast twice.
  animDisposables.Clear();
  auto* observer = toastAnim ? toastAnim->GetComponent<engine::anim::AnimatorStateObserver>() : nullptr;
  if (!observer) return;
  // The handler holds a Ref and tests it, as a state may be reported after the toast is gone.
  engine::Ref<PopupToastChapterClear> self(this);
  observer->Entered()
      .Subscribe([self](const engine::StateInfo& state) {
        if (!self) return;
        if (state.IsName("Show")) {
          // The show's fade-in.
          if (self->canvasGroup) self->canvasGroup->alpha = 1;
        } else if (state.IsName("HideAfter")) {
          if (self->toastAnim) self->toastAnim->Play("Init", -1, 0.0f);
          // Ends the listening before Hide, so states entered from here on cannot hide the toast
          // again.
          self->animDisposables.Clear();
          self->Hide();
        }
      })
      .AddTo(animDisposables);
}

void PopupToastChapterClear::OnDestroy() {
  animDisposables.Clear();
}

void PopupToastChapterClear::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupToastChapterClear",
      [](engine::GameObject& root) {
        auto& toast = root.AddComponent<PopupToastChapterClear>();
        // Toasts draw above the popups and never take the back key from them.
        Kestovar::PopupTemplateBuilder::BuildScreen(root, toast, Kestovar::UIBaseType::Top, false);
        toast.toastAnim = &Kestovar::ToastAnimator::Add(root, Controller());
        // Init looks the observer up through toastAnim, so it goes on the root beside the
        // animator.
        root.AddComponent<engine::anim::AnimatorStateObserver>();
        toast.canvasGroup = &root.AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject& main = SharedPopups::AddBox(root, "MainObj", {0, 250}, {900, 360});
        main.AddComponent<engine::ui::Image>().color({0, 0, 0, 0.75f});
        toast.mainObj = &main;
        // One picture per chapter of the content.
        int chapters = 0;
        // Takes the highest idx, not the number of rows, so that entry i - 1 belongs to chapter i
        // even with gaps: rows 1, 2 and 5 give five pictures. Without the table there are none.
        if (auto table = Kestovar::PlayerContext::Table<Kestovar::BattleChapter>())
          for (const auto& row : table->DataList())
            if (row) chapters = std::max(chapters, row->idx());
        chapters = std::min(chapters, kMaxStageObjects);
        for (int i = 1; i <= chapters; ++i) {
          // All pictures share one place, so no more than one may be active. The red part repeats
          // every ten chapters: 7 and 17 both get 0.68.
          auto& picture = SharedPopups::AddImage(main, "Stage_" + std::to_string(i), {0, 60}, {220, 160},
                                                 {0.4f + 0.04f * static_cast<float>(i % 10), 0.6f, 0.5f, 1});
          picture.gameObject().SetActive(false);
          toast.stageObjArr.emplace_back(&picture.gameObject());
        }
        toast.message = &SharedPopups::AddText(main, "Message", {0, -120}, {860, 80}, 40);
      },
      true);
}
