#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/CompositeDisposable.h"
#include "heroes_shop/IShopContents.h"

namespace engine {
class GameObject;
struct Sprite;
namespace ui {
class Image;
class RectTransform;
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class ItemReward;
}
class ShopComponentPackage;

// A shop section showing the package the rotation offers now.
class ShopContentsPackage : public IShopContents {
 public:
  engine::Ref<engine::ui::ScrollView> scroll;
  engine::Ref<ShopComponentPackage> ComponentTemplate;
  engine::Ref<engine::ui::RectTransform> ContentsRect;

  void Init() override;
};

// A banner placed in a scene for a fixed package: a tap opens the package popup.
class GachaPackageBanner : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> packageDesc;
  std::vector<engine::Ref<Kestovar::ItemReward>> rewardList;
  int packageIdx = 0;
  int rewardGroup = 0;
  engine::rx::CompositeDisposable disposables;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnClickPurchase();
  void Show(int facilityIndex) { (void)facilityIndex; }
  // Below zero the offer is over: the banner goes.
  void ChangeValue(double remaining);
};

// A small frame of a single reward with its price.
class PackageFrame : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> CardBg;
  engine::Ref<engine::ui::Text> Price;
  engine::Ref<engine::ui::Text> PackageName;
  engine::Ref<engine::ui::Text> PopupPackageBottomName;
  engine::Ref<engine::ui::Image> Reward_Value;
  int rewardType = 0;
  int rewardidx = 0;

  void Set(int type, int idx, const std::shared_ptr<engine::Sprite>& background, int price,
           const std::shared_ptr<engine::Sprite>& rewardSprite);
};
