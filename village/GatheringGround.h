#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/system/Vector3.h"
#include "engine/system/Vector4.h"

namespace engine {
class Routine;
class Transform;
namespace rx {
template <class T>
class ReactiveCollection;
}
}  // namespace engine
class InGameBeggar;
class InGameHeroSlot;
class InGameHeroSlotAddUI;
class UnitDialogEffect;

namespace Kestovar {

// What the two gathering grounds share: the markers that bound them, the walkers standing on them,
// the hero footholds, the research swap, the bonfire heal and the conversations of the slotted
// heroes with the walkers around them. Each ground says which army and which hero slots it shows.
class GatheringGround : public engine::Component {
 public:
  // Below this many arrived walkers a ground still offers a place.
  static constexpr int GroundMaxUnit = 40;
  // A conversation makes at most this many walkers speak.
  static constexpr int DialogWalkers = 5;
  static constexpr float HeroDialogSeconds = 4.5f;
  static constexpr float WalkerDialogSeconds = 3.5f;

  // The hero footholds on the ground, by slot position.
  std::vector<engine::Ref<InGameHeroSlot>> heroSlotList;
  // Markers whose y (top, bottom) and x (right, left) bound the ground.
  engine::Ref<engine::Transform> groundTop;
  engine::Ref<engine::Transform> groundBottom;
  engine::Ref<engine::Transform> groundRight;
  engine::Ref<engine::Transform> groundLeft;
  // The button that offers the next foothold; only the village ground loads one.
  engine::Ref<InGameHeroSlotAddUI> addButton;
  // The walkers standing on the ground, in order of arrival.
  std::vector<engine::Ref<InGameBeggar>> groundUnitList;
  // The speech bubbles of the current conversation.
  std::vector<engine::Ref<UnitDialogEffect>> dialogList;
  // Seconds between conversations ("dialog_time"), read when the ground is created.
  int DIALOG_TIME = 0;
  // Seconds counted towards the next conversation.
  float dialogCoolTime = 0;

  // How many walkers stand on the ground now.
  virtual int GroundUnitCount() const { return static_cast<int>(groundUnitList.size()); }
  // True while fewer than GroundMaxUnit walkers have arrived; walkers still on their way are not
  // counted, so quick purchases can bring more than GroundMaxUnit onto the ground.
  bool CheckGroundUnit() const { return GroundUnitCount() < GroundMaxUnit; }
  // Adds the walker (unless remake) and answers the bounds: left x, top y, right x, bottom y.
  engine::Vector4 EnterGround(InGameBeggar* igb, int idx = 0, bool remake = false);
  // A point inside the markers, z 0.
  engine::Vector3 GetRandomGroundPos() const;
  // Ends every listed walker that is still out, without "+1", and empties the list at once.
  void RemoveAllBeggar();
  // Turns every walker of that unit's type into unit uid, each keeping its place.
  virtual void UpgradeUnit(int uid);
  // Every foothold heals its recovering hero at the bonfire.
  void HeroAllRecovery();
  // With every hero slot empty, the bubbles still shown go.
  void CheckHeroSlotEmpty();
  // Every second: a conversation every DIALOG_TIME seconds of filled hero slots.
  engine::Routine HeroDialogTimer();
  // One conversation, to its end: a slotted hero speaks, then up to five walkers repeat its line.
  engine::Routine ShowDialog();

 protected:
  void Awake() override;
  // The hero slots of this ground's army; none without player data.
  virtual const engine::rx::ReactiveCollection<int>* HeroSlots() const = 0;
  // The first listed walker of unit idx that is still out on the ground; none without one.
  InGameBeggar* FindGroundWalker(int idx) const;
  // Ends that walker without "+1" and takes it off the list.
  void RemoveWalker(InGameBeggar& walker);

 private:
  bool EverySlotEmpty() const;
  // Whether the bubble still shows a line of this ground's last conversation.
  bool IsOwnBubble(const UnitDialogEffect& bubble) const;
  void Speak(engine::Vector3 at, engine::Transform* follow, float seconds);

  // Reused by every conversation, so that a conversation only allocates for its bubbles.
  std::vector<int> speakers_;
  std::vector<int> drawn_;
  std::string dialogKey_;
};

}  // namespace Kestovar
