#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Vector3.h"
#include "ui/UIBase.h"
#include "ui/UIPathTable.h"

class ClickEffect;

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Kestovar {

class ItemCardHeroReward;
class ItemContentReward;

// The animated reward opening: reward boxes pop up one after another and fly to their counters,
// then hero cards come down, open and fly to the hero tab. The list forms grant their entries
// first and hold the top bar's counters back until each box lands.
class PopupItemContentReward : public UIBase {
 public:
  static constexpr UIPathAttribute uiPath = UIPathTable::PopupItemContentReward;
  static constexpr float kDimAlpha = 0.8f;

  // A currency counter the boxes of one currency fly to instead of the top bar's (a shop's own
  // counter); it stays frozen until its box lands. Empty functions: no such counter.
  struct CounterTarget {
    std::function<engine::Vector3()> GetIconPos;
    std::function<void(bool pause)> SetPause;
    explicit operator bool() const { return static_cast<bool>(GetIconPos); }
  };

  std::vector<engine::Ref<engine::GameObject>> slotObjArr;
  std::vector<engine::Ref<ItemContentReward>> itemArr;
  std::vector<engine::Ref<ItemCardHeroReward>> cardList;
  engine::Ref<engine::ui::RectTransform> dim;
  engine::Ref<engine::ui::Image> dimImg;
  std::vector<engine::Ref<ClickEffect>> hitEffect;
  engine::Ref<engine::GameObject> treasureGemObj;
  engine::Ref<engine::ui::Text> treasureGemText;

  float itemInterval = 0.3f;
  float cardInterval = 0.1f;
  float cardSpace = 30;

  CounterTarget customGemInfo, customEnergyInfo;

  std::vector<int> heroList;
  std::vector<int> rewardType, rewardIdx;
  std::vector<engine::BigInteger> rewardValue;
  int activeCount = 0;
  int flyCardCount = 0;
  bool isGachaReward = false;
  bool playHeroAni = false;
  bool showTreasureMsg = false;

  void Awake() override;
  // Hero forms: the callers have granted the heroes already.
  void Init(int heroIdx, bool reward, bool gacha = false);
  void Init(const std::vector<int>& heroes, bool reward = true, bool gacha = false);
  // List forms.
  void Init(int type, int idx, const engine::BigInteger& value, bool reward = true);
  void Init(int type, int idx, int value, bool reward = true) { Init(type, idx, engine::BigInteger(value), reward); }
  void Init(const std::vector<int>& type, const std::vector<int>& idx, const std::vector<engine::BigInteger>& value,
            bool reward = true);
  void Init(const std::vector<int>& type, const std::vector<int>& idx, const std::vector<int>& value,
            bool reward = true);
  void ShowTreasureMsg(int gem);

  void OnShowBefore() override;
  void OnHideBefore() override;

  // Local x of card i of count spread cards.
  static float CardX(float space, int count, int i);

  static void BuildTemplate(engine::GameObject& root);

 private:
  void ResetState();
  void StartBoxSequence();
  void StartHeroSequence();
  void OnCardOpened();
  void FlyCard(int i);
  void OnBoxLanded(int box);
  void PlayHitEffect(engine::Vector3 worldPos);
  void FadeDim(float delay);
  void HideLater();
  friend struct PopupItemContentRewardAccess;

  int landedBoxes_ = 0;
  int landedCards_ = 0;
};

}  // namespace Kestovar
