/*
 * Shows a short request with one button that starts the platform review. RegisterAssets builds the
 * template, Awake connects the button, and OnShowBefore fills in the description each time the
 * popup opens.
 */
#include "screens/PopupReview.h"

#include "core/GameRoot.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/PluginSystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/LocalizeString.h"

void PopupReview::Awake() {
  UIBase::Awake();
  // The listener tests this reference before calling, so a click does nothing once the popup is
  // gone.
  engine::Ref<PopupReview> self(this);
  if (ReviewBtn)
    ReviewBtn->onClick.AddListener([self] {
      if (self) self->OnClickReview();
    });
}

void PopupReview::OnShowBefore() {
  UIBase::OnShowBefore();
  // The description has no LocalizeString component, unlike the button's label, so it is read
  // again at each opening to follow the current language.
  if (auto* text = descText.get()) text->text(Kestovar::SharedPopups::Text("str_popup_desc_review"));
}

void PopupReview::OnClickReview() {
  GameRoot* root = GameRoot::Instance();
  if (::PluginSystem* plugins = root ? root->Find<::PluginSystem>() : nullptr) plugins->StartReview();
  // Runs whether or not a plugin system was found, so the button always closes the popup.
  Hide();
}

void PopupReview::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "Review",
      [](engine::GameObject& root) {
        auto& popup = root.AddComponent<PopupReview>();
        Kestovar::PopupTemplateBuilder::Options options;
        options.size = {780, 560};
        auto parts = Kestovar::PopupTemplateBuilder::Build(root, popup, options);
        engine::GameObject& content = *parts.content;
        popup.descText = &Kestovar::SharedPopups::AddText(content, "descText", {0, 80}, {680, 220}, 34);
        engine::ui::Text* label = nullptr;
        popup.ReviewBtn =
            &Kestovar::SharedPopups::AddButton(content, "ReviewBtn", {0, -160}, {420, 100}, &label);
        if (label) label->gameObject().AddComponent<LocalizeString>().keyLocalize = "str_popup_review_button";
      },
      true);
}
