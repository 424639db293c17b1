/*
 * Shows a single reward in a small popup, where each call of Set replaces the picture, the amount
 * and the state of the information mark, passing over a widget that is missing.
 */
#include "ui/popups/PopupRewardEvent.h"

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/system/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace Kestovar {

void PopupRewardEvent::BuildTemplate(engine::GameObject& root) {
  auto& popup = root.AddComponent<PopupRewardEvent>();
  PopupTemplateBuilder::Options options;
  options.size = {640, 520};
  auto parts = PopupTemplateBuilder::Build(root, popup, options);
  engine::GameObject& content = *parts.content;
  popup.rewardImg = &SharedPopups::AddImage(content, "RewardImg", {0, 60}, {200, 200});
  popup.rewardText = &SharedPopups::AddText(content, "RewardText", {0, -110}, {500, 80}, 44);
  engine::GameObject& info = SharedPopups::AddBox(content, "InfoObj", {200, 150}, {64, 64});
  info.AddComponent<engine::ui::Image>().color({0.95f, 0.8f, 0.25f, 1});
  // Hidden until Set has looked at the game mode.
  info.SetActive(false);
  popup.InfoObj = &info;
}

void PopupRewardEvent::Set(int reward_type, int reward_idx, int reward_value) {
  if (rewardImg)
    rewardImg->sprite(
        ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(reward_type), reward_idx));
  // The amount is written out in full, so 1500 shows as x1500.
  if (rewardText) rewardText->text(engine::Format("x{0}", reward_value));
  GameRoot* root = GameRoot::Instance();
  // Switched both ways on each call, so a mark left from the event mode goes away; without a
  // GameRoot it is hidden.
  if (InfoObj) InfoObj->SetActive(root && root->CurGameType == GameType::Event);
}

}  // namespace Kestovar
