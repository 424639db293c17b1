#include "heroes_shop/PopupHeroList.h"

#include <algorithm>

#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/tables/HeroBasic.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"

using Kestovar::PlayerContext;

namespace {

constexpr int kColumns = 3;
constexpr float kRowWidth = 250;
constexpr float kRowHeight = 72;
constexpr float kGap = 12;

struct Listed {
  int hero;
  int grade;
};

}  // namespace

void PopupHeroList::Init(int slot, bool game, bool subjugation) {
  slotIdx = slot;
  inGame = game;
  bSubjugation = subjugation;
  for (const Row& row : rows_)
    if (engine::GameObject* go = row.button.get()) {
      go->SetActive(false);
      engine::Destroy(go);
    }
  rows_.clear();
  StageData* stage = PlayerContext::Stage();
  engine::GameObject* parent = listRoot.get();
  if (!stage || !parent) return;
  // Owned heroes, the best grades first.
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  std::vector<Listed> listed;
  for (const auto& [idx, hero] : stage->HeroState) {
    if (!hero || hero->IsLock) continue;
    auto basic = heroes ? heroes->GetData(idx) : nullptr;
    listed.push_back({idx, basic ? basic->grade() : 0});
  }
  std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
    return a.grade != b.grade ? a.grade > b.grade : a.hero < b.hero;
  });
  const float left = -(kColumns - 1) * (kRowWidth + kGap) / 2;
  for (int i = 0; i < static_cast<int>(listed.size()); ++i) {
    const int hero = listed[i].hero;
    const engine::Vector2 at{left + static_cast<float>(i % kColumns) * (kRowWidth + kGap),
                             380 - static_cast<float>(i / kColumns) * (kRowHeight + kGap)};
    engine::ui::Text* label = nullptr;
    auto& button =
        Kestovar::SharedPopups::AddButton(*parent, "HeroItem", at, {kRowWidth, kRowHeight}, &label);
    auto basic = heroes ? heroes->GetData(hero) : nullptr;
    if (label) {
      label->fontSize(26);
      label->text(basic ? Kestovar::SharedPopups::Text(basic->name()) : std::to_string(hero));
    }
    engine::Ref<PopupHeroList> self(this);
    button.onClick.AddListener([self, hero] {
      if (PopupHeroList* picker = self.get()) picker->Select(hero);
    });
    rows_.push_back({hero, &button.gameObject()});
  }
}

void PopupHeroList::SetAdsFlyOff() {
  if (engine::GameObject* button = adsFlyObj.get()) button->SetActive(false);
}

void PopupHeroList::Select(int hid) {
  if (bSubjugation) {
    IUserDataMode* mode = PlayerContext::Mode();
    if (SubjugationData* army = mode ? mode->Subjugation().get() : nullptr) army->EnterSlot(hid, slotIdx);
  } else if (StageData* stage = PlayerContext::Stage()) {
    stage->EnterSlot(hid, slotIdx);
  }
  Hide();
}

engine::GameObject* PopupHeroList::GetFirstItem() const {
  for (const Row& row : rows_)
    if (engine::GameObject* go = row.button.get()) return go;
  return nullptr;
}

engine::GameObject* PopupHeroList::GetUnitItem(int hid) const {
  for (const Row& row : rows_)
    if (row.hero == hid) return row.button.get();
  return nullptr;
}

void PopupHeroList::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupHeroList",
      [](engine::GameObject& root) {
        auto& picker = root.AddComponent<PopupHeroList>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.title = Kestovar::SharedPopups::Text("str_hero_empty_notice");
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, picker, options);
        picker.listRoot = parts.content;
        if (parts.title)
          parts.title->gameObject().AddComponent<LocalizeString>().keyLocalize = "str_hero_empty_notice";
      },
      true);
}
