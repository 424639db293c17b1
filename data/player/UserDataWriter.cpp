/*
 * Serialises the player's progress into the bytes of a flatbuffers save. Build works from the
 * leaves up: strings, vectors and nested tables are written first, and the offsets they leave
 * behind are gathered into the root table at the end. Flatbuffers forces that order, because a
 * string, vector or table cannot be started while another table is open. The helpers ahead of
 * Build turn the language and the collections into text and int vectors. A builder per thread is
 * kept between calls.
 */
#include "data/player/UserDataWriter.h"

#include <string>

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
#include "data/player/ItemData.h"
#include "data/player/PackageData.h"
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
#include "data/tables/ConfigEnums.h"
#include "engine/system/Strings.h"

using Kestovar::UserDataWriter;

namespace fb = Kestovar::Data;
using flatbuffers::Offset;

namespace {

// The save holds the language as text, so renumbering the enum does not change what is written. A
// value outside the listed cases ends up as "en".
const char* LanguageName(Kestovar::ConfigEnums::Language language) {
  switch (language) {
    case Kestovar::ConfigEnums::Language::en:
      return "en";
    case Kestovar::ConfigEnums::Language::ko:
      return "ko";
    case Kestovar::ConfigEnums::Language::ja:
      return "ja";
    case Kestovar::ConfigEnums::Language::tw:
      return "tw";
    case Kestovar::ConfigEnums::Language::ch:
      return "ch";
  }
  return "en";
}

// Packs a list into one string field in list order: {3, 1, 2} becomes "3;1;2".
std::string JoinInts(const std::vector<int>& values) {
  std::vector<std::string> pieces;
  pieces.reserve(values.size());
  for (int v : values) pieces.push_back(std::to_string(v));
  return engine::Join(";", pieces);
}

// Copies a collection that offers begin and end into a contiguous int vector for CreateVector,
// keeping its iteration order.
template <class Collection>
std::vector<int> Ints(const Collection& c) {
  return std::vector<int>(c.begin(), c.end());
}

// Keeps the values and drops the keys, so iteration order is all that tells them apart afterwards:
// entries visited as (1, 5), (2, 7) give {5, 7}. Changing the key order of a dictionary passed
// here changes the meaning of the saved positions.
template <class Dict>
std::vector<int> Values(const Dict& d) {
  std::vector<int> out;
  out.reserve(d.size());
  for (const auto& [key, value] : d) out.push_back(value);
  return out;
}

}  // namespace

// mainData and the records reached through it, such as stage, quest, shop and era data, must
// exist, since they are dereferenced directly. Null entries inside collections are tolerated:
// quest counters are written as zero, while list records such as units or heroes are skipped.
std::vector<uint8_t> UserDataWriter::Build(const UserDataSystem& userData) {
  // One builder per thread, cleared between saves: it keeps its room, so a save does not grow a fresh
  // buffer step by step (a late-game save is about 30 KB). Clearing it leaves nothing of the last
  // save behind, so the bytes are those of a new builder.
  static thread_local flatbuffers::FlatBufferBuilder fbb(64 * 1024);
  fbb.Clear();
  // The records are shared with the game; nothing here changes them.
  UserDataMain& main = *userData.mainData;
  // Money, items and achievements are read through this alias of mainData, not through CurMode, so
  // the file gets the main records whatever mode is being played.
  UserDataMain& mode = main;
  const StageData& stage = *main.StageData();
  const QuestData& quest = *main.QuestData();
  const ShopData& shop = *main.ShopData();

  // Big integers are stored as text because the widest flatbuffers scalar has 64 bits and a
  // BigInteger may exceed that.
  auto money = fbb.CreateString(mode.Money().Value().ToString());
  auto rune = fbb.CreateString(userData.Rune.Value().ToString());
  auto buyinappids = fbb.CreateString(engine::Join(";", userData.BuyInappIds));
  auto tutorial = fbb.CreateString(engine::Join(";", userData.Tutorial));

  // A default Offset is null and stays so when there is nothing to write; the root step below
  // tests for that and omits the field. The optional lists further down work the same way.
  Offset<flatbuffers::Vector<Offset<fb::RecordCount>>> recordcount;
  if (!userData.RecordCount.empty()) {
    std::vector<Offset<fb::RecordCount>> entries;
    for (const auto& [key, count] : userData.RecordCount) {
      // The key string is an argument, so it is complete before CreateRecordCount opens its table.
      // Creating it inside an open table would trip the flatbuffers nesting assertion.
      entries.push_back(fb::CreateRecordCount(fbb, fbb.CreateString(key), count));
    }
    recordcount = fbb.CreateVector(entries);
  }

  auto flyadsdata = fb::CreateFlyAdsData(fbb, main.FlyAdsData()->CurIdx);
  auto boostdata = fb::CreateBoostData(fbb, main.BoostData()->moneyBoostEndTime.Ticks(),
                                       main.BoostData()->speedBoostEndTime.Ticks());

  std::vector<Offset<fb::QuestValueData>> questvalues;
  for (const auto& [key, value] : quest.QuestValues) {
    // A null value keeps its key and is saved as "0", so the number of entries matches the
    // dictionary.
    const std::string text = value ? value->Value().ToString() : "0";
    questvalues.push_back(fb::CreateQuestValueData(fbb, key, fbb.CreateString(text)));
  }
  auto questvalue = fbb.CreateVector(questvalues);
  std::vector<Offset<fb::DailyQuestValueData>> dailyvalues;
  for (const auto& [key, daily] : quest.DailyQuestValue) {
    const std::string text = daily ? daily->prop.Value().ToString() : "0";
    // The && guards the dereference: a null daily entry is written with its key, "0" and false.
    dailyvalues.push_back(
        fb::CreateDailyQuestValueData(fbb, key, fbb.CreateString(text), daily && daily->receive));
  }
  auto dailyvalue = fbb.CreateVector(dailyvalues);
  auto noneacc = fbb.CreateString(quest.NoneAccQuestValue.Value().ToString());

  const DungeonData& dungeon = *main.DungeonData();
  // The arguments are positional, so swapping two of them could compile and still save values
  // under the wrong fields. Check the order of the generated function when adding one.
  auto dungeondata = fb::CreateDungeonData(
      fbb, dungeon.RemainTime.Value(), dungeon.NormalMonsterPoint.Value(), dungeon.MiddleMonsterPoint.Value(),
      dungeon.BossMonsterPoint.Value(), dungeon.Wave.Value(), dungeon.AddTimeChance.Value());
  auto questdata =
      fb::CreateQuestData(fbb, quest.CurQuestOrder, questvalue, noneacc, quest.ReceivedReward, dailyvalue);

  const UpgradeData& upgrades = *stage.UpgradeData;
  std::vector<Offset<fb::ResearchData>> researches;
  for (const auto& [key, on] : upgrades.researchDict)
    researches.push_back(fb::CreateResearchData(fbb, key, on));
  auto upgrade = fb::CreateUpgradeData(fbb, upgrades.MeleeLevel, upgrades.RangedLevel, upgrades.TankerLevel,
                                       fbb.CreateVector(researches));

  Offset<flatbuffers::Vector<Offset<fb::PackageData>>> packagedatas;
  // Whether the field exists depends on the source list, not on what survives the null check: an
  // empty packageDatas leaves the field out, while one holding a single null entry gives a present
  // but empty vector.
  if (!shop.packageDatas.empty()) {
    std::vector<Offset<fb::PackageData>> entries;
    for (const auto& p : shop.packageDatas) {
      if (!p) continue;
      entries.push_back(fb::CreatePackageData(fbb, p->PackageIdx, p->PackagedRewardGroup,
                                              p->StartTime.Ticks(), p->BuyCount));
    }
    packagedatas = fbb.CreateVector(entries);
  }

  Offset<flatbuffers::Vector<Offset<fb::DailyProductData>>> dailyproductlist;
  if (!shop.dailyDataList.empty()) {
    std::vector<Offset<fb::DailyProductData>> entries;
    for (const auto& d : shop.dailyDataList) {
      if (!d) continue;
      entries.push_back(fb::CreateDailyProductData(fbb, d->pid, d->isBuy,
                                                   fbb.CreateString(d->value.ToString()), d->price,
                                                   d->nextAdsTime.Ticks(), d->adsCount, d->discount));
    }
    dailyproductlist = fbb.CreateVector(entries);
  }

  Offset<flatbuffers::Vector<Offset<fb::ActivePackageID>>> activepackageidlist;
  if (!shop.ActivePackageIDList.empty()) {
    std::vector<Offset<fb::ActivePackageID>> entries;
    // Flatbuffers has no vector of vectors, so each queue is wrapped in a table of its own. An
    // empty queue still gets one, which keeps the later queues at their positions.
    for (const auto& queue : shop.ActivePackageIDList) {
      entries.push_back(fb::CreateActivePackageID(fbb, fbb.CreateVector(Ints(queue))));
    }
    activepackageidlist = fbb.CreateVector(entries);
  }

  const AttendanceData& att = *main.AttendanceData();
  auto attdata = fb::CreateAttendanceData(fbb, att.attCount, fbb.CreateVector(att.attRewardDayList),
                                          fbb.CreateVector(att.attRewardWeekList), att.rotationCount);

  Offset<flatbuffers::Vector<Offset<fb::ItemData>>> itemdatas;
  if (mode.ItemData().Count() > 0) {
    std::vector<Offset<fb::ItemData>> entries;
    for (const auto& item : mode.ItemData()) {
      if (item) entries.push_back(fb::CreateItemData(fbb, item->ItemID, item->Count));
    }
    itemdatas = fbb.CreateVector(entries);
  }

  Offset<flatbuffers::Vector<Offset<fb::UnitData>>> unitlist;
  if (stage.UnitList.Count() > 0) {
    std::vector<Offset<fb::UnitData>> entries;
    for (const auto& unit : stage.UnitList) {
      // Skipped units leave no gap, so {a, null, b} is saved as two entries and a saved position
      // can differ from the one in UnitList.
      if (!unit) continue;
      fb::UnitDataBuilder b(fbb);
      b.add_idx(unit->idx);
      b.add_spawnbarracksidx(unit->spawnBarrackIdx);
      b.add_arridx(unit->arrIdx);
      entries.push_back(b.Finish());
    }
    unitlist = fbb.CreateVector(entries);
  }

  Offset<flatbuffers::Vector<Offset<fb::HeroData>>> herodatas;
  if (!stage.HeroState.empty()) {
    std::vector<Offset<fb::HeroData>> entries;
    // The dictionary key is not saved; the file identifies a hero by the HeroIndex on the record
    // itself, so that field has to be right.
    for (const auto& [index, hero] : stage.HeroState) {
      if (!hero) continue;
      // These five vectors must be finished before HeroDataBuilder starts its table; the builder
      // then stores just their offsets.
      auto atk = fbb.CreateVector(Values(hero->upAtkTierList));
      auto hp = fbb.CreateVector(Values(hero->upHpTierList));
      auto hpr = fbb.CreateVector(Values(hero->upHprTierList));
      auto skilllevel = fbb.CreateVector(Ints(hero->SkillLevelList));
      auto skillunlock = fbb.CreateVector(hero->SkillUnlockList);
      fb::HeroDataBuilder b(fbb);
      b.add_heroindex(hero->HeroIndex);
      b.add_level(hero->Level);
      b.add_cardcount(hero->CardCount);
      b.add_islock(hero->IsLock);
      b.add_recoverytime(hero->recoveryTime.Ticks());
      b.add_upcount(hero->UpgradeCount);
      b.add_upatktierlist(atk);
      b.add_uphptierlist(hp);
      b.add_uphprtierlist(hpr);
      b.add_skilllevel(skilllevel);
      b.add_skillunlock(skillunlock);
      entries.push_back(b.Finish());
    }
    herodatas = fbb.CreateVector(entries);
  }

  auto heroslot = fbb.CreateVector(Ints(stage.HeroSlot));

  std::vector<Offset<fb::ClearStageData>> clears;
  // The key is dropped here as well: stageNum and stageSub on the record say which stage it is.
  for (const auto& [key, record] : stage.stageState) {
    if (!record) continue;
    fb::ClearStageDataBuilder b(fbb);
    b.add_stagenum(record->stageNum);
    b.add_stagesub(record->stageSub);
    b.add_clear(record->clear.Value());
    b.add_trycount(record->tryCount);
    clears.push_back(b.Finish());
  }
  auto clearstage = fbb.CreateVector(clears);
  auto newheronotilist = fbb.CreateVector(stage.NewHeroNotiList);

  const FarmData& farm = *stage.FarmState;
  // The two gem times are converted to ticks, whereas treasureEndTime is passed on as the record
  // holds it, so a reader must restore each in its own form.
  auto farmdatas = fb::CreateFarmData(fbb, farm.NextOrder, farm.Level, farm.treasureEndTime,
                                      farm.treasureObjIdx, farm.TreasureOpenProperty.Value(),
                                      farm.TreasureHuntProperty.Value(), farm.TreasureDoneProperty.Value(),
                                      farm.nextNormalGemTime.Ticks(), farm.nextAdsGemTime.Ticks());

  Offset<flatbuffers::Vector<Offset<fb::BarracksData>>> barracksdatas;
  if (!stage.BarracksState.empty()) {
    std::vector<Offset<fb::BarracksData>> entries;
    for (const auto& [index, barracks] : stage.BarracksState) {
      if (!barracks) continue;
      fb::BarracksDataBuilder b(fbb);
      b.add_index(barracks->BarracksIndex);
      b.add_isopend(barracks->IsOpend);
      entries.push_back(b.Finish());
    }
    barracksdatas = fbb.CreateVector(entries);
  }

  const EraData& era = *stage.EraState;
  std::vector<Offset<fb::LevelRewardData>> levels;
  // A level with null flags is kept and gets an empty vector. The conditional copies the flags
  // into a temporary vector<bool>, which CreateVector writes as one byte per flag.
  for (const auto& [level, flags] : era.LevelRewardInfo) {
    levels.push_back(
        fb::CreateLevelRewardData(fbb, level, fbb.CreateVector(flags ? *flags : std::vector<bool>{})));
  }
  auto eradatas = fb::CreateEraData(fbb, era.CurrentEraProperty.Value(), era.PassLevelProperty.Value(),
                                    era.QuestClearCountProperty.Value(), era.EraItemProperty.Value(),
                                    fbb.CreateVector(levels));

  // This list is stored as one semicolon-separated string, not as an int vector, so a reader has
  // to split it.
  auto chapterclearreward = fbb.CreateString(JoinInts(stage.ChapterClearRewardCompList));

  const SubjugationData& subj = *main.Subjugation();
  auto subjHeroslot = fbb.CreateVector(Ints(subj.HeroSlot));
  auto subjHerohp = fbb.CreateVector(subj.HeroHp);
  std::vector<Offset<fb::SubjugationClear>> subjClears;
  for (const auto& c : subj.ClearStage)
    subjClears.push_back(fb::CreateSubjugationClear(fbb, c.chapterIdx, c.stageIdx));
  auto subjClearstage = fbb.CreateVector(subjClears);
  auto subjBuff = fbb.CreateVector(subj.BuffIdxs);
  auto subjCleared = fbb.CreateVector(subj.ClearedStageList);
  auto subjUnits = fbb.CreateVector(Ints(subj.UnitList));
  // The argument order is that of the generated function and differs from the order the vectors
  // were built in: units come before the buffs.
  auto subjugation = fb::CreateSubjugation(fbb, subjHeroslot, subjHerohp, subjClearstage, subjUnits,
                                           subj.IsStart.Value(), subjBuff, subjCleared);

  auto optiondata = fb::CreateOptionData(fbb, fbb.CreateString(LanguageName(userData.Language)), userData.Bgm,
                                         userData.Effect, userData.SlowGraphic);

  std::vector<Offset<fb::AchievementData>> achievements;
  for (const auto& [idx, progress] : mode.AchievementProgress()) {
    achievements.push_back(fb::CreateAchievementData(fbb, idx, fbb.CreateString(progress.ToString())));
  }
  auto achievementprogress = fbb.CreateVector(achievements);
  Offset<flatbuffers::Vector<int32_t>> achievementclearlist;
  if (!mode.ClearAchievement().empty())
    achievementclearlist = fbb.CreateVector(Ints(mode.ClearAchievement()));
  std::vector<Offset<fb::AchievementData>> dailies;
  for (const auto& [idx, progress] : mode.DailyProgress()) {
    dailies.push_back(fb::CreateAchievementData(fbb, idx, fbb.CreateString(progress.ToString())));
  }
  auto dailyprogress = fbb.CreateVector(dailies);
  Offset<flatbuffers::Vector<int32_t>> dailyclearlist;
  if (!mode.ClearDaily().empty()) dailyclearlist = fbb.CreateVector(Ints(mode.ClearDaily()));

  Offset<flatbuffers::Vector<Offset<fb::HistoryData>>> completehistory;
  if (!userData.CompleteHistory.empty()) {
    std::vector<Offset<fb::HistoryData>> entries;
    for (const auto& h : userData.CompleteHistory) {
      entries.push_back(fb::CreateHistoryData(fbb, h.HistoryIdx, h.ReceviedReward));
    }
    completehistory = fbb.CreateVector(entries);
  }
  Offset<flatbuffers::Vector<int32_t>> notifiedpackage;
  if (!mode.NotifiedPackage().empty()) notifiedpackage = fbb.CreateVector(Ints(mode.NotifiedPackage()));

  // From here until root.Finish() the root table is open, so just finished offsets and plain
  // scalars may be added. A new string or vector field has to be created above this line.
  fb::UserDataBuilder root(fbb);
  root.add_money(money);
  root.add_adcreatetime(shop.AdCreateTime.Ticks());
  root.add_adcount(shop.AdCount);
  root.add_buyinappids(buyinappids);
  // When the offset is null the field is missing and the generated accessor returns a null
  // pointer, not an empty vector, so readers of these guarded fields have to handle null.
  if (!itemdatas.IsNull()) root.add_itemdatas(itemdatas);
  if (!packagedatas.IsNull()) root.add_packagedatas(packagedatas);
  if (!herodatas.IsNull()) root.add_herodatas(herodatas);
  root.add_farmdatas(farmdatas);
  if (!unitlist.IsNull()) root.add_unitlist(unitlist);
  if (!barracksdatas.IsNull()) root.add_barracksdatas(barracksdatas);
  root.add_eradatas(eradatas);
  root.add_clearstage(clearstage);
  root.add_newheronotilist(newheronotilist);
  root.add_achievementprogress(achievementprogress);
  if (!achievementclearlist.IsNull()) root.add_achievementclearlist(achievementclearlist);
  root.add_dailyprogress(dailyprogress);
  if (!dailyclearlist.IsNull()) root.add_dailyclearlist(dailyclearlist);
  root.add_dailyresettime(mode.dailyResetTime().Ticks());
  if (!completehistory.IsNull()) root.add_completehistory(completehistory);
  if (!notifiedpackage.IsNull()) root.add_notifiedpackage(notifiedpackage);
  root.add_optiondata(optiondata);
  root.add_cash(userData.Cash.Value());
  root.add_material(mode.Material().Value());
  root.add_tutorial(tutorial);
  root.add_lastlogintime(mode.LastLoginTime().Ticks());
  if (!recordcount.IsNull()) root.add_recordcount(recordcount);
  root.add_questdata(questdata);
  root.add_flyadsdata(flyadsdata);
  root.add_boostdata(boostdata);
  root.add_heroslot(heroslot);
  root.add_upgrade(upgrade);
  root.add_activeheroslot(stage.activeHeroSlot.Value());
  root.add_lastwatchchapter(stage.lastWatchChapter);
  root.add_normalfreegachatime(stage.normalFreeGachaTime);
  root.add_specialfreegachatime(stage.specialFreeGachaTime);
  root.add_rabbitcooltime(stage.rabbitCoolTime);
  root.add_subjugation(subjugation);
  root.add_piggybanksave(userData.PiggyBankSave.Value());
  root.add_chapterclearreward(chapterclearreward);
  root.add_dungeondata(dungeondata);
  root.add_rune(rune);
  if (!dailyproductlist.IsNull()) root.add_dailyproductlist(dailyproductlist);
  if (!activepackageidlist.IsNull()) root.add_activepackageidlist(activepackageidlist);
  root.add_attdata(attdata);
  fb::FinishUserDataBuffer(fbb, root.Finish());
  // Copies the finished bytes out, because the next Build on this thread clears and reuses the
  // builder's memory. The two pointers select the vector's range constructor, so the result holds
  // exactly GetSize() bytes.
  return {fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize()};
}
