/*
 * Lists chapters as a scrolling column of cards and passes the number of a tapped chapter to
 * onClick. The template holds a single card; Awake reads the chapter table and clones that card,
 * and Init then numbers the cards by position. OnClickChapter checks a tap against maxChapter and
 * openedChapter, which this code only reads. The callback is dropped after hiding, so it has to be
 * set again for the next showing.
 */
#include "battle_screens/PopupStageChapter.h"

#include <algorithm>
#include <string>

#include "battle_screens/ItemChapter.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "data/player/PlayerContext.h"
#include "data/tables/BattleChapter.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/system/Format.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "screens/PopupDimFadeInOut.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace {

// A content of thousands of chapters is a broken table; the list stops there.
constexpr int kMaxCards = 1000;

}  // namespace

void PopupStageChapter::Awake() {
  UIBase::Awake();
  totalMaxChapter = 0;
  // The highest idx counts, not the number of rows: rows 1, 2 and 5 give five cards, because Init
  // numbers the cards by position.
  if (auto chapters = Kestovar::PlayerContext::Table<Kestovar::BattleChapter>())
    for (const auto& row : chapters->DataList())
      if (row) totalMaxChapter = std::max(totalMaxChapter, row->idx());
  if (totalMaxChapter > kMaxCards) {
    KvLog::LogError(engine::Format("PopupStageChapter: chapter {0} is past the {1} cards the list holds",
                                   totalMaxChapter, kMaxCards));
    totalMaxChapter = kMaxCards;
  }
  // With empty references gone, front() below is a live card to clone and the size counts real
  // cards only.
  std::erase_if(chapterList, [](const engine::Ref<ItemChapter>& card) { return !card; });
  if (chapterList.empty()) return;
  engine::GameObject& first = chapterList.front()->gameObject();
  engine::Transform* parent = first.transform().parent();
  while (static_cast<int>(chapterList.size()) < totalMaxChapter) {
    engine::Ref<engine::GameObject> clone = engine::Instantiate(first, parent);
    ItemChapter* card = clone ? clone->GetComponent<ItemChapter>() : nullptr;
    // Stopping here matters: without a push the size stays the same and the loop would never end.
    if (!card) break;
    clone->name("ItemChapter_" + std::to_string(chapterList.size() + 1));
    chapterList.push_back(card);
  }
}

void PopupStageChapter::Init(int curChapter) {
  (void)curChapter;
  for (size_t i = 0; i < chapterList.size(); ++i)
    if (ItemChapter* card = chapterList[i].get()) card->SetIdx(static_cast<int>(i) + 1);
}

void PopupStageChapter::OnClickChapter(int idx) {
  // With maxChapter 3 a tap on card 4 does nothing.
  if (idx > maxChapter) return;
  if (idx != openedChapter) {
    GameRoot* root = GameRoot::Instance();
    if (!root) return;
    engine::Ref<PopupStageChapter> self(this);
    // A change of chapter is reported from the fade's callback; the chapter already opened is
    // reported at once, without a fade.
    root->UISystem().OpenUI<PopupDimFadeInOut>([self, idx](PopupDimFadeInOut& fade) {
      fade.Init(
          [self, idx] {
            // By the time the fade calls back the popup may be gone or hidden, and hiding empties
            // onClick, so both are tested again.
            if (self && self->onClick) self->onClick(idx);
          },
          true);
    });
  } else if (onClick) {
    onClick(idx);
  }
}

void PopupStageChapter::OnHideAfter() {
  UIBase::OnHideAfter();
  // Releases whatever the callback captured and keeps the next showing from calling an old one.
  onClick = nullptr;
}

void PopupStageChapter::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupStageChapter",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupStageChapter>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {860, 1500};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        // The cards: a column under a view that scrolls over it, the first chapter on top.
        engine::ui::ScrollView& scroll =
            Kestovar::SharedPopups::AddScrollColumn(*parts.content, {0, -20}, {800, 1380}, 16);
        engine::GameObject& list = scroll.content->gameObject();
        ItemChapter& card = ItemChapter::Build(list);
        card.gameObject().name("ItemChapter_1");
        // Awake clones this card; with an empty list it would return early and no card would ever
        // appear.
        popup.chapterList.push_back(&card);
      },
      true);
}
