#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class ButtonPressed;
class InGameBarracks;

// A card of the production panels: one unit of one barracks line. A press buys one unit (more
// while held): the gold goes at once, the unit walks out of its barracks and joins the village or
// the subjugation army when its walker is ready. A unit not researched yet leads to the laboratory.
class ItemCardButtonUnit : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> unitImage;
  engine::Ref<engine::ui::Image> propIcon;
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Text> spText;
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::GameObject> infoObj;
  engine::Ref<engine::GameObject> lockObj;
  engine::Ref<ButtonPressed> cardBtn;
  engine::Ref<engine::ui::Button> lockBtn;
  engine::Ref<engine::ui::Button> lockDisplayBtn;
  engine::Ref<engine::GameObject> barrackLockObj;
  engine::Ref<engine::ui::Image> barracksLookImage;

  std::function<void()> clickEvent;
  engine::Ref<InGameBarracks> barracks;
  bool isLock = true;
  engine::BigInteger price{0};
  int unitIdx = 0;
  int barracksIdx = 0;
  bool subjugation = false;

  // Binds the card to unit uid of barracks bid; what it shows stays until the next Set.
  void Set(int uid, int bid, bool isSubjugation);
  void SetClickEvent(std::function<void()> action) { clickEvent = std::move(action); }
  // One purchase: a tap, or one repeat of a hold.
  void OnClickCard();
  // Opens the laboratory at the unit's node.
  void OnClickLock();

  // The card under parent: body, line icon, level, strength and price, the research cover with its
  // two buttons and the closed-barracks cover. Built inside a template builder.
  static engine::GameObject& Build(engine::GameObject& parent,
                                   const std::string& name = "ItemCardButtonUnit");

 protected:
  void Awake() override;
  void OnEnable() override;
};
