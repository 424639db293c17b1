/*
 * Copies the root table of a save into the live player records and turns number texts, word lists
 * and tick counts into the types the records use. It stops at the first missing or malformed
 * required part and returns false with the reason; what was stored before that point stays. Order
 * matters: an Init call follows the fields it belongs to, and barracks the save does not mention
 * are added as closed after the saved ones. Some lists are cleared first and others are added to,
 * so the state passed in counts.
 */
#include "data/player/UserDataReader.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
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
#include "data/player/RecordPool.h"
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
using Kestovar::RecordPool;
using Kestovar::StageKey;
using Kestovar::UserDataReader;

namespace fb = Kestovar::Data;

namespace {

// Lets a bad field be reported in a single return statement: it stores the reason if the caller
// asked for one and yields false. It keeps the caller's raw pointer, so it must not outlive the
// call.
struct Failure {
  std::string* out;
  bool operator()(const std::string& why) const {
    if (out) *out = why;
    return false;
  }
};

// Absent text gives false just as a malformed number does, so this is for fields a save must have.
// Use `value` only after true.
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

// The code must match one entry exactly, case included: "en" is accepted, "EN" is not. Without a
// match `language` keeps its old value.
bool ParseLanguage(const flatbuffers::String* text, Kestovar::ConfigEnums::Language& language) {
  if (!text) return false;
  using L = Kestovar::ConfigEnums::Language;
  const std::string_view name = text->string_view();
  // The first entry spells out std::pair to fix the list's type, which lets the others be plain
  // braces.
  for (auto [n, l] : {std::pair{"en", L::en}, {"ko", L::ko}, {"ja", L::ja}, {"tw", L::tw}, {"ch", L::ch}}) {
    if (name == n) {
      language = l;
      return true;
    }
  }
  return false;
}

// The number of entries of a list that may be absent.
template <class V>
int Size(const V* v) {
  return v ? static_cast<int>(v->size()) : 0;
}

// A list of the save into a vector, replacing what it held (one allocation at most, none when the
// vector already has the room).
template <class T, class U>
void Assign(std::vector<T>& out, const flatbuffers::Vector<U>* v) {
  // Clearing comes before the null test, so an absent list leaves an empty vector and not the old
  // contents.
  out.clear();
  if (v) out.assign(v->begin(), v->end());
}

void AssignBools(std::vector<bool>& out, const flatbuffers::Vector<uint8_t>* v) {
  out.clear();
  if (!v) return;
  out.reserve(v->size());
  // The save keeps these flags as bytes, and any non-zero byte counts as true.
  for (uint8_t b : *v) out.push_back(b != 0);
}

// The position in the list gives the level, counted from 1: the list 5, 7 becomes level 1 with
// tier 5 and level 2 with tier 7. An absent list gives an empty map.
HeroData::TierList ToTiers(const flatbuffers::Vector<int32_t>* v) {
  HeroData::TierList tiers;
  if (v) {
    tiers.reserve(v->size());
    int level = 1;
    for (int32_t tier : *v) tiers.emplace(level++, tier);
  }
  return tiers;
}

// The pieces of a ";"-joined word list, each handed to `piece` as a view into the buffer; the empty
// text is the empty list (an empty piece elsewhere is kept). The number of pieces.
template <class F>
int ForEachWord(const flatbuffers::String* text, F&& piece) {
  if (!text || text->size() == 0) return 0;
  const std::string_view all = text->string_view();
  int count = 0;
  std::size_t start = 0;
  for (;;) {
    // In "a;;b" the separators are found at 1 and 2 and then no more, so the pieces are "a", ""
    // and "b" and the result is 3.
    const std::size_t end = all.find(';', start);
    piece(all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    ++count;
    if (end == std::string_view::npos) return count;
    // After a final ';' the start equals the size, which substr accepts: "a;" yields "a" and then
    // an empty piece.
    start = end + 1;
  }
}

// Counts with the same splitter that later hands out the pieces, so the room reserved from it fits
// exactly.
int WordCount(const flatbuffers::String* text) {
  return ForEachWord(text, [](std::string_view) {});
}

// A ";"-joined word list appended to `out` as strings.
void AppendWords(std::vector<std::string>& out, const flatbuffers::String* text) {
  out.reserve(out.size() + static_cast<std::size_t>(WordCount(text)));
  ForEachWord(text, [&](std::string_view word) { out.emplace_back(word); });
}

// The list must not be null; the callers test that first. Repeated ids collapse into one.
template <class Set>
Set ToSet(const flatbuffers::Vector<int32_t>* list) {
  Set set;
  set.reserve(list->size());
  for (int v : *list) set.insert(v);
  return set;
}

engine::DateTime Moment(int64_t ticks) {
  return engine::DateTime(ticks);
}

}  // namespace

bool UserDataReader::Read(UserDataSystem& userData, const fb::UserData& data, std::string* error) {
  const Failure fail{error};
  // The mode and its state marker change together, before any record is filled, so the records
  // read below belong to the current mode.
  if (userData.DataState != DataState::Main) {
    userData.CurMode = userData.mainData;
    userData.DataState = DataState::Main;
  }
  // These references rely on the main data and its shared records being there, and on no setter
  // replacing them during the read.
  UserDataMain& main = *userData.mainData;
  StageData& stage = *main.StageData();
  ShopData& shop = *main.ShopData();

  // The code that fills these four adds to what it finds, so without the clearing a second read
  // would pile up on the first.
  userData.CompleteHistory.clear();
  userData.RecordCount.clear();
  userData.Tutorial.clear();
  userData.BuyInappIds.clear();

  if (auto* counts = data.recordcount()) {
    userData.RecordCount.reserve(counts->size());
    for (const auto* entry : *counts) {
      // An entry without a key is filed under the empty string, so two such entries count as a
      // repeat.
      const std::string_view key = entry->idx() ? entry->idx()->string_view() : std::string_view();
      // try_emplace inserts and reports in one step: a repeated key keeps the first count and ends
      // the read.
      if (!userData.RecordCount.try_emplace(std::string(key), entry->count()).second)
        return fail("recordcount repeats the key \"" + std::string(key) + "\"");
    }
  }

  // One scratch number serves the whole read. Each use parses into it first and passes the value
  // on before the next parse.
  engine::BigInteger number;
  if (!ParseBig(data.money(), number)) return fail("money is missing or not a number");
  main.Money().Value(number);
  main.LastLoginTime(Moment(data.lastlogintime()));
  userData.Cash.Value(data.cash());
  // Unlike money, rune may be absent or empty and is then 0; other text that does not parse still
  // fails.
  if (!ParseBigOrZero(data.rune(), number)) return fail("rune is not a number");
  userData.Rune.Value(number);
  userData.PiggyBankSave.Value(data.piggybanksave());
  main.Material().Value(data.material());

  const auto* option = data.optiondata();
  if (!option) return fail("optiondata is missing");
  // A language outside the known list fails the whole read; no default is put in its place.
  if (!ParseLanguage(option->language(), userData.Language)) return fail("optiondata has no known language");
  userData.Bgm = option->bgm();
  userData.Effect = option->effect();
  userData.SlowGraphic = option->slowgraphic();

  shop.AdCount = data.adcount();
  shop.AdCreateTime = Moment(data.adcreatetime());

  if (auto* items = data.itemdatas()) {
    // The items join whatever the list already holds, hence room for both the present and the new
    // ones.
    main.ItemData().Reserve(main.ItemData().Count() + Size(items));
    RecordPool<ItemData> pool(items->size());
    for (const auto* entry : *items) {
      auto item = pool.Make(entry->index(), entry->count());
      // Create runs before the item joins the list, so anything that looks at the list or reacts
      // to the addition finds that step done.
      item->Create();
      main.ItemData().Add(item);
    }
  }

  if (auto* packages = data.packagedatas()) {
    shop.packageDatas.reserve(shop.packageDatas.size() + packages->size());
    RecordPool<PackageData> pool(packages->size());
    for (const auto* entry : *packages) {
      bool known = false;
      // The first package with an index wins and later ones are skipped without an error. For the
      // indexes 3, 5, 3 and an empty list, two records result, with the data of the first 3.
      for (const auto& p : shop.packageDatas) known = known || (p && p->PackageIdx == entry->index());
      if (known) continue;
      shop.packageDatas.push_back(
          pool.Make(entry->index(), entry->rewardgroup(), entry->starttime(), entry->buycount()));
    }
  }

  // Cleared outside the test, so a save without products leaves an empty list and not the running
  // game's products.
  shop.dailyDataList.clear();
  if (auto* products = data.dailyproductlist()) {
    shop.dailyDataList.reserve(products->size());
    RecordPool<DailyProductData> pool(products->size());
    for (const auto* entry : *products) {
      if (!ParseBigOrZero(entry->count(), number)) return fail("a daily product's count is not a number");
      shop.dailyDataList.push_back(pool.Make(entry->pid(), entry->buydone(), number, entry->price(),
                                             entry->nextadstime(), entry->adscount(), entry->discount()));
    }
  }

  shop.ActivePackageIDList.clear();
  if (auto* queues = data.activepackageidlist()) {
    shop.ActivePackageIDList.reserve(queues->size());
    for (const auto* entry : *queues) {
      // The queue is added before its ids are looked at: one without ids keeps its place, and the
      // queues after it keep their index from the save.
      auto& queue = shop.ActivePackageIDList.emplace_back();
      if (auto* ids = entry->id()) queue.assign(ids->begin(), ids->end());
    }
  }

  // Attendance is optional: without this table the live counts and lists stay as they are.
  if (const auto* att = data.attdata()) {
    AttendanceData& attendance = *main.AttendanceData();
    attendance.attCount = att->attcount();
    attendance.rotationCount = att->rotationcount();
    Assign(attendance.attRewardDayList, att->attrewarddaylist());
    Assign(attendance.attRewardWeekList, att->attrewardweeklist());
  }

  const auto* upgrade = data.upgrade();
  // A table the read cannot do without: its absence ends the read, whereas an absent attdata is
  // merely passed over.
  if (!upgrade) return fail("upgrade is missing");
  UpgradeData& upgrades = *stage.UpgradeData;
  upgrades.MeleeLevel = upgrade->melee();
  upgrades.RangedLevel = upgrade->ranged();
  upgrades.TankerLevel = upgrade->tanker();
  if (auto* research = upgrade->research()) {
    upgrades.researchDict.Reserve(upgrades.researchDict.Count() + Size(research));
    for (const auto* entry : *research) {
      // The dictionary is not cleared here, so this catches units it held before the read as well
      // as repeats within the save.
      if (upgrades.researchDict.ContainsKey(entry->key())) {
        return fail("research repeats the unit " + std::to_string(entry->key()));
      }
      upgrades.researchDict.Add(entry->key(), entry->on());
    }
  }
  // Comes after the levels and the research are in place; called earlier, it would work on the
  // values from before the read.
  upgrades.Init();

  stage.activeHeroSlot.Value(data.activeheroslot());
  // These times stay the raw numbers of the save and do not go through Moment as the boost and
  // login times do.
  stage.normalFreeGachaTime = data.normalfreegachatime();
  stage.specialFreeGachaTime = data.specialfreegachatime();
  stage.rabbitCoolTime = data.rabbitcooltime();
  stage.lastWatchChapter = data.lastwatchchapter();

  const auto* flyads = data.flyadsdata();
  if (!flyads) return fail("flyadsdata is missing");
  main.FlyAdsData()->CurIdx = flyads->curidx();
  // Init follows the index so that it sees the one from the save.
  main.FlyAdsData()->Init();

  const auto* boost = data.boostdata();
  if (!boost) return fail("boostdata is missing");
  main.BoostData()->moneyBoostEndTime = Moment(boost->moneyend());
  main.BoostData()->speedBoostEndTime = Moment(boost->speedend());

  const auto* questdata = data.questdata();
  if (!questdata) return fail("questdata is missing");
  QuestData& quest = *main.QuestData();
  quest.CurQuestOrder = questdata->curquestorder();
  // Cleared first, so the repeat test below only compares entries of this save.
  quest.QuestValues.clear();
  if (auto* values = questdata->questvalue()) {
    quest.QuestValues.reserve(values->size());
    RecordPool<QuestData::Progress> pool(values->size());
    for (const auto* entry : *values) {
      if (!ParseBig(entry->value(), number)) return fail("a quest value is not a number");
      // emplace would silently keep the first entry and drop the second, so a repeat is tested for
      // and reported.
      if (quest.QuestValues.count(entry->key()))
        return fail("questvalue repeats " + std::to_string(entry->key()));
      quest.QuestValues.emplace(entry->key(), pool.Make(number));
    }
  }
  quest.DailyQuestValue.clear();
  if (auto* values = questdata->dailyvalue()) {
    quest.DailyQuestValue.reserve(values->size());
    RecordPool<DailyQuestValueData> pool(values->size());
    for (const auto* entry : *values) {
      if (!ParseBig(entry->value(), number)) return fail("a daily quest value is not a number");
      if (quest.DailyQuestValue.count(entry->key()))
        return fail("dailyvalue repeats " + std::to_string(entry->key()));
      // The record is filled before it enters the map, so the map holds no half-read entry.
      auto daily = pool.Make();
      daily->prop.Value(number);
      daily->receive = entry->receive();
      quest.DailyQuestValue.emplace(entry->key(), std::move(daily));
    }
  }
  if (!ParseBig(questdata->noneacc(), number)) return fail("noneacc is missing or not a number");
  quest.NoneAccQuestValue.Value(number);
  // Runs once the order, both maps and the NoneAcc value are read, so Init starts from the
  // complete quest state.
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
    // Without a dungeon table the record is reset, so the points and wave of the running game are
    // not carried into the loaded save.
    dungeon.Reset();
  }

  AppendWords(userData.BuyInappIds, data.buyinappids());

  std::string_view badChapter;
  // ForEachWord cannot be stopped from inside, so this flag makes the pieces after the first bad
  // one be ignored. For "1;x;2;y", chapter 1 is stored and "x" is reported, while 2 and "y" are
  // not looked at.
  bool chaptersRead = true;
  ForEachWord(data.chapterclearreward(), [&](std::string_view piece) {
    int32_t chapter = 0;
    if (!chaptersRead) return;
    if (!engine::Parse::TryInt(piece, chapter)) {
      chaptersRead = false;
      // The view points into the save buffer, not into a temporary, so it still holds when the
      // message is built after the loop.
      badChapter = piece;
      return;
    }
    stage.ChapterClearReward(chapter);
  });
  if (!chaptersRead) return fail("chapterclearreward holds \"" + std::string(badChapter) + "\"");

  AppendWords(userData.Tutorial, data.tutorial());
  // Tutorial 4 can only be reached through 3; older saves may have missed writing it.
  auto has = [&](const char* key) {
    for (const auto& t : userData.Tutorial) {
      if (t == key) return true;
    }
    return false;
  };
  // The missing entry goes to the end: 1, 2, 4 becomes 1, 2, 4, 3. The list is therefore not in
  // numeric order, and code should search it by value.
  if (has("4") && !has("3")) userData.Tutorial.emplace_back("3");

  if (const auto* s = data.subjugation()) {
    SubjugationData& subj = *main.Subjugation();
    // BeginRead comes before the first list is touched and Create after the last field is set.
    // Keep new fields between the two.
    subj.BeginRead();
    if (auto* units = s->unitlist()) {
      subj.UnitList.Reserve(subj.UnitList.Count() + Size(units));
      for (int unit : *units) subj.UnitList.Add(unit);
    }
    if (auto* clears = s->clearstage()) {
      subj.ClearStage.reserve(subj.ClearStage.size() + clears->size());
      for (const auto* c : *clears) subj.ClearStage.push_back({c->chapter(), c->stagenum()});
    }
    if (auto* hp = s->herohp()) {
      subj.HeroHp.reserve(hp->size());
      for (flatbuffers::uoffset_t i = 0; i < hp->size(); ++i) {
        // Positions that exist already are overwritten and the rest appended: with two values
        // present and three in the save, two are replaced and one is added. If more are present
        // than the save has, the surplus stays.
        if (i < subj.HeroHp.size()) {
          subj.HeroHp[i] = hp->Get(i);
        } else {
          subj.HeroHp.push_back(hp->Get(i));
        }
      }
    }
    if (auto* slots = s->heroslot()) {
      subj.HeroSlot.Reserve(Size(slots));
      for (int i = 0; i < Size(slots); ++i) {
        const int hero = slots->Get(static_cast<flatbuffers::uoffset_t>(i));
        // The same overwrite-or-append as for the health values, but through the collection's own
        // Set and Add.
        if (i < subj.HeroSlot.Count()) {
          subj.HeroSlot.Set(i, hero);
        } else {
          subj.HeroSlot.Add(hero);
        }
      }
    }
    if (auto* buffs = s->buffidx()) subj.BuffIdxs.insert(subj.BuffIdxs.end(), buffs->begin(), buffs->end());
    if (auto* cleared = s->clearedstagelist())
      subj.ClearedStageList.insert(subj.ClearedStageList.end(), cleared->begin(), cleared->end());
    subj.IsStart.Value(s->start());
    subj.Create();
  }

  if (auto* units = data.unitlist()) {
    stage.UnitList.Reserve(stage.UnitList.Count() + Size(units));
    RecordPool<UnitData> pool(units->size());
    int position = 0;
    for (const auto* entry : *units) {
      // Positions are renumbered by list order: the stored one may be stale.
      stage.UnitList.Add(pool.Make(entry->idx(), entry->spawnbarracksidx(), position++));
    }
  }

  if (auto* heroes = data.herodatas()) {
    stage.HeroState.reserve(stage.HeroState.size() + heroes->size());
    // Read into the same two lists for every hero; the record copies what it keeps.
    std::vector<int> skills;
    // Both lists are replaced for each hero, so a hero without skills does not inherit those of
    // the one before.
    std::vector<bool> unlocks;
    RecordPool<HeroData> pool(heroes->size());
    for (const auto* entry : *heroes) {
      // Tested before the record is built, because the assignment by index further down would
      // overwrite an earlier hero without notice.
      if (stage.HeroState.count(entry->heroindex())) {
        return fail("herodatas repeats the hero " + std::to_string(entry->heroindex()));
      }
      Assign(skills, entry->skilllevel());
      AssignBools(unlocks, entry->skillunlock());
      auto hero = pool.Make(entry->heroindex(), entry->level(), entry->cardcount(), entry->recoverytime(),
                            entry->upcount(), entry->islock(), ToTiers(entry->upatktierlist()),
                            ToTiers(entry->uphptierlist()), ToTiers(entry->uphprtierlist()), skills, unlocks);
      stage.HeroState[entry->heroindex()] = std::move(hero);
    }
  }

  const auto* farm = data.farmdatas();
  if (!farm) return fail("farmdatas is missing");
  // This puts a new record in place of the old one, so a pointer to the former FarmState taken
  // before the read still shows the old farm.
  stage.FarmState = std::make_shared<FarmData>(
      farm->order(), farm->level(), farm->treasureendtime(), farm->treasureobjidx(), farm->huntopen(),
      farm->hunton(), farm->huntdone(), farm->nextnormalgemtime(), farm->nextadsgemtime());

  const auto* slots = data.heroslot();
  // The live slot count decides, not the save's: with five slots and three saved values, the last
  // two become -1, and saved values beyond the fifth are ignored.
  for (int i = 0; i < stage.HeroSlot.Count(); ++i) {
    stage.HeroSlot.Set(i, i < Size(slots) ? slots->Get(static_cast<flatbuffers::uoffset_t>(i)) : -1);
  }

  if (auto* clears = data.clearstage()) {
    stage.stageState.Reserve(stage.stageState.Count() + Size(clears));
    RecordPool<StageClearData> pool(clears->size());
    for (const auto* entry : *clears) {
      // Both numbers make up the key, so (1, 2) and (1, 3) are separate stages and only an exact
      // repeat of the pair fails.
      const StageKey key{entry->stagenum(), entry->stagesub()};
      if (stage.stageState.ContainsKey(key)) {
        return fail("clearstage repeats (" + std::to_string(key.first) + ", " + std::to_string(key.second) +
                    ")");
      }
      stage.stageState.Add(key, pool.Make(key.first, key.second, entry->clear(), entry->trycount()));
    }
  }

  if (auto* noti = data.newheronotilist())
    stage.NewHeroNotiList.insert(stage.NewHeroNotiList.end(), noti->begin(), noti->end());

  // The design table decides which barracks exist; the save only says which are open.
  std::vector<int> remaining;
  // Without the table the list of known barracks stays empty, and then no barracks of the save is
  // taken over either.
  if (auto table = PlayerContext::Table<Kestovar::BarracksBasic>()) {
    remaining.reserve(table->DataList().size());
    stage.BarracksState.reserve(stage.BarracksState.size() + table->DataList().size());
    for (const auto& row : table->DataList()) {
      if (row) remaining.push_back(row->idx());
    }
  }
  // One record per barracks of the table, read or closed.
  RecordPool<BarracksData> barracksPool(remaining.size());
  if (auto* barracks = data.barracksdatas()) {
    for (const auto* entry : *barracks) {
      auto it = std::find(remaining.begin(), remaining.end(), entry->index());
      // Skips an index the table does not have, and also a second entry for one already read,
      // since its index has been erased from the list. The first entry wins.
      if (it == remaining.end()) continue;
      remaining.erase(it);
      stage.BarracksState[entry->index()] = barracksPool.Make(entry->index(), entry->isopend());
    }
  }

  const auto* era = data.eradatas();
  if (!era) return fail("eradatas is missing");
  std::vector<int> levels;
  std::vector<std::vector<bool>> received;
  if (auto* info = era->levelrewardinfo()) {
    levels.reserve(info->size());
    received.reserve(info->size());
    for (const auto* entry : *info) {
      // The two lists grow in step: levels[i] and received[i] come from the same entry, and both
      // must get an element each time round.
      levels.push_back(entry->level());
      // emplace_back returns the new inner list, which is filled in place; an entry without flags
      // gets an empty one.
      AssignBools(received.emplace_back(), entry->receive());
    }
  }
  stage.EraState = std::make_shared<EraData>(era->currentera(), era->eralevel(), era->questclearcount(),
                                             era->eraiteminven(), levels, std::move(received));

  // What is left are the table's barracks the save did not mention. With 1, 2 and 3 in the table
  // and only 2 in the save, 1 and 3 are added as closed.
  for (int idx : remaining) stage.BarracksState[idx] = barracksPool.Make(idx, false);

  // Comes after the heroes, slots, farm, barracks and era have been stored, so that Init works on
  // the loaded stage and not on a mixture of old and new.
  stage.Init();

  main.dailyResetTime(Moment(data.dailyresettime()));

  // The live records take the file's achievements in place of what the running game counted.
  main.AchievementProgress().Clear();
  main.DailyProgress().Clear();
  main.ClearAchievement().clear();
  main.ClearDaily().clear();
  if (auto* progress = data.achievementprogress()) {
    main.AchievementProgress().Reserve(main.AchievementProgress().Count() + Size(progress));
    for (const auto* entry : *progress) {
      if (!ParseBig(entry->progress(), number)) return fail("an achievement's progress is not a number");
      if (!main.AchievementProgress().ContainsKey(entry->idx())) {
        // The move leaves `number` with an unspecified value, which is fine because the next
        // ParseBig runs before it is read again.
        main.AchievementProgress().Add(entry->idx(), std::move(number));
        continue;
      }
      return fail("achievementprogress repeats " + std::to_string(entry->idx()));
    }
  }
  // The set was cleared above, so an absent or empty list needs no assignment to end up as an
  // empty set.
  if (auto* list = data.achievementclearlist(); list && list->size() > 0)
    main.ClearAchievement(ToSet<IUserDataMode::IntSet>(list));
  if (auto* progress = data.dailyprogress()) {
    main.DailyProgress().Reserve(main.DailyProgress().Count() + Size(progress));
    for (const auto* entry : *progress) {
      if (!ParseBig(entry->progress(), number)) return fail("a daily mission's progress is not a number");
      // Tested before the Add, so a repeated mission ends the read and the first value is not
      // replaced.
      if (main.DailyProgress().ContainsKey(entry->idx())) {
        return fail("dailyprogress repeats " + std::to_string(entry->idx()));
      }
      main.DailyProgress().Add(entry->idx(), std::move(number));
    }
  }
  if (auto* list = data.dailyclearlist(); list && list->size() > 0)
    main.ClearDaily(ToSet<IUserDataMode::IntSet>(list));
  if (auto* history = data.completehistory()) {
    userData.CompleteHistory.reserve(history->size());
    // Entries keep the order of the save, and repeats are kept too, as this is a list and not a
    // set.
    for (const auto* entry : *history) userData.CompleteHistory.emplace_back(entry->idx(), entry->recevied());
  }
  // A list with ids replaces the whole set; an absent or empty one leaves the set as it stands.
  if (auto* list = data.notifiedpackage(); list && list->size() > 0)
    main.NotifiedPackage(ToSet<IUserDataMode::IntSet>(list));
  // Reached only when the required tables were found and no check failed. After false the records
  // may be partly filled, so the caller must not take them for a whole save.
  return true;
}
