#include "heroes_shop/PopupHeroChoice.h"

#include <string>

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

void PopupHeroChoice::Awake() {
  UIBase::Awake();
  if (engine::ui::Button* release = releaseBtn.get()) {
    engine::Ref<PopupHeroChoice> self(this);
    release->onClick.AddListener([self] {
      if (PopupHeroChoice* popup = self.get()) popup->OnClickRelease();
    });
  }
}

void PopupHeroChoice::Init(int slot, int hero) {
  slotIdx = slot;
  heroIdx = hero;
  auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
  auto row = heroes ? heroes->GetData(hero) : nullptr;
  if (engine::ui::Text* name = nameText.get())
    name->text(row ? Kestovar::SharedPopups::Text(row->name()) : std::to_string(hero));
  if (engine::ui::Text* grade = gradeText.get())
    grade->text(row ? Kestovar::SharedPopups::Text("str_hero_grade_" + std::to_string(row->grade())) : "");
}

void PopupHeroChoice::OnClickRelease() {
  StageData* stage = PlayerContext::Stage();
  IUserDataMode* mode = PlayerContext::Mode();
  SubjugationData* army = mode ? mode->Subjugation().get() : nullptr;
  // The subjugation army is asked first: a hero that stands there leaves it whichever slot the popup
  // was opened for.
  if (army && army->FindHeroIndex(heroIdx) != -1)
    army->OutSlot(heroIdx);
  else if (stage && stage->GetSlot(slotIdx) == heroIdx)
    stage->OutSlot(slotIdx);
  if (OnHeroChangeEvent) OnHeroChangeEvent();
  Hide();
}

void PopupHeroChoice::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PopupHeroChoice",
      [](engine::GameObject& root) {
        using Kestovar::SharedPopups;
        auto& popup = root.AddComponent<PopupHeroChoice>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {700, 520};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        popup.nameText = &SharedPopups::AddText(*parts.content, "Name", {0, 120}, {600, 70}, 44);
        popup.gradeText = &SharedPopups::AddText(*parts.content, "Grade", {0, 40}, {600, 50}, 30);
        engine::ui::Text* label = nullptr;
        auto& release = SharedPopups::AddButton(*parts.content, "ReleaseBtn", {0, -120}, {280, 90}, &label);
        if (label) label->gameObject().AddComponent<LocalizeString>().keyLocalize = "str_hero_release";
        popup.releaseBtn = &release;
      },
      true);
}
