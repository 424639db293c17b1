#include "ui/popups/PopupItemInfoHero.h"

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/ItemInfoContent.h"
#include "ui/popups/SharedPopups.h"

namespace Kestovar {

void PopupItemInfoHero::BuildTemplate(engine::GameObject& root) {
  auto& popup = root.AddComponent<PopupItemInfoHero>();
  ItemInfoContent::Build(
      root, popup,
      {.iconPos = {0, 150}, .iconSize = 180, .namePos = {0, 10}, .descPos = {0, -130}, .descHeight = 200},
      popup.iconImg, popup.nameText, popup.descText);
}

void PopupItemInfoHero::Init(int hid) {
  auto heroes = Kestovar::PlayerContext::Table<HeroBasic>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  if (!row) {
    ItemInfoContent::WarnMissingRow("PopupItemInfoHero", "HeroBasic", hid);
    return;
  }
  Config* config = Config::Instance();
  ItemInfoContent::Show(iconImg.get(), config ? config->GetUnitFaceImg(row->face_icon()) : nullptr,
                        nameText.get(), SharedPopups::Text(row->name()), descText.get(),
                        ProjectUtility::GetHeroGradeText(static_cast<Config::HeroGrade>(row->grade())));
}

}  // namespace Kestovar
