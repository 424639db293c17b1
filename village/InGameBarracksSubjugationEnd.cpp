#include "village/InGameBarracksSubjugationEnd.h"

#include "village/GroundMarkers.h"

engine::Vector4 InGameBarracksSubjugationEnd::EnterGround(InGameBeggar* igb, int, bool remake) {
  Kestovar::GroundMarkers::Enter(groundUnitList, igb, remake);
  return Kestovar::GroundMarkers::Bounds(groundTop, groundBottom, groundRight, groundLeft);
}

engine::Vector3 InGameBarracksSubjugationEnd::GetRandomGroundPos() const {
  return Kestovar::GroundMarkers::RandomPoint(
      Kestovar::GroundMarkers::Bounds(groundTop, groundBottom, groundRight, groundLeft));
}

void InGameBarracksSubjugationEnd::UpgradeUnit(int uid) {
  Kestovar::GroundMarkers::Upgrade(groundUnitList, uid);
}
