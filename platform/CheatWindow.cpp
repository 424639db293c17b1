/*
 * Builds and runs a developer window, compiled only when YUVANTRA_DEVELOPER_TOOLS is on. Build
 * creates it hidden, with one text field and a grid of buttons, and each button runs one command
 * on the window. Commands that need a number read it from that shared field, look up the player
 * data or the village at the moment of the click, and do nothing when a part they need is missing.
 * Where a command touches both data and scene, the data is changed first and the village or screen
 * is told afterwards. Update adds two keys that change the remaining dungeon time.
 */
#include "platform/CheatWindow.h"

#if YUVANTRA_DEVELOPER_TOOLS
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "data/player/DungeonData.h"
#include "data/player/EraData.h"
#include "data/player/FarmData.h"
#include "data/player/HistoryData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/PlayerContext.h"
#include "data/player/QuestData.h"
#include "data/player/StageData.h"
#include "data/player/UnitData.h"
#include "data/player/UpgradeData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksBasic.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HistoryCondition.h"
#include "data/tables/Item.h"
#include "data/tables/Quest.h"
#include "data/tables/QuestBasic.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/system/BigInteger.h"
#include "engine/system/Parse.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes_shop/FlyADSystem.h"
#include "screens/HUDBottom.h"
#include "screens/HUDLeft.h"
#include "screens/HudRight.h"
#include "screens/PageIngame.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UIBase.h"
#include "ui/UISystem.h"
#include "ui/popups/SharedPopups.h"
#include "village/CurrentVillage.h"
#include "village/InGameAllUnitBuyUI.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameBarracksFarm.h"
#include "village/InGameBeggar.h"
#include "village/InGameFire.h"
#include "village/InGameStage.h"
#include "village/InGameTycoon.h"

using Kestovar::PlayerContext;

namespace {

constexpr int RewardTypeItem = 3;
constexpr int ItemsPerGrant = 10;
constexpr int CardsPerHeroAll = 10;
constexpr double OfflineSeconds = 900;
// Written over each quest counter by AllclearQuest, as a value meant to be above what a quest asks
// for.
const engine::BigInteger QuestValueAllClear(1'000'000'000);

GameRoot* Root() {
  return GameRoot::Instance();
}
UserDataSystem* Data() {
  return PlayerContext::UserData();
}

// A 32-bit counter plus the amount, never above the largest 32-bit value (nor below 0).
int CappedSum(int current, const engine::BigInteger& amount) {
  // The sum is made as a BigInteger, so it cannot wrap before it is compared. 2,000,000,000 plus
  // 500,000,000 is above 2,147,483,647 and gives INT_MAX; 100 plus -300 gives 0.
  const engine::BigInteger sum = engine::BigInteger(current) + amount;
  if (sum > engine::BigInteger(INT_MAX)) return INT_MAX;
  if (sum < engine::BigInteger(0)) return 0;
  return sum.ToInt32Saturating();
}

// The barracks a walking unit of that index comes out of: for a hero the first barracks of the
// hero's property type, for a unit the first barracks whose property type is that of the unit's
// own barracks; 0 when there is none.
int BarracksFor(int unitIdx) {
  auto barracks = PlayerContext::Table<Kestovar::BarracksBasic>();
  if (!barracks) return 0;
  int propertyType = -1;
  // Heroes and units share one number space: an index above HERO_IDX_ADD is looked up among the
  // heroes, and one equal to it or lower among the barracks units.
  if (unitIdx > UnitData::HERO_IDX_ADD) {
    auto heroes = PlayerContext::Table<Kestovar::HeroBasic>();
    if (auto hero = heroes ? heroes->GetData(unitIdx) : nullptr) propertyType = hero->property_type();
  } else {
    auto units = PlayerContext::Table<Kestovar::BarracksUnit>();
    auto unit = units ? units->GetData(unitIdx) : nullptr;
    auto own = unit ? barracks->GetData(unit->barracks_idx()) : nullptr;
    if (own) propertyType = own->property_type();
  }
  // Still -1 when the unit, or for a plain unit its own barracks, is not in the tables. The caller
  // takes the 0 as "no barracks".
  if (propertyType < 0) return 0;
  // The first match in table order wins, so for a plain unit the result can be another barracks
  // than its own when several share the property type.
  for (const auto& row : barracks->DataList())
    if (row && row->property_type() == propertyType) return row->idx();
  return 0;
}

}  // namespace

// ---- Input

std::optional<int> CheatWindow::ReadInt() {
  int32_t value = 0;
  // A missing field reads as empty text and goes the same way as bad input: a warning and no
  // value. The text is left in the field, and the caller decides whether to clear it.
  const std::string text = inputField ? inputField->text : std::string();
  if (!engine::Parse::TryInt(text, value)) {
    KvLog::LogWarning("CheatWindow: \"" + text + "\" is not a whole number");
    return std::nullopt;
  }
  return value;
}

// For amounts that may not fit 32 bits. A caller with a 32-bit counter has to bring the result
// into range itself, as SetMaterial and SetCash do through CappedSum.
std::optional<engine::BigInteger> CheatWindow::ReadBig() {
  engine::BigInteger value;
  const std::string text = inputField ? inputField->text : std::string();
  if (!engine::BigInteger::TryParse(text, value)) {
    KvLog::LogWarning("CheatWindow: \"" + text + "\" is not a whole number");
    return std::nullopt;
  }
  return value;
}

void CheatWindow::ClearInput() {
  if (inputField) inputField->text.clear();
}

// ---- Currencies and items

void CheatWindow::SetMoney() {
  auto amount = ReadBig();
  IUserDataMode* mode = PlayerContext::Mode();
  if (!amount || !mode) return;
  // Cleared only once the amount and the player data are both there, so a refused entry stays in
  // the field to be corrected.
  ClearInput();
  // The amount is added to the balance, not set in its place. Money and rune are big numbers and
  // need no cap, unlike material and cash.
  mode->Money().Value(mode->Money().Value() + *amount);
}

void CheatWindow::SetRune() {
  auto amount = ReadBig();
  UserDataSystem* data = Data();
  if (!amount || !data) return;
  ClearInput();
  data->Rune.Value(data->Rune.Value() + *amount);
}

void CheatWindow::SetMaterial() {
  auto amount = ReadBig();
  IUserDataMode* mode = PlayerContext::Mode();
  if (!amount || !mode) return;
  ClearInput();
  // Material is a 32-bit counter, so the sum is held between 0 and INT_MAX.
  mode->Material().Value(CappedSum(mode->Material().Value(), *amount));
}

void CheatWindow::SetCash() {
  auto amount = ReadBig();
  UserDataSystem* data = Data();
  if (!amount || !data) return;
  ClearInput();
  data->Cash.Value(CappedSum(data->Cash.Value(), *amount));
}

// The field holds the item's index, not an amount; the amount is fixed at ItemsPerGrant. The field
// is not cleared, so pressing again grants the same item again.
void CheatWindow::AddItem() {
  auto idx = ReadInt();
  UserDataSystem* data = Data();
  auto items = PlayerContext::Table<Kestovar::Item>();
  if (!idx || !data) return;
  // The index is checked against the table first, so that no reward is given for an item that does
  // not exist.
  if (!items || !items->GetData(*idx)) {
    KvLog::LogWarning("CheatWindow: there is no item " + std::to_string(*idx));
    return;
  }
  data->SetReward(RewardTypeItem, *idx, engine::BigInteger(ItemsPerGrant));
}

// ---- Village

void CheatWindow::CreateAdsFly() {
  if (GameRoot* root = Root()) root->FlyADSystem().CreateFlyAds();
}

void CheatWindow::OpenFacility() {
  if (StageData* stage = PlayerContext::Stage()) stage->OpenBarracks();
}

void CheatWindow::AddHeroSlot() {
  if (StageData* stage = PlayerContext::Stage()) stage->AddHeroSlot();
}

void CheatWindow::AddEraItem() {
  StageData* stage = PlayerContext::Stage();
  if (!stage || !stage->EraState) return;
  // The item is added to the data even when no village is on screen; the refresh of the fire then
  // falls away.
  stage->EraState->AddEraItem(1);
  if (InGameStage* village = Kestovar::CurrentStage())
    if (InGameFire* fire = village->InGameFire()) fire->RefreshEraItem();
}

void CheatWindow::CreateHeroUnit() {
  auto idx = ReadInt();
  if (!idx) return;
  const int unit = *idx;
  const int barracks = BarracksFor(unit);
  InGameTycoon* village = Kestovar::CurrentVillage();
  if (barracks == 0 || !village) {
    KvLog::LogWarning("CheatWindow: no barracks or no village for unit " + std::to_string(unit));
    return;
  }
  // Only the walker is requested here. The unit joins the stage data in the callback, and the
  // result of AddUnit is handed to the walker. The stage is looked up again inside, so the
  // callback does not depend on a pointer taken earlier.
  village->CreateProduct(unit, barracks, [unit, barracks](InGameBeggar* walker) {
    StageData* stage = PlayerContext::Stage();
    if (!walker || !stage) return;
    walker->IsGroundUnit(stage->AddUnit(unit, barracks, true));
  });
}

void CheatWindow::RemoveUnitList() {
  // The units exist in three places: the stage data, the walkers of the village and those on the
  // barracks ground. Clearing fewer than all three would leave figures without data, or data
  // without figures.
  if (StageData* stage = PlayerContext::Stage()) stage->ClearUnit();
  if (InGameTycoon* village = Kestovar::CurrentVillage()) village->RemoveAllBeggar();
  if (InGameStage* stage = Kestovar::CurrentStage())
    if (InGameBarracksEnd* ground = stage->BarracksEnd()) ground->RemoveAllBeggar();
}

void CheatWindow::AddEra() {
  StageData* stage = PlayerContext::Stage();
  if (!stage || !stage->EraState) return;
  stage->EraState->IncreaseEra();
  // OnChangeEra comes after IncreaseEra, so the village already finds the new era in the data.
  if (InGameStage* village = Kestovar::CurrentStage()) village->OnChangeEra();
}

void CheatWindow::EraLevelUp() {
  StageData* stage = PlayerContext::Stage();
  if (stage && stage->EraState) stage->EraState->IncreasePassLevel(1);
}

void CheatWindow::EraExpUp() {
  StageData* stage = PlayerContext::Stage();
  if (stage && stage->EraState) stage->EraState->QuestClear(1);
}

void CheatWindow::SetBarracksLevel(int barracksId) {
  auto level = ReadInt();
  StageData* stage = PlayerContext::Stage();
  if (!level || !stage || !stage->UpgradeData) return;
  // Level 1 is the lowest a line has; a lower one would index no upgrade row.
  if (*level < 1) {
    KvLog::LogWarning("CheatWindow: an upgrade level is at least 1");
    return;
  }
  // The property is the line's live level, so setting it replaces the level instead of raising it
  // by the number typed.
  auto* property = stage->UpgradeData->GetLevelProperty(barracksId);
  if (!property) {
    KvLog::LogWarning("CheatWindow: there is no unit line " + std::to_string(barracksId));
    return;
  }
  property->Value(*level);
}

void CheatWindow::AddUnit(int barracksType) {
  auto count = ReadInt();
  StageData* stage = PlayerContext::Stage();
  // A count of 0 or less ends the command without a warning.
  if (!count || !stage || *count <= 0) return;
  auto unit = ProjectUtility::GetUnitDataByIndex(barracksType);
  if (!unit) {
    KvLog::LogWarning("CheatWindow: barracks " + std::to_string(barracksType) + " has no researched unit");
    return;
  }
  // Never past the army's cap: the count comes from a text field.
  const int room = std::max(0, stage->GetUnitEnoughCount());
  // With 50 typed and room for 12, 12 units are added. The room is read once before the loop, and
  // the loop cannot go past it.
  for (int i = 0; i < std::min(*count, room); ++i) stage->AddUnit(unit->idx(), barracksType, true);
}

void CheatWindow::SetTreasureHunt() {
  StageData* stage = PlayerContext::Stage();
  // Outside treasure time the command does nothing, so EndTreasureHunt is not called for a hunt
  // that is not running.
  if (!stage || !stage->FarmState || !stage->FarmState->IsTreasureTime()) return;
  stage->FarmState->EndTreasureHunt();
  if (InGameStage* village = Kestovar::CurrentStage())
    if (InGameBarracksFarm* farm = village->BarracksFarm()) farm->EndTreasureHunt();
}

// ---- Heroes

void CheatWindow::AddHeroAll() {
  StageData* stage = PlayerContext::Stage();
  if (!stage) return;
  // The keys are copied before the first AddHero, so a change AddHero makes to HeroState cannot
  // disturb the loop over it.
  std::vector<int> heroes;
  for (const auto& entry : stage->HeroState) heroes.push_back(entry.first);
  for (int hero : heroes) stage->AddHero(hero, CardsPerHeroAll);
}

void CheatWindow::AddHero() {
  auto idx = ReadInt();
  StageData* stage = PlayerContext::Stage();
  if (idx && stage) stage->AddHero(*idx, 1);
}

// ---- Quests and history

void CheatWindow::AllclearQuest() {
  IUserDataMode* mode = PlayerContext::Mode();
  if (!mode || !mode->QuestData()) return;
  // Each counter is overwritten, not raised, so a second press changes nothing more. Entries
  // without a counter object are skipped.
  for (auto& entry : mode->QuestData()->QuestValues)
    if (entry.second) entry.second->Value(QuestValueAllClear);
  PlayerContext::RequestSave();
}

// The field holds the order of the quest to jump to. It is looked up before anything is changed,
// so a wrong number leaves the current quest as it is.
void CheatWindow::QuestJump() {
  auto order = ReadInt();
  IUserDataMode* mode = PlayerContext::Mode();
  if (!order || !mode || !mode->QuestData()) return;
  auto quests = PlayerContext::Table<Kestovar::Quest>();
  auto quest = quests ? quests->GetData(*order) : nullptr;
  if (!quest) {
    KvLog::LogWarning("CheatWindow: there is no quest of order " + std::to_string(*order));
    return;
  }
  QuestData& data = *mode->QuestData();
  auto kinds = PlayerContext::Table<Kestovar::QuestBasic>();
  auto kind = kinds ? kinds->GetData(quest->quest_type()) : nullptr;
  // An accumulating kind shares its counter with every quest of the kind; the others count anew.
  if (kind && kind->type() == 1) data.NoneAccQuestValue.Value(engine::BigInteger(0));
  // The new quest has not been claimed, whatever the old one was.
  data.ReceivedRewardProperty.Value(false);
  // Set last, so that whatever reacts to the new order already finds the claim flag and, for a
  // kind that counts anew, the counter reset.
  data.CurQuestOrderProperty.Value(*order);
}

void CheatWindow::HistoryClear() {
  UserDataSystem* data = Data();
  auto conditions = PlayerContext::Table<Kestovar::HistoryCondition>();
  if (!data) return;
  // Emptying the list first keeps a second press from adding duplicates. Despite the name, the
  // player ends with one entry for each row of the condition table; without the table the list
  // stays empty.
  data->CompleteHistory.clear();
  if (!conditions) return;
  for (const auto& row : conditions->DataList())
    if (row) data->CompleteHistory.emplace_back(row->idx(), true);
}

void CheatWindow::OfflineReward() {
  GameRoot* root = Root();
  // The opener is a callable kept on the root and may not be set yet. It gets a fixed absence of
  // 900 seconds, a quarter of an hour.
  if (root && root->offlineRewardOpener) root->offlineRewardOpener(OfflineSeconds);
}

// ---- Tutorials

void CheatWindow::StartTutorial() {
  auto key = ReadInt();
  UserDataSystem* data = Data();
  GameRoot* root = Root();
  if (!key || !data || !root) return;
  const std::string name = std::to_string(*key);
  // The name is taken off the list of finished tutorials before the start, so a tutorial already
  // done can be played again. It is built from the parsed number, so "07" typed in the field means
  // "7".
  std::erase(data->Tutorial, name);
  root->TutorialSystem().StartTutorial(name);
}

void CheatWindow::RemoveTutorial() {
  UserDataSystem* data = Data();
  const std::string text = inputField ? inputField->text : std::string();
  // The text is compared as typed, without parsing, so names that are not numbers can be removed
  // too. A text that matches nothing changes nothing.
  if (data && !text.empty()) std::erase(data->Tutorial, text);
}

void CheatWindow::TutorialAllClear() {
  UserDataSystem* data = Data();
  GameRoot* root = Root();
  if (!data || !root) return;
  for (int key = 1; key <= LastTutorialKey; ++key) {
    const std::string name = std::to_string(key);
    // Names already in the list are not added again, so the command can be repeated.
    if (std::find(data->Tutorial.begin(), data->Tutorial.end(), name) == data->Tutorial.end())
      data->Tutorial.push_back(name);
    data->Save(false);
  }
  Kestovar::UISystem& ui = root->UISystem();
  // Marking the tutorials done changes only the player data. The buttons and pages are therefore
  // opened here directly, each only if its screen exists at the moment.
  if (HUDBottom* bottom = ui.GetUI<HUDBottom>()) {
    bottom->UnlockFarm();
    bottom->UnlockSubjugation();
    bottom->UnlockHero();
    if (PageIngame* village = bottom->IngameUI()) {
      village->OpenLab();
      village->OpenUpgrade();
    }
    bottom->SetQuestShow(true);
    InGameAllUnitBuyUI::TutorialPrice = false;
  }
  ui.ScreenAction(true, Kestovar::UIBase::HUDType::All);
  ui.SetFloatingUIActiveAll(true);
  if (HudRight* right = ui.GetUI<HudRight>()) right->ShowRightIcon(true);
  if (HUDLeft* left = ui.GetUI<HUDLeft>()) left->ShowLeftIcon(true);
}

// ---- Root and engine

void CheatWindow::GameSpeed() {
  auto speed = ReadInt();
  if (!speed) return;
  // 0 is allowed and stops scaled time; 1 is normal speed. Since the field takes whole numbers,
  // speeds between the two cannot be set.
  if (*speed < 0) {
    KvLog::LogWarning("CheatWindow: a game speed below 0 is refused");
    return;
  }
  engine::Time::timeScale(static_cast<float>(*speed));
}

void CheatWindow::SwitchEditorBtn() {
  if (GameRoot* root = Root()) root->SwitchAllEditorButton(!root->IsShowEditorBtn);
}

void CheatWindow::Update() {
  // GetKeyDown reports the press and not the holding, so each press moves the time by one step.
  const bool more = engine::Input::GetKeyDown(engine::KeyCode::Q);
  const bool less = engine::Input::GetKeyDown(engine::KeyCode::W);
  if (!more && !less) return;
  IUserDataMode* mode = PlayerContext::Mode();
  if (!mode || !mode->DungeonData()) return;
  auto& remain = mode->DungeonData()->RemainTime;
  // The sum is made in 64 bits, so adding a step near INT_MAX cannot wrap; the result is cut back
  // to INT_MAX when stored. Taking a step from less than one step of time left gives 0.
  int64_t value = remain.Value();
  if (more) value += DungeonTimeStep;
  if (less) value = std::max<int64_t>(0, value - DungeonTimeStep);
  remain.Value(static_cast<int>(std::min<int64_t>(value, INT_MAX)));
}

// ---- The window

engine::GameObject& CheatWindow::Build(GameRoot& root) {
  // On the main canvas, so it is drawn at the screen's size, with an order of its own above the rest.
  engine::Transform* parent = root.MainCanvas ? &root.MainCanvas->transform() : &root.transform();
  auto window = engine::GameObject::CreateUI("CheatWindow", parent);
  // The window starts hidden, and the Close button hides it again without destroying it.
  window->SetActive(false);
  auto& canvas = window->AddComponent<engine::ui::Canvas>();
  canvas.overrideSorting(true);
  canvas.sortingLayerName(Kestovar::UISystem::STR_SORTINGLAYER_TOP);
  canvas.sortingOrder(SortingOrder);
  // Anchors from 0 to 1 with no extra size stretch the window over its whole parent.
  if (engine::ui::RectTransform* rt = window->rectTransform()) {
    rt->anchorMin({0, 0});
    rt->anchorMax({1, 1});
    rt->sizeDelta({0, 0});
  }
  auto& cheat = window->AddComponent<CheatWindow>();
  engine::Ref<CheatWindow> self(&cheat);

  // Added before the field and the buttons, so that it lies behind them.
  Kestovar::SharedPopups::AddImage(*window, "CheatWindowBack", {0, 0}, {1080, 1920},
                                   engine::Color{0, 0, 0, 0.75f});
  engine::ui::Image& fieldBack = Kestovar::SharedPopups::AddImage(*window, "InputField", {0, 820}, {900, 100},
                                                                  engine::Color{1, 1, 1, 1});
  auto& field = fieldBack.gameObject().AddComponent<engine::ui::InputField>();
  engine::ui::Text& fieldText =
      Kestovar::SharedPopups::AddText(fieldBack.gameObject(), "Text", {0, 0}, {880, 90}, 40);
  fieldText.color({0, 0, 0, 1});
  field.textComponent = engine::Ref<engine::ui::Text>(&fieldText);
  // The link through which ReadInt and ReadBig get their text. Without it each command that needs
  // input would see an empty field.
  cheat.inputField = engine::Ref<engine::ui::InputField>(&field);

  // The place in this list is the place in the grid, so inserting a command moves those after it.
  // The name serves both as the object's name and as the visible label. Commands with an argument
  // get one entry per value through a lambda.
  const std::vector<std::pair<const char*, std::function<void(CheatWindow&)>>> commands = {
      {"SetMoney", &CheatWindow::SetMoney},
      {"SetRune", &CheatWindow::SetRune},
      {"SetMaterial", &CheatWindow::SetMaterial},
      {"SetCash", &CheatWindow::SetCash},
      {"CreateAdsFly", &CheatWindow::CreateAdsFly},
      {"OpenFacility", &CheatWindow::OpenFacility},
      {"AllclearQuest", &CheatWindow::AllclearQuest},
      {"AddHeroSlot", &CheatWindow::AddHeroSlot},
      {"SetGroundMax", &CheatWindow::SetGroundMax},
      {"StartTutorial", &CheatWindow::StartTutorial},
      {"TutorialAllClear", &CheatWindow::TutorialAllClear},
      {"GameSpeed", &CheatWindow::GameSpeed},
      {"AddItem", &CheatWindow::AddItem},
      {"AddEraItem", &CheatWindow::AddEraItem},
      {"CreateHeroUnit", &CheatWindow::CreateHeroUnit},
      {"RemoveUnitList", &CheatWindow::RemoveUnitList},
      {"AddEra", &CheatWindow::AddEra},
      {"EraLevelUp", &CheatWindow::EraLevelUp},
      {"EraExpUp", &CheatWindow::EraExpUp},
      {"HistoryClear", &CheatWindow::HistoryClear},
      {"RemoveTutorial", &CheatWindow::RemoveTutorial},
      {"OfflineReward", &CheatWindow::OfflineReward},
      {"QuestJump", &CheatWindow::QuestJump},
      {"SwitchEditorBtn", &CheatWindow::SwitchEditorBtn},
      {"AddHeroAll", &CheatWindow::AddHeroAll},
      {"AddHero", &CheatWindow::AddHero},
      {"SetBarracksLevel 1", [](CheatWindow& c) { c.SetBarracksLevel(1); }},
      {"SetBarracksLevel 2", [](CheatWindow& c) { c.SetBarracksLevel(2); }},
      {"SetBarracksLevel 3", [](CheatWindow& c) { c.SetBarracksLevel(3); }},
      {"AddUnit 1", [](CheatWindow& c) { c.AddUnit(1); }},
      {"AddUnit 2", [](CheatWindow& c) { c.AddUnit(2); }},
      {"AddUnit 3", [](CheatWindow& c) { c.AddUnit(3); }},
      {"SetTreasureHunt", &CheatWindow::SetTreasureHunt},
      {"Close", [](CheatWindow& c) { c.gameObject().SetActive(false); }},
  };
  constexpr int columns = 4;
  constexpr float width = 250, height = 90, gap = 12;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    // Columns are centred on 0 and rows go down from 680. Entry 5 is column 1, row 1: x = (1 -
    // 1.5) * 262 = -131 and y = 680 - 102 = 578.
    const engine::Vector2 at{(column - (columns - 1) / 2.0f) * (width + gap), 680 - row * (height + gap)};
    engine::ui::Text* label = nullptr;
    auto& button = Kestovar::SharedPopups::AddButton(*window, commands[i].first, at, {width, height}, &label);
    if (label) {
      label->text(commands[i].first);
      label->fontSize(22);
    }
    // The command is copied into the handler because the list ends with Build. The window is
    // reached through the Ref and tested, so a click after its destruction does nothing.
    button.onClick.AddListener([self, run = commands[i].second] {
      if (CheatWindow* window = self.get()) run(*window);
    });
  }
  root.CheatWindow = window;
  return *window;
}
#endif
