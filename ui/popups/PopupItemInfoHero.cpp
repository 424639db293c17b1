/*
 * Shows a hero's starting values from its HeroBasic row without needing the player to own it.
 * BuildTemplate lays out the widgets once and Init fills them, leaving the ability section to
 * HeroAbilityPanel.
 */
#include "ui/popups/PopupItemInfoHero.h"

#include "core/Config.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/HeroBasic.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/system/BigInteger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/HeroAbilityPanel.h"
#include "ui/popups/ItemInfoContent.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace Kestovar {

void PopupItemInfoHero::BuildTemplate(engine::GameObject& root) {
  auto& popup = root.AddComponent<PopupItemInfoHero>();
  PopupTemplateBuilder::Options options;
  options.size = {760, 860};
  auto parts = PopupTemplateBuilder::Build(root, popup, options);
  engine::GameObject& c = *parts.content;
  // Frame and portrait share a centre; the frame is 20 units larger each way, which leaves a
  // border of 10 on every side.
  popup.gradeBackImg = &SharedPopups::AddImage(c, "GradeFrame", {-200, 250}, {220, 260});
  popup.heroImage = &SharedPopups::AddImage(c, "Portrait", {-200, 250}, {200, 240});
  popup.gradeImg = &SharedPopups::AddImage(c, "Grade", {-290, 350}, {60, 60});
  popup.nameText = &SharedPopups::AddText(c, "Name", {120, 340}, {400, 60}, 40);
  popup.levelText = &SharedPopups::AddText(c, "Level", {120, 280}, {400, 50}, 30);
  popup.spText = &SharedPopups::AddText(c, "Sp", {120, 220}, {400, 50}, 30);
  // The order has to match the Stat enum and the stats array in Init, since all three are tied
  // together by index alone. The lines sit at y = 60, 0 and -60.
  static constexpr const char* kStatNames[] = {"Atk", "Hp", "Hpr"};
  for (int i = 0; i < 3; ++i) {
    popup.statText[i] = &SharedPopups::AddText(c, kStatNames[i], {0, 60.0f - 60.0f * i}, {680, 50}, 30);
  }
  engine::GameObject& skill = SharedPopups::AddBox(c, "Skill", {0, -220}, {700, 200});
  popup.skillObj = &skill;
  popup.skillImage = &SharedPopups::AddImage(skill, "Icon", {-280, 0}, {110, 110});
  popup.skillNameText = &SharedPopups::AddText(skill, "Name", {70, 60}, {540, 50}, 32);
  popup.skillInfoText = &SharedPopups::AddText(skill, "Desc", {70, -30}, {540, 120}, 26);
}

// Returns before touching a widget if the row is missing. Widgets are tested one by one, so a
// template lacking some of them still shows the rest.
void PopupItemInfoHero::Init(int hid) {
  auto heroes = PlayerContext::Table<HeroBasic>();
  auto row = heroes ? heroes->GetData(hid) : nullptr;
  if (!row) {
    ItemInfoContent::WarnMissingRow("PopupItemInfoHero", "HeroBasic", hid);
    return;
  }
  // Without a Config the three pictures keep their earlier sprites while the texts below are still
  // updated.
  if (Config* config = Config::Instance()) {
    if (gradeImg) gradeImg->sprite(config->GetHeroGradeImg(row->grade()));
    if (gradeBackImg) gradeBackImg->sprite(config->GetHeroGradeFrameImg(row->grade()));
    if (heroImage) heroImage->sprite(config->GetUnitBodyImg(row->icon()));
  }
  if (nameText) nameText->text(SharedPopups::Text(row->name()));
  // Fixed text, as the preview does not read the player's own hero level.
  if (levelText) levelText->text("1");
  // In statText's order. Attack goes through GetHeroAttackValue with the hero's id, hit points
  // come straight from the row, and the recovery time is one shared define, so it reads the same
  // for every hero.
  const std::string stats[] = {
      Utility::CalculateStatToString(
          engine::BigInteger(ProjectUtility::GetHeroAttackValue(static_cast<float>(row->atk()), hid))),
      Utility::CalculateStatToString(engine::BigInteger(row->hp())),
      Utility::GetTimeStringFormattingShort(PlayerContext::Define("hero_hp_recovery_defult_time")),
  };
  for (int i = 0; i < 3; ++i) {
    if (statText[i]) statText[i]->text(stats[i]);
  }
  if (spText) spText->text(Utility::CalculateStatToString(engine::BigInteger(row->sp())));
  HeroAbilityPanel::Show(*row, skillObj.get(), skillNameText.get(), skillInfoText.get(), skillImage.get());
}

}  // namespace Kestovar
