#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/system/BigInteger.h"
#include "ui/UIPathTable.h"
#include "village/InGameFloatingUI.h"

namespace engine {
class AssetCatalog;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class BarracksData;
class ButtonPressed;
class InGameBarracks;

// A barracks floor's panel: the unit it makes now (picture, base attack and hit points, price),
// the era, and a hold-to-repeat button that buys one unit per press while money and army room
// allow. It never takes the army's last free place.
class InGameBarracksToastUI : public InGameFloatingUI {
 public:
  static constexpr Kestovar::UIPathAttribute uiPath = Kestovar::UIPathTable::InGameBarracksToastUI;
  static constexpr Kestovar::FloatingDepthAttribute floatingDepth =
      Kestovar::UIPathTable::InGameBarracksToastUIDepth;

  engine::Ref<engine::ui::Text> eraText;
  engine::Ref<engine::ui::Image> eraImage;
  engine::Ref<engine::ui::Text> atkText;
  engine::Ref<engine::ui::Text> hpText;
  engine::Ref<engine::ui::Image> unitImage;
  std::vector<engine::Ref<engine::ui::Image>> heroIconList;
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<ButtonPressed> createBtn;
  engine::Ref<engine::ui::Button> closeBtn;
  std::shared_ptr<BarracksData> barracksData;
  engine::Ref<InGameBarracks> barracks;
  engine::BigInteger unitPrice{0};
  // The era, army and money subscriptions of the barracks shown; replaced by every SetBarracks.
  engine::rx::CompositeDisposable disposables;

  // Shows barracks idx made by floor; scale is not read.
  void SetBarracks(InGameBarracks* floor, int idx, float scale);
  void OnChangeBarracksEra(int era);
  // Buys one unit: a unit that came is paid for.
  void OnClickCreate();
  void OnChangeUnitCount(int count);
  void OnChangeMoney(const engine::BigInteger& money);
  void Close();

  static void RegisterAssets(engine::AssetCatalog& catalog);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void RefreshCreate();
  // Replays the create button's look for its state, as the panel shows.
  void HardPlayButtonAni();

  int barracksIdx_ = 0;
};
