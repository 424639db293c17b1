/*
 * Turns plain member values into the bytes of a FlatBuffers user data buffer. A test changes the
 * members it cares about and calls Build, which creates strings, vectors and child tables first
 * and the root table last, because a FlatBufferBuilder cannot nest them. A field is left out by
 * its name in omit, by an empty optional or, for units, by an empty list.
 */
#pragma once
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/player/UserData_generated.h"

// Builds a save buffer field by field, for files the writer would never make: missing tables,
// empty number texts, repeated keys, short or long slot lists.
struct CustomSave {
  // Only names that Build passes to has() have an effect; heroslot, barracksdatas and tutorial are
  // added whatever this set holds.
  std::set<std::string> omit;  // names of root fields to leave out
  std::optional<std::string> money = "100";
  std::optional<std::string> rune;
  std::string tutorial;
  int cash = 0;
  std::vector<int> heroslot{-1, -1, -1, -1, -1};
  std::vector<std::pair<int, bool>> barracks{{1, true}, {2, false}, {3, false}};
  std::vector<std::pair<int, int>> units;  // (idx, stored arridx)
  // The text "<absent>" writes the product without its count string, while nullopt leaves out the
  // whole list.
  std::optional<std::string> dailyCount;   // one daily product when set
  std::string language = "ko";

  std::vector<uint8_t> Build() const {
    namespace fb = Kestovar::Data;
    flatbuffers::FlatBufferBuilder b;
    auto has = [this](const char* name) { return omit.count(name) == 0; };
    auto money_ = money ? b.CreateString(*money) : flatbuffers::Offset<flatbuffers::String>();
    auto rune_ = rune ? b.CreateString(*rune) : flatbuffers::Offset<flatbuffers::String>();
    auto tutorial_ = b.CreateString(tutorial);
    auto option = fb::CreateOptionData(b, b.CreateString(language), true, true, false);
    auto quest = fb::CreateQuestData(b, 1, 0, b.CreateString("0"));
    auto upgrade = fb::CreateUpgradeData(b);
    auto flyads = fb::CreateFlyAdsData(b);
    auto boost = fb::CreateBoostData(b);
    auto farm = fb::CreateFarmData(b);
    auto era = fb::CreateEraData(b);
    auto att = fb::CreateAttendanceData(b, 3);
    auto dungeon = fb::CreateDungeonData(b, 50, 0, 0, 0, 4);
    auto subj = fb::CreateSubjugation(b);
    auto slots = b.CreateVector(heroslot);
    std::vector<flatbuffers::Offset<fb::BarracksData>> bs;
    for (auto [idx, open] : barracks) bs.push_back(fb::CreateBarracksData(b, idx, open));
    auto barracks_ = b.CreateVector(bs);
    std::vector<flatbuffers::Offset<fb::UnitData>> us;
    for (auto [idx, arr] : units) us.push_back(fb::CreateUnitData(b, idx, 1, arr));
    auto units_ = b.CreateVector(us);
    flatbuffers::Offset<flatbuffers::Vector<flatbuffers::Offset<fb::DailyProductData>>> daily;
    if (dailyCount) {
      auto count = *dailyCount == "<absent>" ? flatbuffers::Offset<flatbuffers::String>()
                                             : b.CreateString(*dailyCount);
      daily = b.CreateVector(std::vector{fb::CreateDailyProductData(b, 7, false, count, 30)});
    }
    // From here to Finish no other string, vector or table may be started in b, so only finished
    // offsets are added.
    fb::UserDataBuilder r(b);
    if (has("money") && money) r.add_money(money_);
    if (rune) r.add_rune(rune_);
    r.add_cash(cash);
    r.add_tutorial(tutorial_);
    if (has("optiondata")) r.add_optiondata(option);
    if (has("questdata")) r.add_questdata(quest);
    if (has("upgrade")) r.add_upgrade(upgrade);
    if (has("flyadsdata")) r.add_flyadsdata(flyads);
    if (has("boostdata")) r.add_boostdata(boost);
    if (has("farmdatas")) r.add_farmdatas(farm);
    if (has("eradatas")) r.add_eradatas(era);
    if (has("attdata")) r.add_attdata(att);
    if (has("dungeondata")) r.add_dungeondata(dungeon);
    if (has("subjugation")) r.add_subjugation(subj);
    r.add_heroslot(slots);
    r.add_barracksdatas(barracks_);
    // With no units the field is missing from the buffer, which differs from a stored list of
    // length zero.
    if (!units.empty()) r.add_unitlist(units_);
    if (dailyCount) r.add_dailyproductlist(daily);
    fb::FinishUserDataBuffer(b, r.Finish());
    // The bytes are copied out because the builder's memory goes away with b on return.
    return {b.GetBufferPointer(), b.GetBufferPointer() + b.GetSize()};
  }
};
