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
    : mMoney(engine::BigInteger(0)),
      mMaterial(0),
      mQuestData(std::make_shared<::QuestData>()),
      mFlyAdsData(std::make_shared<::FlyAdsData>()),
      mBoostData(std::make_shared<::BoostData>()),
      mStageData(std::make_shared<::StageData>()),
      mShopData(std::make_shared<::ShopData>()),
      mAttendanceData(std::make_shared<::AttendanceData>()),
      mSubjugation(std::make_shared<SubjugationData>()),
      mDungeonData(std::make_shared<::DungeonData>()) {}

UserDataMain::~UserDataMain() = default;
