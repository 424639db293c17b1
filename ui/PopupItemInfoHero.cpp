/*
 * Shows a hero's face, name and grade in a small popup. BuildTemplate lays out the widgets and
 * stores them in the component, and Init fills them from the hero's HeroBasic row.
 */
#include "ui/PopupItemInfoHero.h"

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/system/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/PopupTemplateBuilder.h"
#include "ui/SharedPopups.h"

namespace Kestovar {

void PopupItemInfoHero::BuildTemplate(engine::GameObject& root) {
  auto& popup = root.AddComponent<PopupItemInfoHero>();
  PopupTemplateBuilder::Options options;
  options.size = {760, 560};
  auto parts = PopupTemplateBuilder::Build(root, popup, options);
  popup.iconImg = &SharedPopups::AddImage(*parts.content, "Icon", {0, 150}, {180, 180});
  popup.nameText = &SharedPopups::AddText(*parts.content, "Name", {0, 10}, {680, 70}, 40);
  popup.descText = &SharedPopups::AddText(*parts.content, "Desc", {0, -130}, {680, 200}, 30);
}

void PopupItemInfoHero::Init(int hid) {
  auto heroes = PlayerContext::Table<HeroBasic>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  // Checked before any widget is touched, so an unknown hero id leaves the earlier contents in
  // place and logs a warning.
  if (!row) {
    engine::Debug::LogWarning(engine::Format("PopupItemInfoHero: no HeroBasic row {0}", hid));
    return;
  }
  Config* config = Config::Instance();
  // A missing Config clears the face but doesn't hold back the two texts.
  if (iconImg) iconImg->sprite(config ? config->GetUnitFaceImg(row->face_icon()) : nullptr);
  if (nameText) nameText->text(SharedPopups::Text(row->name()));
  // The description slot carries the grade's text, made from the row's number cast to HeroGrade.
  if (descText) descText->text(ProjectUtility::GetHeroGradeText(static_cast<Config::HeroGrade>(row->grade())));
}

}  // namespace Kestovar
