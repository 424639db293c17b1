#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "heroes_shop/IShopContents.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class ScrollSnap;
class ScrollView;
}  // namespace ui
}  // namespace engine
namespace Kestovar {
class ShopPackageData;
}
class HUDGoods;
class ShopComponentPackage;

// A shop page of one package type: a snapping carousel of the packages on sale, with page dots and
// an advance every five seconds unless the player holds it.
class ShopContentsPackageScroll : public IShopContents {
 public:
  static constexpr float kAdvanceSeconds = 5;

  engine::Ref<engine::ui::ScrollSnap> scrollSnap;
  engine::Ref<engine::ui::ScrollView> scrollRect;
  engine::Ref<engine::GameObject> contents;
  engine::Ref<ShopComponentPackage> packageTemplate;
  engine::Ref<engine::GameObject> navigatorRoot;
  engine::Ref<HUDGoods> gemInfo;
  engine::Ref<HUDGoods> energyInfo;
  std::vector<engine::Ref<ShopComponentPackage>> packageList;
  std::vector<engine::Ref<engine::ui::Image>> navigatorList;
  bool isDragging = false;
  int loadCheck = 0;
  int packageType = -1;
  float deltaTime = 0;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void InitPackageType(int type);
  void Init() override { DrawPackageInfo(); }
  void DrawPackageInfo();
  void CheckPackageSize();
  void Clear();
  void ChangePage(int page);
  void OnPageChanged(int page);
  void OnClickNavi(int page);
  void SetNaviColor();
  void RefreshProc();

  // The packages of the page's type on sale now, in table order.
  std::vector<std::shared_ptr<Kestovar::ShopPackageData>> QualifyingRows() const;
  // A page under parent, its section the parent itself.
  static ShopContentsPackageScroll& Build(engine::GameObject& parent, const char* name);

 private:
  ShopComponentPackage& MakeCard();
  engine::GameObject* Section() const;
  engine::ListenerId pageListener_ = 0;
  engine::RoutineHandle refreshProc_;
};
