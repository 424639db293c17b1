#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Vector3.h"
#include "engine/tween/Sequence.h"

namespace engine {
class AssetCatalog;
class GameObject;
class Sprite;
namespace anim {
class Animator;
}
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// One flying reward icon: it shows the reward, rests, flies to where the reward is counted,
// sparkles on landing, runs the caller's landing action and goes away a second later. It grants
// nothing itself; granting and holding the counter back are the caller's.
class GoodEffect : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Image> Bg;
  engine::Ref<engine::ui::Image> Frame;
  engine::Ref<engine::anim::Animator> animator;
  float firstMoveTime = 0.5f;
  float secondMoveTime = 1.3f;
  float firstEffectTime = 0.5f;
  engine::Vector3 iconIdleScale = engine::Vector3::one();
  engine::Ref<engine::ui::Text> itemCnt;
  engine::Ref<engine::GameObject> hitEffect;
  engine::Ref<engine::ui::Text> titleText;

  // Extra rest that lets the player read a title.
  static constexpr float TITLE_READ_TIME = 1.5f;
  // How long the landed icon stays before it goes.
  static constexpr float RELEASE_DELAY = 1.0f;

  void Set(engine::Vector3 worldStartPos, engine::Vector3 worldMiddlePos, engine::Vector3 worldEndPos, int goodsType,
           int goodsIdx, const engine::BigInteger& goodsCnt, std::function<void()> OnEnd = {}, float delay = 0,
           const std::string& viewText = "", bool isreward = true, bool showText = true);
  void SetSprite(std::shared_ptr<engine::Sprite> spr, engine::Vector3 worldStartPos, engine::Vector3 worldMiddlePos,
                 engine::Vector3 worldEndPos, int value = -1, std::function<void()> OnEnd = {}, float delay = 0);

  // The template at "UI/Component/GoodsEffect".
  static void BuildTemplate(engine::GameObject& root);
  static void RegisterAssets(engine::AssetCatalog& catalog);

  void OnDestroy() override;

 private:
  void MoveTo(engine::Vector3 world);
  void Fly(engine::Vector3 middle, engine::Vector3 end, float delay, bool readTitle, bool shrink,
           std::function<void()> OnEnd);
  void Land(std::function<void()> OnEnd);

  engine::tween::Sequence sequence_;
  engine::rx::Disposable release_;
};
