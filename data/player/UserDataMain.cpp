/*
 * Builds the main game's records with every shared record already allocated, so code that
 * dereferences them, such as the save reader, finds an object from the start. Money and material
 * begin at zero, and the lists and sets begin empty.
 */
#include "data/player/UserDataMain.h"

#include "data/player/AttendanceData.h"
#include "data/player/BoostData.h"
#include "data/player/DungeonData.h"
#include "data/player/FlyAdsData.h"
#include "data/player/ItemData.h"
#include "data/player/QuestData.h"
#include "data/player/ShopData.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"

UserDataMain::UserDataMain()
    : money_(engine::BigInteger(0)),
      material_(0),
      questData_(std::make_shared<::QuestData>()),
      flyAdsData_(std::make_shared<::FlyAdsData>()),
      boostData_(std::make_shared<::BoostData>()),
      stageData_(std::make_shared<::StageData>()),
      shopData_(std::make_shared<::ShopData>()),
      attendanceData_(std::make_shared<::AttendanceData>()),
      subjugation_(std::make_shared<SubjugationData>()),
      dungeonData_(std::make_shared<::DungeonData>()) {}

UserDataMain::~UserDataMain() = default;
