/*
 * Lays out and fills the shared body of the information popups. Build makes the frame and hands
 * the three new elements back through the caller's Refs; the popup keeps them and passes them to
 * Show for each row. Nothing is stored here, so one popup's contents cannot affect another's.
 */
#include "ui/popups/ItemInfoContent.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/system/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace Kestovar {

namespace {
constexpr float kFrameWidth = 760;
constexpr float kFrameHeight = 560;
// Narrower than the frame by 80, which leaves 40 on each side of centred text.
constexpr float kTextWidth = 680;
constexpr float kNameHeight = 70;
constexpr int kNameFontSize = 40;
constexpr int kDescFontSize = 30;
}  // namespace

void ItemInfoContent::Build(engine::GameObject& root, UIBase& popup, const Layout& layout,
                            engine::Ref<engine::ui::Image>& icon, engine::Ref<engine::ui::Text>& name,
                            engine::Ref<engine::ui::Text>& desc) {
  PopupTemplateBuilder::Options options;
  options.size = {kFrameWidth, kFrameHeight};
  auto parts = PopupTemplateBuilder::Build(root, popup, options);
  // The elements go under the frame's content object, so the positions in layout are relative to
  // that and not to root.
  icon = &SharedPopups::AddImage(*parts.content, "Icon", layout.iconPos, {layout.iconSize, layout.iconSize});
  name = &SharedPopups::AddText(*parts.content, "Name", layout.namePos, {kTextWidth, kNameHeight},
                                kNameFontSize);
  desc = &SharedPopups::AddText(*parts.content, "Desc", layout.descPos, {kTextWidth, layout.descHeight},
                                kDescFontSize);
}

void ItemInfoContent::Show(engine::ui::Image* icon, std::shared_ptr<engine::Sprite> sprite,
                           engine::ui::Text* name, const std::string& nameText, engine::ui::Text* desc,
                           const std::string& descText) {
  // Each element is tested by itself, so a missing icon does not keep the texts from being set.
  if (icon) icon->sprite(std::move(sprite));
  if (name) name->text(nameText);
  if (desc) desc->text(descText);
}

void ItemInfoContent::WarnMissingRow(const std::string& popup, const std::string& table, int idx) {
  engine::Debug::LogWarning(engine::Format("{0}: no {1} row {2}", popup, table, idx));
}

}  // namespace Kestovar
