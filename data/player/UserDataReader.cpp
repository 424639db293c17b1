#include "data/player/UserDataReader.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "data/player/AttendanceData.h"
#include "data/player/BarracksData.h"
#include "data/player/BoostData.h"
#include "data/player/DailyProductData.h"
#include "data/player/DailyQuestValueData.h"
#include "data/player/DungeonData.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/FlyAdsData.h"
#include "data/player/HeroData.h"
#include "data/player/HistoryData.h"
#include "data/player/ItemData.h"
#include "data/player/PackageData.h"
#include "data/player/PlayerContext.h"
#include "data/player/QuestData.h"
#include "data/player/ShopData.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UnitData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataMain.h"
#include "data/player/UserDataSystem.h"
#include "data/player/UserData_generated.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/ConfigEnums.h"
#include "engine/system/BigInteger.h"
#include "engine/system/DateTime.h"
#include "engine/system/Parse.h"
#include "engine/system/Strings.h"

using Kestovar::PlayerContext;
using Kestovar::StageKey;
using Kestovar::UserDataReader;

namespace fb = Kestovar::Data;

namespace {

struct Failure {
  std::string* out;
  bool operator()(const std::string& why) const {
    if (out) *out = why;
    return false;
  }
};

bool ParseBig(const flatbuffers::String* text, engine::BigInteger& value) {
  return text && engine::BigInteger::TryParse(text->string_view(), value);
}

// Absent or empty is 0; anything else must be a number.
bool ParseBigOrZero(const flatbuffers::String* text, engine::BigInteger& value) {
  if (!text || text->size() == 0) {
    value = engine::BigInteger(0);
    return true;
  }
  return engine::BigInteger::TryParse(text->string_view(), value);
}

bool ParseLanguage(const flatbuffers::String* text, Kestovar::ConfigEnums::Language& language) {
  if (!text) return false;
  using L = Kestovar::ConfigEnums::Language;
  const std::string_view name = text->string_view();
  for (auto [n, l] : {std::pair{"en", L::en}, {"ko", L::ko}, {"ja", L::ja}, {"tw", L::tw}, {"ch", L::ch}}) {
    if (name == n) {
      language = l;
      return true;
    }
  }
  return false;
}

template <class T>
std::vector<T> ToVector(const flatbuffers::Vector<T>* v) {
  return v ? std::vector<T>(v->begin(), v->end()) : std::vector<T>{};
}

std::vector<bool> ToBools(const flatbuffers::Vector<uint8_t>* v) {
  std::vector<bool> out;
  if (v) {
    for (uint8_t b : *v) out.push_back(b != 0);
  }
  return out;
}

HeroData::TierList ToTiers(const flatbuffers::Vector<int32_t>* v) {
  HeroData::TierList tiers;
  if (v) {
    int level = 1;
    for (int32_t tier : *v) tiers[level++] = tier;
  }
  return tiers;
}

// Pieces of a ";"-joined word list; the empty text is the empty list.
std::vector<std::string> Words(const flatbuffers::String* text) {
  if (!text || text->size() == 0) return {};
  return engine::Split(text->string_view(), ';');
}

engine::DateTime Moment(int64_t ticks) {
  return engine::DateTime(ticks);
}

}  // namespace

bool UserDataReader::Read(UserDataSystem& userData, const fb::UserData& data, std::string* error) {
  const Failure fail{error};
  if (userData.DataState != DataState::Main) {
    userData.CurMode = userData.mainData;
    userData.DataState = DataState::Main;
  }
  UserDataMain& main = *userData.mainData;
  StageData& stage = *main.StageData();
  ShopData& shop = *main.ShopData();

  userData.CompleteHistory.clear();
  userData.RecordCount.clear();
  userData.Tutorial.clear();
  userData.BuyInappIds.clear();

  if (auto* counts = data.recordcount()) {
    for (const auto* entry : *counts) {
      const std::string key = entry->idx() ? entry->idx()->str() : std::string();
      if (userData.RecordCount.count(key)) return fail("recordcount repeats the key \"" + key + "\"");
      userData.RecordCount[key] = entry->count();
    }
  }

  engine::BigInteger number;
  if (!ParseBig(data.money(), number)) return fail("money is missing or not a number");
  main.Money().Value(number);
  main.LastLoginTime(Moment(data.lastlogintime()));
  userData.Cash.Value(data.cash());
  if (!ParseBigOrZero(data.rune(), number)) return fail("rune is not a number");
  userData.Rune.Value(number);
  userData.PiggyBankSave.Value(data.piggybanksave());
  main.Material().Value(data.material());

  const auto* option = data.optiondata();
  if (!option) return fail("optiondata is missing");
  if (!ParseLanguage(option->language(), userData.Language)) return fail("optiondata has no known language");
  userData.Bgm = option->bgm();
  userData.Effect = option->effect();
  userData.SlowGraphic = option->slowgraphic();

  shop.AdCount = data.adcount();
  shop.AdCreateTime = Moment(data.adcreatetime());

  if (auto* items = data.itemdatas()) {
    for (const auto* entry : *items) {
      auto item = std::make_shared<ItemData>(entry->index(), entry->count());
      item->Create();
      main.ItemData().Add(item);
    }
  }

  if (auto* packages = data.packagedatas()) {
    for (const auto* entry : *packages) {
      bool known = false;
      for (const auto& p : shop.packageDatas) known = known || (p && p->PackageIdx == entry->index());
      if (known) continue;
      shop.packageDatas.push_back(std::make_shared<PackageData>(entry->index(), entry->rewardgroup(),
                                                                entry->starttime(), entry->buycount()));
    }
  }

  shop.dailyDataList.clear();
  if (auto* products = data.dailyproductlist()) {
    for (const auto* entry : *products) {
      if (!ParseBigOrZero(entry->count(), number)) return fail("a daily product's count is not a number");
      shop.dailyDataList.push_back(std::make_shared<DailyProductData>(entry->pid(), entry->buydone(), number,
                                                                      entry->price(), entry->nextadstime(),
                                                                      entry->adscount(), entry->discount()));
    }
  }

  shop.ActivePackageIDList.clear();
  if (auto* queues = data.activepackageidlist()) {
    for (const auto* entry : *queues) {
      auto ids = ToVector(entry->id());
      shop.ActivePackageIDList.emplace_back(ids.begin(), ids.end());
    }
  }

  if (const auto* att = data.attdata()) {
    AttendanceData& attendance = *main.AttendanceData();
    attendance.attCount = att->attcount();
    attendance.rotationCount = att->rotationcount();
    attendance.attRewardDayList = ToVector(att->attrewarddaylist());
    attendance.attRewardWeekList = ToVector(att->attrewardweeklist());
  }

  const auto* upgrade = data.upgrade();
  if (!upgrade) return fail("upgrade is missing");
  UpgradeData& upgrades = *stage.UpgradeData;
  upgrades.MeleeLevel = upgrade->melee();
  upgrades.RangedLevel = upgrade->ranged();
  upgrades.TankerLevel = upgrade->tanker();
  if (auto* research = upgrade->research()) {
    for (const auto* entry : *research) {
      if (upgrades.researchDict.ContainsKey(entry->key())) {
        return fail("research repeats the unit " + std::to_string(entry->key()));
      }
      upgrades.researchDict.Add(entry->key(), entry->on());
    }
  }
  upgrades.Init();

  stage.activeHeroSlot.Value(data.activeheroslot());
  stage.normalFreeGachaTime = data.normalfreegachatime();
  stage.specialFreeGachaTime = data.specialfreegachatime();
  stage.rabbitCoolTime = data.rabbitcooltime();
  stage.lastWatchChapter = data.lastwatchchapter();

  const auto* flyads = data.flyadsdata();
  if (!flyads) return fail("flyadsdata is missing");
  main.FlyAdsData()->CurIdx = flyads->curidx();
  main.FlyAdsData()->Init();

  const auto* boost = data.boostdata();
  if (!boost) return fail("boostdata is missing");
  main.BoostData()->moneyBoostEndTime = Moment(boost->moneyend());
  main.BoostData()->speedBoostEndTime = Moment(boost->speedend());

  const auto* questdata = data.questdata();
  if (!questdata) return fail("questdata is missing");
  QuestData& quest = *main.QuestData();
  quest.CurQuestOrder = questdata->curquestorder();
  quest.QuestValues.clear();
  if (auto* values = questdata->questvalue()) {
    for (const auto* entry : *values) {
      if (!ParseBig(entry->value(), number)) return fail("a quest value is not a number");
      if (quest.QuestValues.count(entry->key()))
        return fail("questvalue repeats " + std::to_string(entry->key()));
      quest.QuestValues[entry->key()] =
          std::make_shared<engine::rx::ReactiveProperty<engine::BigInteger>>(number);
    }
  }
  quest.DailyQuestValue.clear();
  if (auto* values = questdata->dailyvalue()) {
    for (const auto* entry : *values) {
      if (!ParseBig(entry->value(), number)) return fail("a daily quest value is not a number");
      if (quest.DailyQuestValue.count(entry->key()))
        return fail("dailyvalue repeats " + std::to_string(entry->key()));
      auto daily = std::make_shared<DailyQuestValueData>();
      daily->prop.Value(number);
      daily->receive = entry->receive();
      quest.DailyQuestValue[entry->key()] = daily;
    }
  }
  if (!ParseBig(questdata->noneacc(), number)) return fail("noneacc is missing or not a number");
  quest.NoneAccQuestValue.Value(number);
  quest.Init();

  DungeonData& dungeon = *main.DungeonData();
  if (const auto* d = data.dungeondata()) {
    dungeon.RemainTime.Value(d->remaintime());
    dungeon.NormalMonsterPoint.Value(d->normalpoint());
    dungeon.MiddleMonsterPoint.Value(d->middlepoint());
    dungeon.BossMonsterPoint.Value(d->bosspoint());
    dungeon.Wave.Value(d->wave());
    dungeon.AddTimeChance.Value(d->addchance());
  } else {
    dungeon.Reset();
  }

  for (auto& id : Words(data.buyinappids())) userData.BuyInappIds.push_back(std::move(id));

  for (const auto& piece : Words(data.chapterclearreward())) {
    int32_t chapter = 0;
    if (!engine::Parse::TryInt(piece, chapter)) return fail("chapterclearreward holds \"" + piece + "\"");
    stage.ChapterClearReward(chapter);
  }

  for (auto& key : Words(data.tutorial())) userData.Tutorial.push_back(std::move(key));
  // Tutorial 4 can only be reached through 3; older saves may have missed writing it.
  auto has = [&](const char* key) {
    for (const auto& t : userData.Tutorial) {
      if (t == key) return true;
    }
    return false;
  };
  if (has("4") && !has("3")) userData.Tutorial.emplace_back("3");

  if (const auto* s = data.subjugation()) {
    SubjugationData& subj = *main.Subjugation();
    for (int unit : ToVector(s->unitlist())) subj.UnitList.Add(unit);
    if (auto* clears = s->clearstage()) {
      for (const auto* c : *clears) subj.ClearStage.push_back({c->chapter(), c->stagenum()});
    }
    const auto hp = ToVector(s->herohp());
    for (size_t i = 0; i < hp.size(); ++i) {
      if (i < subj.HeroHp.size()) {
        subj.HeroHp[i] = hp[i];
      } else {
        subj.HeroHp.push_back(hp[i]);
      }
    }
    const auto slots = ToVector(s->heroslot());
    for (size_t i = 0; i < slots.size(); ++i) {
      if (static_cast<int>(i) < subj.HeroSlot.Count()) {
        subj.HeroSlot.Set(static_cast<int>(i), slots[i]);
      } else {
        subj.HeroSlot.Add(slots[i]);
      }
    }
    for (int b : ToVector(s->buffidx())) subj.BuffIdxs.push_back(b);
    for (int c : ToVector(s->clearedstagelist())) subj.ClearedStageList.push_back(c);
    subj.IsStart.Value(s->start());
    subj.Create();
  }

  if (auto* units = data.unitlist()) {
    int position = 0;
    for (const auto* entry : *units) {
      // Positions are renumbered by list order: the stored one may be stale.
      stage.UnitList.Add(std::make_shared<UnitData>(entry->idx(), entry->spawnbarracksidx(), position++));
    }
  }

  if (auto* heroes = data.herodatas()) {
    for (const auto* entry : *heroes) {
      if (stage.HeroState.count(entry->heroindex())) {
        return fail("herodatas repeats the hero " + std::to_string(entry->heroindex()));
      }
      auto hero = std::make_shared<HeroData>(
          entry->heroindex(), entry->level(), entry->cardcount(), entry->recoverytime(), entry->upcount(),
          entry->islock(), ToTiers(entry->upatktierlist()), ToTiers(entry->uphptierlist()),
          ToTiers(entry->uphprtierlist()), ToVector(entry->skilllevel()), ToBools(entry->skillunlock()));
      stage.HeroState[entry->heroindex()] = hero;
    }
  }

  const auto* farm = data.farmdatas();
  if (!farm) return fail("farmdatas is missing");
  stage.FarmState = std::make_shared<FarmData>(
      farm->order(), farm->level(), farm->treasureendtime(), farm->treasureobjidx(), farm->huntopen(),
      farm->hunton(), farm->huntdone(), farm->nextnormalgemtime(), farm->nextadsgemtime());

  const auto slots = ToVector(data.heroslot());
  for (int i = 0; i < stage.HeroSlot.Count(); ++i) {
    stage.HeroSlot.Set(i, i < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(i)] : -1);
  }

  if (auto* clears = data.clearstage()) {
    for (const auto* entry : *clears) {
      const StageKey key{entry->stagenum(), entry->stagesub()};
      if (stage.stageState.ContainsKey(key)) {
        return fail("clearstage repeats (" + std::to_string(key.first) + ", " + std::to_string(key.second) +
                    ")");
      }
      stage.stageState.Add(
          key, std::make_shared<StageClearData>(key.first, key.second, entry->clear(), entry->trycount()));
    }
  }

  for (int idx : ToVector(data.newheronotilist())) stage.NewHeroNotiList.push_back(idx);

  // The design table decides which barracks exist; the save only says which are open.
  std::vector<int> remaining;
  if (auto table = PlayerContext::Table<Kestovar::BarracksBasic>()) {
    for (const auto& row : table->DataList()) {
      if (row) remaining.push_back(row->idx());
    }
  }
  if (auto* barracks = data.barracksdatas()) {
    for (const auto* entry : *barracks) {
      auto it = std::find(remaining.begin(), remaining.end(), entry->index());
      if (it == remaining.end()) continue;
      remaining.erase(it);
      stage.BarracksState[entry->index()] = std::make_shared<BarracksData>(entry->index(), entry->isopend());
    }
  }

  const auto* era = data.eradatas();
  if (!era) return fail("eradatas is missing");
  std::vector<int> levels;
  std::vector<std::vector<bool>> received;
  if (auto* info = era->levelrewardinfo()) {
    for (const auto* entry : *info) {
      levels.push_back(entry->level());
      received.push_back(ToBools(entry->receive()));
    }
  }
  stage.EraState = std::make_shared<EraData>(era->currentera(), era->eralevel(), era->questclearcount(),
                                             era->eraiteminven(), levels, received);

  for (int idx : remaining) stage.BarracksState[idx] = std::make_shared<BarracksData>(idx, false);

  stage.Init();

  main.dailyResetTime(Moment(data.dailyresettime()));

  if (auto* progress = data.achievementprogress()) {
    for (const auto* entry : *progress) {
      if (!ParseBig(entry->progress(), number)) return fail("an achievement's progress is not a number");
      if (!main.AchievementProgress().ContainsKey(entry->idx())) {
        main.AchievementProgress().Add(entry->idx(), number);
        continue;
      }
      return fail("achievementprogress repeats " + std::to_string(entry->idx()));
    }
  }
  if (auto* list = data.achievementclearlist(); list && list->size() > 0) {
    IUserDataMode::IntSet set;
    for (int v : *list) set.insert(v);
    main.ClearAchievement(std::move(set));
  }
  if (auto* progress = data.dailyprogress()) {
    for (const auto* entry : *progress) {
      if (!ParseBig(entry->progress(), number)) return fail("a daily mission's progress is not a number");
      if (main.DailyProgress().ContainsKey(entry->idx())) {
        return fail("dailyprogress repeats " + std::to_string(entry->idx()));
      }
      main.DailyProgress().Add(entry->idx(), number);
    }
  }
  if (auto* list = data.dailyclearlist(); list && list->size() > 0) {
    IUserDataMode::IntSet set;
    for (int v : *list) set.insert(v);
    main.ClearDaily(std::move(set));
  }
  if (auto* history = data.completehistory()) {
    for (const auto* entry : *history) userData.CompleteHistory.emplace_back(entry->idx(), entry->recevied());
  }
  if (auto* list = data.notifiedpackage(); list && list->size() > 0) {
    IUserDataMode::IntSet set;
    for (int v : *list) set.insert(v);
    main.NotifiedPackage(std::move(set));
  }
  return true;
}
