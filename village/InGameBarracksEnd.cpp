#include "village/InGameBarracksEnd.h"

#include "village/GroundMarkers.h"

engine::Vector4 InGameBarracksEnd::EnterGround(InGameBeggar* igb, int, bool remake) {
  Kestovar::GroundMarkers::Enter(groundUnitList, igb, remake);
  return Kestovar::GroundMarkers::Bounds(groundTop, groundBottom, groundRight, groundLeft);
}

engine::Vector3 InGameBarracksEnd::GetRandomGroundPos() const {
  return Kestovar::GroundMarkers::RandomPoint(
      Kestovar::GroundMarkers::Bounds(groundTop, groundBottom, groundRight, groundLeft));
}

void InGameBarracksEnd::UpgradeUnit(int uid) {
  Kestovar::GroundMarkers::Upgrade(groundUnitList, uid);
}
