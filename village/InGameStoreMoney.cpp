/*
 * Builds the two sizes of a stored-money bar and changes what a built bar shows. RegisterAssets
 * stores one builder per look address; a builder assembles the images and the label and puts
 * references to them in the component. UpdateValue and ChangeIcon later work through those
 * references alone, and a reference that is empty is skipped.
 */
#include "village/InGameStoreMoney.h"

#include "core/Config.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameFloatingUI.h"

void InGameStoreMoney::UpdateValue(float value, const std::string& valueText) {
  if (engine::ui::Image* fill = progress.get()) fill->fillAmount(value);
  if (engine::ui::Text* label = text.get()) label->text(valueText);
}

// The two icons share one position, so they are switched as a pair: one goes on as the other goes
// off.
void InGameStoreMoney::ChangeIcon(bool product) {
  if (engine::GameObject* icon = productIcon.get()) icon->SetActive(product);
  if (engine::GameObject* icon = moneyIcon.get()) icon->SetActive(!product);
}

namespace {

// A look in canvas pixels (its parent widget is already in world units): a bar with the icon on
// its left, wide or compact.
void BuildLook(engine::GameObject& root, float width, float height, int fontSize) {
  using Kestovar::SharedPopups;
  auto& money = root.AddComponent<InGameStoreMoney>();
  if (auto* rt = root.rectTransform()) rt->sizeDelta({width, height});
  root.transform().localScale(
      {Kestovar::FloatingTemplate::kWorldPerPixel, Kestovar::FloatingTemplate::kWorldPerPixel, 1});
  SharedPopups::AddImage(root, "Back", {0, 0}, {width, height}, {0.1f, 0.1f, 0.1f, 0.8f});
  auto& fill = SharedPopups::AddImage(root, "Progress", {0, 0}, {width, height}, {1, 0.76f, 0.03f, 1});
  fill.type = engine::ui::ImageType::Filled;
  fill.fillAmount(0);
  money.progress = &fill;
  money.text = &SharedPopups::AddText(root, "Text", {height * 0.5f, 0}, {width - height, height}, fontSize);
  // For the 220 by 56 look the icon's centre is at -(220 - 56) * 0.5 = -82, so it covers -110 to
  // -54. The label, centred at 28 and 164 wide, covers -54 to 110, so the two meet without
  // overlapping.
  const engine::Vector2 iconPos{-(width - height) * 0.5f, 0};
  auto& product = SharedPopups::AddImage(root, "ProductIcon", iconPos, {height, height});
  auto& coin = SharedPopups::AddImage(root, "MoneyIcon", iconPos, {height, height});
  if (auto* config = Kestovar::Config::Instance()) {
    product.sprite(config->GetIngameImg("Ingame_Icon_Goods_Material"));
    coin.sprite(config->GetIngameImg("Ingame_Icon_Goods_GameMoney"));
  }
  money.productIcon = &product.gameObject();
  money.moneyIcon = &coin.gameObject();
  // A new look starts in the state ChangeIcon(false) gives, with the money icon showing.
  product.gameObject().SetActive(false);
}

}  // namespace

void InGameStoreMoney::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      kLookAddresses[0], "InGameStoreMoney", [](engine::GameObject& root) { BuildLook(root, 220, 56, 30); },
      true);
  catalog.RegisterTemplate(
      kLookAddresses[1], "InGameStoreMoney", [](engine::GameObject& root) { BuildLook(root, 140, 40, 24); },
      true);
}
