/*
 * Runs the battle screen from its set-up to the return to the village. Set reads the stage's row,
 * fills the widgets and gives InGameBattle its monsters and callbacks, through which the battle
 * reports hit points and the result. OnResult grants the rewards at once, ShowResultLater opens
 * the result popup after two waits, and Hide writes the army back. OnHideBefore then restores the
 * HUD and the camera and lets CheckNextPage choose where to go. battleSerial_ and resultPending_
 * keep delayed steps from touching another battle.
 */
#include "battle_screens/PageBattle.h"

#include <string>

#include "battle/InGameBattle.h"
#include "battle/PlayerUnit.h"
#include "battle_screens/BattleRewards.h"
#include "battle_screens/ItemBattleCharacterInGame.h"
#include "battle_screens/PopupBattleResult.h"
#include "battle_screens/PopupBattleResultFire.h"
#include "battle_screens/PopupFireDim.h"
#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/SoundPlayer.h"
#include "core/effects/UnitGoodsEffect.h"
#include "data/player/DailyQuestType.h"
#include "data/player/EraData.h"
#include "data/player/HeroData.h"
#include "data/player/IUserDataMode.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/PlayerRules.h"
#include "data/player/StageData.h"
#include "data/player/SubjugationData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/BarracksUnit.h"
#include "data/tables/BattleStage.h"
#include "data/tables/BattleStageExtention.h"
#include "data/tables/ContentsOpen.h"
#include "data/tables/SubjugationChapter.h"
#include "data/tables/SubjugationStage.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/system/Format.h"
#include "engine/system/Mathf.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "heroes_shop/FlyADSystem.h"
#include "heroes_shop/PopupPackageAdFree.h"
#include "heroes_shop/PopupShop.h"
#include "heroes_shop/ShopSystem.h"
#include "platform/KvAnalyticsProp.h"
#include "platform/PluginSystem.h"
#include "progression/QuestSystem.h"
#include "screens/HUD.h"
#include "screens/HUDBottom.h"
#include "screens/HUDLeft.h"
#include "screens/HUDQuest.h"
#include "screens/HudRight.h"
#include "screens/PopupDimFadeInOut.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupGetRewardInfo.h"
#include "ui/popups/PopupMessage.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"
#include "ui/widgets/ProgressText.h"
#include "village/InGameBarracksEnd.h"
#include "village/InGameBarracksSubjugationEnd.h"
#include "village/InGameFire.h"
#include "village/InGameMode.h"
#include "village/InGameStage.h"
#include "village/InGameSystem.h"
#include "village/InGameTycoon.h"
#include "village/PanAndZoom.h"

const std::string PageBattle::saveKeyBattleSpeed = "saveKeyBattleSpeed";
const std::string PageBattle::saveKeyBattleAutoRespawn = "saveKeyBattleAutoRespawn";
const std::string PageBattle::saveKeyBattleAutoPotion = "saveKeyBattleAutoPotion";
const std::string PageBattle::saveKeyBattleAutoNextBattle = "saveKeyBattleAutoNextBattle";

namespace {

// An ordinary stage uses the first five of the seven hero buttons that BuildWidgets makes; a
// subjugation party may fill all seven.
constexpr int kStageHeroButtons = 5;
constexpr int kSubjugationHeroButtons = 7;
constexpr int kBossButtons = 5;
constexpr const char* kGroupEntrySound = "effect_vorel_boom";

void Active(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* o = object.get()) o->SetActive(value);
}

// Gives null as soon as one link is missing, so callers must be ready to go on without a village
// and without its battle.
InGameStage* VillageStage() {
  GameRoot* root = GameRoot::Instance();
  InGameTycoon* village = root ? root->InGameSystem().GetInGame<InGameTycoon>() : nullptr;
  return village ? village->curInGameStage.get() : nullptr;
}

// Takes the camera of whichever mode is current, while VillageStage asks for InGameTycoon in
// particular.
PanAndZoom* VillageCamera() {
  GameRoot* root = GameRoot::Instance();
  InGameMode* mode = root ? root->InGameSystem().CurInGame.get() : nullptr;
  return mode ? mode->IngameCamera() : nullptr;
}

// Also false while the shop system cannot be found, so the faster speed is then withheld.
bool AdsFree() {
  GameRoot* root = GameRoot::Instance();
  ShopSystem* shop = root ? root->Find<ShopSystem>() : nullptr;
  return shop && shop->IsAdsFree.Value();
}

SubjugationData* Party() {
  IUserDataMode* mode = Kestovar::PlayerContext::Mode();
  return mode ? mode->Subjugation().get() : nullptr;
}

}  // namespace

// The listeners hold a Ref instead of this, so an event that arrives after the page has gone does
// nothing.
void PageBattle::Awake() {
  UIBase::Awake();
  engine::Ref<PageBattle> self(this);
  if (speedToggle)
    speedToggle->onValueChanged.AddListener([self](bool on) {
      if (self) self->OnClickSpeed(on);
    });
  if (autoRespawnToggle)
    autoRespawnToggle->onValueChanged.AddListener([self](bool on) {
      if (self) self->OnClickAutoRespawn(on);
    });
  if (btnBuySpeed)
    btnBuySpeed->onClick.AddListener([self] {
      if (self) self->OnClickBuySpeed();
    });
  if (btnShowDesc)
    btnShowDesc->onClick.AddListener([self] {
      if (self) self->OnClickShowDesc();
    });
}

// Prepares a battle in order: find the row, clear what the last battle left, fill the widgets,
// hand over the data. In a subjugation _stageSub alone is the key of the stage row and _stageNum
// is the key of the chapter row. Otherwise both together are the key of the BattleStage row, and a
// _stageSub of -1 means a main stage.
void PageBattle::Set(int _stageNum, int _stageSub, bool _subjugation) {
  // A key without a row starts nothing and writes nothing; the fade that led here goes.
  std::shared_ptr<Kestovar::BattleStageData> row;
  std::shared_ptr<Kestovar::SubjugationStageData> subjRow;
  if (_subjugation) {
    auto table = Kestovar::PlayerContext::Table<Kestovar::SubjugationStage>();
    subjRow = table ? table->GetData(_stageSub) : nullptr;
  } else {
    auto table = Kestovar::PlayerContext::Table<Kestovar::BattleStage>();
    row = table ? table->GetData({_stageNum, _stageSub}) : nullptr;
  }
  // Past this check exactly one of row and subjRow is set, the one that fits _subjugation. The
  // branches below rely on that when they use their row without testing it.
  if (!row && !subjRow) {
    KvLog::LogError(engine::Format("PageBattle: no stage row for ({0}, {1}) subjugation {2}", _stageNum,
                                   _stageSub, _subjugation ? 1 : 0));
    GameRoot* root = GameRoot::Instance();
    if (auto* fade = root ? root->UISystem().GetUI<PopupDimFadeInOut>() : nullptr) fade->Hide();
    return;
  }
  // A battle chained from the result starts with nothing of the last one's end.
  EndBattle = false;
  resultPending_ = false;
  grantedRewards_.clear();
  // The new number makes the waiting steps of an earlier result fail their test in
  // ShowResultLater, so they cannot open a popup over this battle.
  ++battleSerial_;
  // ShowHp may have locked the button near the end of the last battle.
  if (closeBtn) closeBtn->interactable(true);
  // A page still showing (a chained battle) lets the last battle's held-back counters go first.
  if (gameObject().activeInHierarchy()) {
    GameRoot* root = GameRoot::Instance();
    if (HUD* hud = root ? root->UISystem().GetUI<HUD>() : nullptr) hud->ReturnDisplayMoney();
  }

  ::StageData* stage = Kestovar::PlayerContext::Stage();
  SubjugationData* party = Party();
  // 1.
  autoRespawnExecute = _subjugation;
  subjugation = _subjugation;
  UpdateADFree();
  checkCameraPos = true;
  InGameStage* village = VillageStage();
  ingameBattle = village ? village->ingameBattle.get() : nullptr;
  // The camera is what stays on the field. Pinning the controller's own transform to its own position
  // would do nothing, and the page loads (and shows) before its first Set.
  if (PanAndZoom* cam = VillageCamera())
    mainCamTF = &cam->transform();
  else if (ingameBattle)
    mainCamTF = &ingameBattle->transform();
  isPlayerWin = false;
  stageNum = _stageNum;
  stageSub = _stageSub;
  isPlayAutoRespawnTutorial = false;
  // 2.
  const bool autoAvailable = Kestovar::PlayerRules::IsContentsOpen(ContentsOpenType::BattleAutoRespawn) &&
                             stage && !stage->IsSlotEmpty() && !subjugation;
  // A player whose saved setting already has auto-respawn on needs no lesson, so tutorial 5 is
  // recorded as done. Otherwise the toggle stays hidden until OnStartBattle shows it.
  if (autoAvailable && !Kestovar::PlayerRules::IsClearTuto("5")) {
    if (engine::Preferences::GetInt(saveKeyBattleAutoRespawn, 0) != 0) {
      if (UserDataSystem* user = Kestovar::PlayerContext::UserData()) user->Tutorial.push_back("5");
    } else {
      isPlayAutoRespawnTutorial = true;
    }
  }
  if (autoRespawnToggle)
    autoRespawnToggle->gameObject().SetActive(autoAvailable && !isPlayAutoRespawnTutorial);
  // A change of game type empties the tutorial's registry: the toggle is marked again at each set-up,
  // before the battle whose start may run the auto-respawn tutorial, whenever the page was built.
  if (TutorialRegister* mark = autoRespawnRegister_.get())
    mark->AddData(TutorialIdent::Battle_AutoRespawnBtn);
  // 3.
  if (closeBtn)
    closeBtn->gameObject().SetActive(Kestovar::PlayerRules::IsContentsOpen(ContentsOpenType::BattleExitBtn));
  // 4.
  stageData = row;
  // One of the two is now null, so a row from an earlier battle of the other kind cannot be read
  // later.
  subjuStageData = subjRow;
  Active(objPlayerSubjHp, subjugation);
  if (!subjugation) {
    if (stage) stage->StageEnter(row->chapter_group(), stageNum, stageSub);
    if (textStage)
      textStage->text(stageSub == -1 ? Kestovar::SharedPopups::Format("str_stage", stageNum) : "???");
  }
  // 5. Music follows boss > 0 while the background follows boss != -1.
  UserDataSystem* user = Kestovar::PlayerContext::UserData();
  // A sub number of 1 or more plays bgm_hidden whatever its boss value is. Sub numbers -1 and 0 go
  // by the boss value: 0 keeps the ordinary stage music, although the test for SetChapter below
  // counts it as a boss.
  if (Kestovar::SoundPlayer* sound = Kestovar::SoundPlayer::Instance(); sound && user && user->Bgm) {
    if (subjugation)
      sound->PlayBGM("bgm_subjugation_stage", true);
    else if (stageSub < 1)
      sound->PlayBGM(row->boss() > 0 ? "bgm_boss" : "bgm_vorel_stage", true);
    else
      sound->PlayBGM("bgm_hidden", true);
  }
  // 6.
  if (textStage) textStage->gameObject().SetActive(!subjugation);
  Active(playerWinResult, false);
  Active(monsterWinResult, false);
  for (auto& item : bossItems)
    if (item) item->gameObject().SetActive(false);
  // OnReadyBattle fills the boss buttons from this index on. Without the reset the next battle's
  // bosses would be placed behind the last ones.
  bossCount_ = 0;
  // 7.
  InGameBattle::UnitInfoList monsters;
  const std::vector<int32_t>& ids = subjugation ? subjRow->monster_idx() : row->monster_idx();
  const std::vector<int32_t>& counts = subjugation ? subjRow->appear_value() : row->appear_value();
  if (ids.size() != counts.size())
    KvLog::LogWarning(
        engine::Format("PageBattle: {0} monsters but {1} counts in the row", ids.size(), counts.size()));
  // The two lists belong together by position and are cut to the shorter one: three ids with two
  // counts give two entries.
  for (size_t i = 0; i < ids.size() && i < counts.size(); ++i)
    monsters.push_back(
        std::make_shared<InGameBattle::UnitInfo>(InGameBattle::UnitInfo{ids[i], counts[i], 0, 0}));
  if (subjugation) {
    Active(subjugationObj, true);
    auto table = Kestovar::PlayerContext::Table<Kestovar::SubjugationStage>();
    // With stageSub 12 and 48 rows the text gets 12 and 48 and the slider 0.25. The quotient needs
    // the cast to float: with whole numbers it would be 0 until the last row.
    const int rows = table ? static_cast<int>(table->DataList().size()) : 0;
    if (subjugationSliderText)
      subjugationSliderText->SetValue(std::to_string(stageSub), std::to_string(rows), false);
    // The progress is the real quotient; no rows reads as none.
    if (subjugationSlider) subjugationSlider->value(rows > 0 ? static_cast<float>(stageSub) / rows : 0.0f);
  } else {
    Active(subjugationObj, false);
  }
  // 8.
  InGameBattle* battle = ingameBattle.get();
  if (battle) battle->IsPlayAutoRespawnTutorial = isPlayAutoRespawnTutorial;
  // 9.
  engine::Ref<PageBattle> self(this);
  if (battle) {
    if (!subjugation) {
      isFireStage = ProjectUtility::IsFireStage(row.get());
      battle->SetChapter(row->chapter_group(), row->stage_sub(), isFireStage, row->boss() != -1);
      battle->Init(monsters, row->stage_sub() != -1, false);
    } else {
      isFireStage = false;
      // Without a party the count is 0 and the battle is still set up.
      const int n = party ? party->UnitList.Count() : 0;
      // The counter reads against the capacity from the start, as it does after the first fall.
      const int max = Kestovar::PlayerContext::Define("subjugation_produce_unit_max_vlaue");
      subjUnitCount_ = n;
      if (textSubjUnitCount) textSubjUnitCount->text(engine::Format("{0}/{1}", n, max));
      battle->SetChapter(subjRow->subjugation_chapter(), -1, false, subjRow->boss() != -1);
      auto chapters = Kestovar::PlayerContext::Table<Kestovar::SubjugationChapter>();
      auto chapter = chapters ? chapters->GetData(stageNum) : nullptr;
      battle->MultiMonsterStat = chapter ? chapter->increase_value() : 1000;
      battle->Init(monsters, false, true);
      // n stays the number of units at the start, so the battle has to report the total of the
      // fallen, not each single fall. With 30 units, a capacity of 50 and 4 fallen the text reads
      // 26/50.
      battle->OnChangePlayerUnitCount = [self, n, max](int fallen) {
        if (PageBattle* page = self.get(); page && page->textSubjUnitCount)
          page->textSubjUnitCount->text(engine::Format("{0}/{1}", n - fallen, max));
      };
    }
    // 10.
    battle->OnChangePlayerHP = [self](const engine::BigInteger& cur, float ratio) {
      if (self) self->OnChangePlayerHP(cur, ratio);
    };
    // These handlers are set again for each battle because RevivalBattle replaces OnResult and
    // OnStartBattle. A chained battle would otherwise still report to the handlers of a continued
    // one.
    battle->OnResult = [self](bool win) {
      if (self) self->OnResult(win);
    };
  }
  for (auto& item : heroItems)
    if (item) item->gameObject().SetActive(false);
  // 11.
  auto click = [self](int hero) {
    if (PageBattle* page = self.get(); page && page->ingameBattle)
      page->ingameBattle->RespawnHero(hero, true);
  };
  if (subjugation) {
    int c = 0;
    if (party) {
      // The heroes close up to the left. An empty slot, a hero without a record and a hero with
      // less than 1 hit point are passed over without using a button: slots {7, -1, 9} with both
      // heroes alive put 7 on button 0 and 9 on button 1.
      for (int i = 0; i < party->HeroSlot.Count() && c < kSubjugationHeroButtons; ++i) {
        const int hero = party->HeroSlot[i];
        const int slot = party->FindHeroIndex(hero);
        if (hero == -1 || slot == -1 || party->GetHeroHp(slot) < 1) continue;
        if (c >= static_cast<int>(heroItems.size()) || !heroItems[c]) break;
        heroItems[c]->gameObject().SetActive(true);
        heroItems[c]->Init(hero, hero, false, true, click, true);
        ++c;
      }
    }
  } else {
    for (int i = 0; i < kStageHeroButtons && i < static_cast<int>(heroItems.size()); ++i) {
      if (!heroItems[i]) continue;
      // Here button i belongs to slot i, so an empty slot keeps its place and its button is set up
      // with -1.
      const int h = stage ? stage->GetSlot(i) : -1;
      heroItems[i]->gameObject().SetActive(true);
      heroItems[i]->Init(h, h, false, true, click, false);
    }
  }
  // 12.
  if (battle) {
    battle->OnStartBattle = [self] {
      if (self) self->OnStartBattle();
    };
    battle->OnReadyBattle = [self] {
      if (self) self->OnReadyBattle();
    };
    battle->OnChangeMonsterHP = [self](const engine::BigInteger& cur, float ratio) {
      if (self) self->OnChangeMonsterHP(cur, ratio);
    };
  }
  if (textPlayerHp) textPlayerHp->text("100%");
  if (sliderPlayerHp) sliderPlayerHp->value(1);
  if (textMonsterHp) textMonsterHp->text("100%");
  if (sliderMonsterHp) sliderMonsterHp->value(1);
  // 13.
  const int totalSp = subjugation ? ProjectUtility::GetTotalSPSubjugation() : ProjectUtility::GetTotalSP();
  if (textPlayerSP) textPlayerSP->text(std::to_string(totalSp));
  const engine::rx::ReactiveCollection<int>* slots =
      subjugation ? (party ? &party->HeroSlot : nullptr) : (stage ? &stage->HeroSlot : nullptr);
  // Without a record there are no slots and the share is 0, which hides the bonus text below.
  const int heroSum = slots ? Kestovar::StageEntryPower::HeroShare(*slots) : 0;
  if (textPlayerHeroSp) {
    textPlayerHeroSp->gameObject().SetActive(heroSum > 0);
    textPlayerHeroSp->text(Kestovar::GainText(engine::Format("(+{0})", heroSum)));
  }
  if (textMonsterSP)
    textMonsterSP->text(std::to_string(subjugation
                                           ? ProjectUtility::GetMonsterStageSpSubjugation(stageNum, stageSub)
                                           : ProjectUtility::GetMonsterStageSp(stageNum, stageSub)));
  // 14.
  if (eraIconImage && stage && stage->EraState)
    if (Kestovar::Config* config = Kestovar::Config::Instance())
      eraIconImage->sprite(
          config->GetDynamicImg(engine::Format("Dynamic_Icon_ClassEmblem_{0}", stage->EraState->CurrentEra)));
  // 15.
  startedSP = totalSp;
  // These values and startedSP are taken now because a defeat passes them to CheckLoseTip after
  // the fight, when the army is no longer the one that went in.
  onlyOneType = battle && battle->OnlyOneType;
  isMaxUnit = subjugation || (stage && stage->IsMaxUnit());
  isMaxUpgrade = false;
  // 16.
  const bool speedOn = AdsFree() && engine::Preferences::GetInt(saveKeyBattleSpeed, 0) == 1;
  // A changed value reaches OnClickSpeed through the toggle's listener. When the toggle already
  // has the right value no event comes, so the handler is called directly; otherwise the clock
  // would keep the normal speed that the last result or hide gave it.
  if (speedToggle && speedToggle->isOn() != speedOn)
    speedToggle->isOn(speedOn);
  else
    OnClickSpeed(speedOn);
  // 17.
  const bool autoOn = engine::Preferences::GetInt(saveKeyBattleAutoRespawn, 0) == 1;
  if (autoRespawnToggle && autoRespawnToggle->isOn() != autoOn) autoRespawnToggle->isOn(autoOn);
  // The pictures are set here as well because a toggle that did not change has sent no event to do
  // it.
  Active(autoResOnObj, autoRespawnToggle ? autoRespawnToggle->isOn() : autoOn);
  Active(autoResOffObj, !(autoRespawnToggle ? autoRespawnToggle->isOn() : autoOn));
}

// Shows either the speed toggle or the button that explains the offer, and neither while the
// content is locked. The explanation closes too, and with it the buy button that BuildWidgets
// placed inside it.
void PageBattle::UpdateADFree() {
  const bool open = Kestovar::PlayerRules::IsContentsOpen(ContentsOpenType::BattleSpeedToggle);
  const bool adsFree = AdsFree();
  if (speedToggle) speedToggle->gameObject().SetActive(open && adsFree);
  if (btnShowDesc) btnShowDesc->gameObject().SetActive(open && !adsFree);
  Active(buySpeedDesc, false);
}

// Sends in the heroes that are not yet fighting when auto-respawn is on, and otherwise points
// arrows at their buttons. autoRespawnExecute makes the automatic entry happen once per battle. It
// is lowered again when auto-respawn is off, so that switching the toggle on later in the same
// battle still works.
void PageBattle::AutoHeroRespawn() {
  InGameBattle* battle = ingameBattle.get();
  // 1.
  if (!battle || !battle->IsStartBattle || autoRespawnExecute) return;
  // 2.
  autoRespawnExecute = true;
  bool entered = false;
  engine::Ref<PageBattle> self(this);
  // 3.
  for (int i = 0; i < kStageHeroButtons && i < static_cast<int>(heroItems.size()); ++i) {
    ItemBattleCharacterInGame* item = heroItems[i].get();
    if (!item || item->IsEnterBattle) continue;
    if (!subjugation && !autoRespawn) item->ShowArrowNow();
    item->SetBtnEnable(!subjugation);
    if (autoRespawn && item->TableIndex() != -1) {
      item->SetClickEvent([self, &entered](int hero) {
        if (PageBattle* page = self.get(); page && page->ingameBattle)
          page->ingameBattle->RespawnHero(hero, false);
        entered = true;
      });
      item->OnClickSelectBtn();
    }
  }
  // 4. A group entering together sounds once.
  if (entered)
    if (Kestovar::SoundPlayer* sound = Kestovar::SoundPlayer::Instance()) sound->PlaySound(kGroupEntrySound);
  // 5.
  if (!autoRespawn) autoRespawnExecute = false;
}

// Draws the picture for a fallen monster's coin, anew at each call. In an ordinary stage the
// choice is among the rewards of type 1: types {1, 2, 1} leave places 0 and 2, and one of these is
// drawn. A subjugation uses the rune picture.
std::shared_ptr<engine::Sprite> PageBattle::GetStageRewardSprite() const {
  Kestovar::Config* config = Kestovar::Config::Instance();
  if (!config) return nullptr;
  if (subjugation) return config->GetCurrencyImg(Kestovar::Config::CurrencyID::Rune);
  if (!stageData) return nullptr;
  const auto& types = stageData->clear_reward_type();
  const auto& idxs = stageData->clear_reward_idx();
  std::vector<size_t> currencies;
  for (size_t i = 0; i < types.size() && i < idxs.size(); ++i)
    if (types[i] == 1) currencies.push_back(i);
  // A row without a currency reward leaves the flying coin its own picture.
  if (currencies.empty()) return nullptr;
  const size_t pick = currencies[engine::Random::Range(0, static_cast<int>(currencies.size()))];
  return config->GetCurrencyImg(static_cast<Kestovar::Config::CurrencyID>(idxs[pick]));
}

// Sets the clock of the whole game, not only of the battle, which is why ShowResultLater and
// OnHideBefore set it back to 1. Those resets leave the preference alone, so the next Set finds
// the player's choice again.
void PageBattle::OnClickSpeed(bool isOn) {
  engine::Time::timeScale(isOn ? 1.5f : 1.0f);
  for (auto& o : toggleOnObjects) Active(o, isOn);
  for (auto& o : toggleOffObjects) Active(o, !isOn);
  engine::Preferences::SetInt(saveKeyBattleSpeed, isOn ? 1 : 0);
}

void PageBattle::OnClickAutoRespawn(bool isOn) {
  autoRespawn = isOn;
  Active(autoResOnObj, isOn);
  Active(autoResOffObj, !isOn);
  engine::Preferences::SetInt(saveKeyBattleAutoRespawn, isOn ? 1 : 0);
  // In the middle of a battle this acts at once on the heroes still waiting. autoRespawn has to be
  // set before the call because AutoHeroRespawn reads it.
  if (isOn) AutoHeroRespawn();
}

// Opens the ad-free offer during a running fight. When the offer closes, AdsFree is asked again
// instead of trusting an answer from the popup, so closing it without buying only refreshes the
// controls.
void PageBattle::OnClickBuySpeed() {
  if (AdsFree() || !ingameBattle || !ingameBattle->IsStartBattle) return;
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  engine::Ref<PageBattle> self(this);
  root->UISystem().OpenUI<PopupPackageAdFree>({}, [self] {
    PageBattle* page = self.get();
    if (!page) return;
    page->UpdateADFree();
    // Bought just now: the battle goes on at the faster speed.
    if (AdsFree() && page->speedToggle && !page->speedToggle->isOn()) {
      page->speedToggle->isOn(true);
      page->OnClickSpeed(true);
      // The offer gives back the speed it found once it has hidden: that is this one now.
      GameRoot* r = GameRoot::Instance();
      if (auto* offer = r ? r->UISystem().GetUI<PopupPackageAdFree>() : nullptr)
        offer->backupTimeScale = engine::Time::timeScale();
    }
  });
}

void PageBattle::OnClickShowDesc() {
  if (engine::GameObject* desc = buySpeedDesc.get()) desc->SetActive(!desc->activeSelf());
}

// Shared by both sides. While any hit points are left at least 1% is shown, so a fighter that
// still stands does not read as dead: a ratio of 0.002 gives 1%, and only a true zero gives 0%.
void PageBattle::ShowHp(engine::ui::Text* text, engine::ui::Slider* slider, const engine::BigInteger& cur,
                        float ratio) {
  // Below 5% on either side the battle is nearly decided and can no longer be left. Hide tests the
  // same flag, so the back key is refused too. A later rise does not unlock the button; Set does,
  // and RevivalBattle does after a short wait.
  if (ratio < 0.05f && closeBtn) closeBtn->interactable(false);
  const float shown = cur.IsZero() ? 0.0f : std::max(ratio, 0.01f);
  if (text) text->text(engine::Format("{0}%", engine::Mathf::RoundToInt(shown * 100)));
  if (slider) slider->value(shown);
}

void PageBattle::OnChangePlayerHP(const engine::BigInteger& cur, float ratio) {
  ShowHp(textPlayerHp.get(), sliderPlayerHp.get(), cur, ratio);
}

void PageBattle::OnChangeMonsterHP(const engine::BigInteger& cur, float ratio) {
  ShowHp(textMonsterHp.get(), sliderMonsterHp.get(), cur, ratio);
}

void PageBattle::OnStartBattle() {
  // The toggle waited hidden for the auto-respawn tutorial; the fight starts once that has ended,
  // also by a skip before the tutorial showed it.
  if (isPlayAutoRespawnTutorial && autoRespawnToggle) autoRespawnToggle->gameObject().SetActive(true);
  // In a subjugation Set has already raised autoRespawnExecute, so no hero is sent in here.
  if (!autoRespawnExecute) AutoHeroRespawn();
}

// Gives each boss a button, starting at bossCount_, until the five places or the built items run
// out; bosses beyond that get none. The count also rises past an empty item reference, so such a
// gap uses up one boss.
void PageBattle::OnReadyBattle() {
  InGameBattle* battle = ingameBattle.get();
  if (!battle) return;
  for (const auto& [unique, monster] : battle->BossUnitIdxs) {
    if (bossCount_ >= kBossButtons || bossCount_ >= static_cast<int>(bossItems.size())) break;
    if (ItemBattleCharacterInGame* item = bossItems[bossCount_].get()) {
      item->gameObject().SetActive(true);
      item->Init(unique, monster, false, false, nullptr, false);
    }
    ++bossCount_;
  }
}

// Handles the first result of a battle. The rewards and the cleared stage are recorded before
// Save, so that one save covers both. The logs follow, and the popup comes last, when everything
// it reports has already happened.
void PageBattle::OnResult(bool win) {
  isPlayerWin = win;
  UserDataSystem* user = Kestovar::PlayerContext::UserData();
  ::StageData* stage = Kestovar::PlayerContext::Stage();
  SubjugationData* party = Party();
  // 2. and 3. The rewards are granted at once; the HUD keeps the old amounts until the village is back.
  if (win) {
    GrantRewards(true);
    if (subjugation) {
      if (party && subjuStageData) {
        party->SetClearStage(stageNum, stageSub);
        party->ClearedStageList.push_back(stageSub);
      }
    } else if (stage && stageData) {
      stage->StageClear(stageData->stage_num(), stageData->stage_sub(), true);
      if (user) user->AddPiggyBank();
    }
    if (user) user->Save(false);
  }
  // 4. and 5.
  if (subjugation) {
    std::vector<KvParameter> args{{"chapter", stageNum}, {"stage", stageSub}};
    for (int i = 0; i < 5; ++i)
      args.emplace_back("slot" + std::to_string(i), party ? party->GetHeroSlot(i) : -1);
    args.emplace_back("power", std::to_string(ProjectUtility::GetTotalSPSubjugation()));
    // In this event and in the stage-end event 0 stands for a victory and 1 for a defeat.
    args.emplace_back("result", win ? 0 : 1);
    SendEvent("m_subjugation_end", args);
    // The daily counter of won subjugation battles.
    GameRoot* root = GameRoot::Instance();
    if (win && root) root->QuestSystem().AddDailyQuestValue(DailyQuestType::ClearSubjugation, 1);
  }
  // Does nothing after a subjugation battle, which has just sent its own event.
  SendStageEndLog(win);
  ShowResultLater(win, true);
}

void PageBattle::SendEvent(const std::string& name, const std::vector<KvParameter>& args) {
  GameRoot* root = GameRoot::Instance();
  ::PluginSystem* plugins = root ? root->Find<::PluginSystem>() : nullptr;
  if (plugins) plugins->AnalyticsProp().AllEvent(IngameEventType::None, name, args);
}

// Logs the end of an ordinary stage. An empty hero slot is -1 in the record but is sent as 0. A
// won main stage can add two more events: one for the stage itself while in chapter 1, and one for
// completing a chapter.
void PageBattle::SendStageEndLog(bool win) {
  if (subjugation || !stageData) return;
  ::StageData* stage = Kestovar::PlayerContext::Stage();
  std::vector<KvParameter> args{{"chapter", stageData->chapter_group()}, {"stage", stageNum}};
  if (stageSub != -1) args.emplace_back("stage_sub", stageSub);
  for (int i = 0; i < 5; ++i) {
    const int h = stage ? stage->GetSlot(i) : -1;
    args.emplace_back("use_hero_idx_slot" + std::to_string(i), h == -1 ? 0 : h);
  }
  args.emplace_back("power", startedSP);
  args.emplace_back("result", win ? 0 : 1);
  args.emplace_back("time", ProjectUtility::GetDiffTimeByStageStartTime());
  SendEvent(stageSub == -1 ? "m_stage_end" : "m_hidden_stage_end", args);
  if (!win || stageSub != -1) return;
  const int chapter = stageData->chapter_group();
  if (chapter == 1) SendEvent(engine::Format("m_stage_clear_1_{0}", stageData->stage_num()), {});
  auto table = Kestovar::PlayerContext::Table<Kestovar::BattleStage>();
  // Stage numbers run on through the chapters, so a chapter's last stage is the stage count of one
  // chapter times the chapter number. With 20 stages to a chapter, stage 60 completes chapter 3.
  if (table && stageNum == Kestovar::BattleStageExtention::GetLastStage(*table) * chapter)
    SendEvent(engine::Format("m_chapter_clear_{0}", chapter), {});
}

// Takes the place of OnResult once RevivalBattle has run. It sends no stage-end event, because
// OnResult logged this battle when it first ended.
void PageBattle::OnContinuedResult(bool win) {
  isPlayerWin = win;
  // A continued victory grants the table value of every reward and asks for no save.
  if (win) {
    GrantRewards(false);
    ::StageData* stage = Kestovar::PlayerContext::Stage();
    if (stage && stageData) stage->StageClear(stageData->stage_num(), stageData->stage_sub(), true);
    if (UserDataSystem* user = Kestovar::PlayerContext::UserData()) user->AddPiggyBank();
  }
  ShowResultLater(win, false);
}

// Adds the rewards to the player's data and takes the same amounts off what the HUD displays, so
// the bar does not jump yet. With 100 owned and a reward of 30 the player has 130 while the bar
// still reads 100, until ReturnDisplayMoney lets the difference go.
void PageBattle::GrantRewards(bool firstTry) {
  UserDataSystem* user = Kestovar::PlayerContext::UserData();
  GameRoot* root = GameRoot::Instance();
  HUD* hud = root ? root->UISystem().GetUI<HUD>() : nullptr;
  const std::vector<Kestovar::RewardTriple> rewards =
      subjugation ? Kestovar::BattleRewards::Of(subjuStageData.get())
                  : Kestovar::BattleRewards::Of(stageData.get(), firstTry);
  // The list is kept because CheckNextPage shows it after the page has closed.
  grantedRewards_ = rewards;
  for (const auto& r : rewards) {
    if (user) user->SetReward(r.type, r.idx, r.value, false, false);
    if (hud) hud->SetDisplayCurrency(r.type, r.idx, -r.value);
  }
}

void PageBattle::ShowResultLater(bool win, bool firstTry) {
  // From the result until its popup has opened the page does not leave: the rewards are granted and
  // the steps below belong to this battle.
  resultPending_ = true;
  // Each result takes its own number. A new Set, a RevivalBattle or another result raises it again
  // and so cancels the steps below.
  const int battleId = ++battleSerial_;
  engine::Ref<PageBattle> self(this);
  // Gives the page only while it exists, is showing and still has this result's number. If the
  // result took number 4 and a chained battle has raised it to 5, the steps stop here.
  auto alive = [self, battleId]() -> PageBattle* {
    PageBattle* page = self.get();
    if (!page || !page->gameObject().activeInHierarchy() || page->battleSerial_ != battleId) return nullptr;
    return page;
  };
  // The steps run on the page itself: they end with it, and each one checks it is still its battle.
  StartCoroutine(GameRoot::waitTimeAndCallback(0.5f, [alive, win, firstTry] {
    PageBattle* page = alive();
    if (!page) return;
    // From now on Hide takes its way for a finished battle, though resultPending_ still holds it
    // back until the second step.
    page->EndBattle = true;
    engine::Time::timeScale(1.0f);
    page->isPlayerWin = win;
    Active(page->playerWinResult, win);
    Active(page->monsterWinResult, !win);
    GameRoot* r = GameRoot::Instance();
    // The question whether to run away may still be open, and an answer to it no longer fits a
    // battle that is decided.
    if (auto* message = r ? r->UISystem().GetUI<Kestovar::PopupMessage>() : nullptr)
      if (message->gameObject().activeInHierarchy()) message->Hide();
    page->StartCoroutine(GameRoot::waitTimeAndCallback(1.0f, [alive, win, firstTry] {
      PageBattle* p = alive();
      if (!p) return;
      // The continued battle keeps its survivors too: the player paid for them.
      if (InGameBattle* battle = p->ingameBattle.get()) battle->SaveBattle(true);
      // Lowered just before the popup opens. While it is up Hide returns at once, so the page
      // could not be left after the result.
      p->resultPending_ = false;
      p->OpenResult(win, firstTry);
    }));
  }));
}

// Opens the popup that fits the result. firstTry is false for a continued battle, which keeps a
// won fire stage from getting its own popup a second way and is passed on to the ordinary popup in
// reverse, as its continued flag.
void PageBattle::OpenResult(bool win, bool firstTry) {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  // A won fire stage ends with its own result; a continued battle never does.
  if (firstTry && win && isFireStage && stageData) {
    root->UISystem().OpenUI<PopupBattleResultFire>(
        [row = stageData](PopupBattleResultFire& popup) { popup.Init(row); });
    return;
  }
  // The references below need a list to bind to when there is no row; with this one the popup gets
  // no rewards.
  static const std::vector<int32_t> none;
  const auto& types = subjugation ? (subjuStageData ? subjuStageData->clear_reward_type() : none)
                                  : (stageData ? stageData->clear_reward_type() : none);
  const auto& idxs = subjugation ? (subjuStageData ? subjuStageData->clear_reward_idx() : none)
                                 : (stageData ? stageData->clear_reward_idx() : none);
  const auto& values = subjugation ? (subjuStageData ? subjuStageData->clear_reward_value() : none)
                                   : (stageData ? stageData->clear_reward_value() : none);
  // A subjugation stage is named by its order and has no sub number, so sub stays -1 for it.
  int number = 0, sub = -1;
  if (subjugation) {
    if (subjuStageData) number = subjuStageData->order();
  } else if (stageData) {
    number = stageData->stage_num();
    sub = stageData->stage_sub();
  }
  // The members are copied into locals so that the lambda holds values and not the page. The
  // reward lists are references here, but the capture copies them too, so a new row on the page
  // cannot change the popup.
  const bool inSubjugation = subjugation;
  const int sp = startedSP;
  const bool one = onlyOneType, maxUnit = isMaxUnit, maxUpgrade = isMaxUpgrade;
  root->UISystem().OpenUI<PopupBattleResult>([=](PopupBattleResult& popup) {
    popup.Init(win, number, sub, types, idxs, values, !firstTry, inSubjugation);
    if (!win) popup.CheckLoseTip(sp, one, maxUnit, maxUpgrade);
  });
}

// Takes up the battle again after a continue. The raised number cancels what still waits from the
// earlier result, and EndBattle goes down so that Hide asks before leaving again. The battle then
// gets new handlers for its next start and result.
void PageBattle::RevivalBattle() {
  EndBattle = false;
  resultPending_ = false;
  ++battleSerial_;
  InGameBattle* battle = ingameBattle.get();
  // The tap that paid for the continue must not also leave: the close button waits a moment.
  if (closeBtn) {
    closeBtn->interactable(false);
    UnlockLater(closeBtn);
  }
  // The hero buttons stay locked until the battle reports its start, so that no hero is sent in
  // before the fight runs.
  for (int i = 0; i < kStageHeroButtons && i < static_cast<int>(heroItems.size()); ++i)
    if (heroItems[i]) heroItems[i]->SetBtnEnable(false);
  if (!battle) return;
  battle->RevivalBattle();
  engine::Ref<PageBattle> self(this);
  battle->OnResult = [self](bool win) {
    if (self) self->OnContinuedResult(win);
  };
  // This replaces the handler from Set, so the continued start only unlocks the buttons and does
  // not run AutoHeroRespawn.
  battle->OnStartBattle = [self] {
    if (PageBattle* page = self.get())
      for (int i = 0; i < kStageHeroButtons && i < static_cast<int>(page->heroItems.size()); ++i)
        if (page->heroItems[i]) page->heroItems[i]->SetBtnEnable(true);
  };
}

// Brings what is left of the army back into the records. afterResult is false for a retreat. In an
// ordinary stage a retreat replaces the recorded units by the living ones, while after a result
// the units are left alone here. In a subjugation a result writes back units and heroes, but a
// retreat leaves the unit list empty and ends the run.
void PageBattle::WriteBackArmy(bool afterResult) {
  InGameBattle* battle = ingameBattle.get();
  const std::vector<int> live = battle ? battle->GetLiveUnitList() : std::vector<int>{};
  auto units = Kestovar::PlayerContext::Table<Kestovar::BarracksUnit>();
  ::StageData* stage = Kestovar::PlayerContext::Stage();
  SubjugationData* party = Party();
  if (subjugation) {
    if (!party) return;
    party->UnitList.Clear();
    if (afterResult) {
      for (int idx : live)
        if (auto row = units ? units->GetData(idx) : nullptr) party->AddUnit(idx, row->barracks_idx(), false);
      if (battle)
        for (const auto& hero : battle->HeroUnits) {
          if (!hero) continue;
          const int slot = party->FindHeroIndex(hero->UnitIndex);
          // Rounding goes to the even number at a half, so 2.5 becomes 2 and 0.4 becomes 0. A hero
          // stored with 0 gets no button in the next battle, because Set asks for at least 1.
          if (slot != -1) party->SetHeroHp(slot, std::max(0, engine::RoundHalfEvenToInt(hero->hp())));
        }
      // One unit left is enough to keep the run going. Without any, the run ends below even if
      // heroes have survived.
      if (party->UnitList.Count() > 0) return;
    }
    party->IsStart.Value(false);
    ProjectUtility::ShowSubjugationReward(true);
    return;
  }
  if (!afterResult && stage) {
    stage->ClearUnit();
    for (int idx : live)
      if (auto row = units ? units->GetData(idx) : nullptr) stage->AddUnit(idx, row->barracks_idx(), false);
  }
  // The heroes that fought go to recovery with the share of hit points they kept.
  if (battle && stage)
    for (const auto& hero : battle->HeroUnits) {
      if (!hero) continue;
      std::shared_ptr<HeroData> record = stage->GetHero(hero->UnitIndex);
      // The battle's hit points and the record's may have different scales, so only the share is
      // carried over. A hero with 30 of 120 left in battle and 200 in the record goes into
      // recovery with 50. A maximum of 0 gives 0.
      const float max = hero->GetMaxHP();
      if (record) record->SetRecovery(max > 0 ? hero->hp() / max * record->stats.hp : 0.0f);
    }
}

// Clears the village's controls away before the page appears. The changes to the HUD, the quest
// bar, the camera and the coin picture are undone in OnHideBefore, so a new change here needs its
// opposite there.
void PageBattle::OnShowBefore() {
  UIBase::OnShowBefore();
  GameRoot* root = GameRoot::Instance();
  if (HUDBottom* bottom = root ? root->UISystem().GetUI<HUDBottom>() : nullptr) {
    bottom->VisibleTab(static_cast<int>(HUDBottom::BottomUIState::StageLobby), false);
    bottom->VisibleTab(static_cast<int>(HUDBottom::BottomUIState::Subjugation), false);
    bottom->OnOffScroll(false);
    bottom->SetLayoutVisible(false);
    bottom->SetSideBtnVisible(false);
  }
  if (PanAndZoom* cam = VillageCamera()) {
    mainCamTF = &cam->transform();
    // Following, the bounds check and free movement are all switched off, since each of them could
    // pull the camera away from where PinCamera puts it.
    cam->EndFollow();
    cam->StopBoundsCheck(true);
    cam->FreezeMove(true);
  }
  InGameStage* village = VillageStage();
  ingameBattle = village ? village->ingameBattle.get() : nullptr;
  if (root) {
    if (HUD* hud = root->UISystem().GetUI<HUD>()) hud->gameObject().SetActive(false);
    if (HUDQuest* quest = root->UISystem().GetUI<HUDQuest>()) quest->gameObject().SetActive(false);
  }
  EndBattle = false;
  // While the page shows, a fallen monster's coin shows the stage's reward.
  UnitGoodsEffect::StageRewardSprite() =
      [self = engine::Ref<PageBattle>(this)]() -> std::shared_ptr<engine::Sprite> {
    return self ? self->GetStageRewardSprite() : nullptr;
  };
  // During tutorial 1 the whole side box is hidden, and the close button with it. Hide asks
  // whether that button is active in the hierarchy, so the back key cannot end this battle either.
  const bool firstTutorial = root && root->TutorialSystem().IsActive("1");
  for (auto& o : tutorialHide) Active(o, !firstTutorial);
}

void PageBattle::LateUpdate() {
  // After every other per-frame step, so that nothing moves the camera off the field afterwards.
  if (checkCameraPos) PinCamera();
}

// Puts the camera over the battle field. It runs each frame while checkCameraPos is up, that is
// from Set until the page hides, and writes the position only when it differs.
void PageBattle::PinCamera() {
  InGameBattle* battle = ingameBattle.get();
  engine::Transform* tf = mainCamTF.get();
  if (!battle || !tf) return;
  const engine::Vector3 field = battle->transform().position();
  // Only x and y come from the field; the camera keeps its own depth. A field at (12, -4, 0) and a
  // camera at z -10 give (12, -4, -10).
  const engine::Vector3 target{field.x, field.y, tf->position().z};
  if (tf->position() != target) tf->position(target);
}

// Has three outcomes: nothing while a result is on its way, leaving at once when the battle has
// ended, and a question first while it still runs. The army is written back before UIBase::Hide,
// because hiding ends the battle in OnHideBefore.
void PageBattle::Hide() {
  // Between the result and its popup the rewards are granted and the steps are on their way.
  if (resultPending_) return;
  if (EndBattle) {
    WriteBackArmy(true);
    GameRoot* root = GameRoot::Instance();
    if (auto* fly = root ? root->Find<FlyADSystem>() : nullptr) fly->CreateStageFlyAds();
    UIBase::Hide();
    return;
  }
  // While the battle runs the way out is the close button's, so the back key obeys its gate too.
  engine::ui::Button* close = closeBtn.get();
  if (!close || !close->gameObject().activeInHierarchy() || !close->interactable()) return;
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  // The fight stands still while the question is open. The old scale, for instance 1.5, is kept so
  // that staying goes on at the same speed.
  const float remembered = engine::Time::timeScale();
  engine::Time::timeScale(0);
  // The answer and the close handler share this flag, and both run after this function has
  // returned, so it lives in shared memory. After a leave the close handler keeps off the clock,
  // which RunAway sets itself.
  auto leave = std::make_shared<bool>(false);
  engine::Ref<PageBattle> self(this);
  root->UISystem().OpenUI<Kestovar::PopupMessage>(
      [self, leave](Kestovar::PopupMessage& popup) {
        using Kestovar::SharedPopups;
        popup.Show(
            SharedPopups::Text("str_battle_popup_warning"),
            SharedPopups::Text("str_battle_popup_runaway_desc_1"), Kestovar::PopupMessage::Type::TWO_BTN,
            [self, leave] {
              *leave = true;
              if (PageBattle* page = self.get()) page->RunAway();
            },
            {}, "str_battle_popup_btn_runaway", "str_battle_popup_btn_stay");
      },
      // Any close but the leave, the back key's included, is a stay.
      [leave, remembered] {
        if (!*leave) engine::Time::timeScale(remembered);
      });
}

// Leaves without a question and without writing the army back; only a result on its way holds it
// up.
void PageBattle::LeaveSavedRun() {
  if (resultPending_) return;
  UIBase::Hide();
}

// Calls the base class's Hide, since this page's own would ask the question again. The army is
// written first, while the battle still has its living units. isPlayerWin is still false from Set,
// so CheckNextPage treats a retreat like a defeat.
void PageBattle::RunAway() {
  WriteBackArmy(false);
  UIBase::Hide();
  engine::Time::timeScale(1.0f);
}

// Gives the screen back to the village, whichever way the page was left. The battle is ended
// before the camera gets its bounds and movement back, and before CheckNextPage moves the pager.
void PageBattle::OnHideBefore() {
  UIBase::OnHideBefore();
  UnitGoodsEffect::StageRewardSprite() = nullptr;
  checkCameraPos = false;
  // Hide and RunAway have already written the army back by now, so the barracks are refreshed from
  // the new records.
  if (InGameStage* village = VillageStage()) {
    if (village->barracksEnd) village->barracksEnd->RefreshUnitGround();
    if (village->barracksSubjEnd) village->barracksSubjEnd->RefreshUnitGround();
  }
  if (InGameBattle* battle = ingameBattle.get()) battle->EndBattle(true);
  if (PanAndZoom* cam = VillageCamera()) {
    cam->StopBoundsCheck(false);
    cam->FreezeMove(false);
  }
  GameRoot* root = GameRoot::Instance();
  HUDBottom* bottom = root ? root->UISystem().GetUI<HUDBottom>() : nullptr;
  if (root) {
    if (HUD* hud = root->UISystem().GetUI<HUD>()) hud->gameObject().SetActive(true);
    if (HUDQuest* quest = root->UISystem().GetUI<HUDQuest>()) quest->gameObject().SetActive(true);
  }
  if (bottom) {
    // OnShowBefore hid both tabs; only the one for the kind of battle just left comes back here.
    bottom->VisibleTab(static_cast<int>(subjugation ? HUDBottom::BottomUIState::Subjugation
                                                    : HUDBottom::BottomUIState::StageLobby),
                       true);
    CheckNextPage();
    bottom->SetLayoutVisible(true);
    bottom->OnOffScroll(true);
  } else if (HUD* hud = root ? root->UISystem().GetUI<HUD>() : nullptr) {
    // Without the pager no reward list follows to let the held-back counters go.
    hud->ReturnDisplayMoney();
  }
  // Covers the ways out that do not touch the clock themselves, such as LeaveSavedRun during a
  // faster battle.
  engine::Time::timeScale(1.0f);
}

namespace {

// For these keys CheckNextPage goes to the village, starts the tutorial when the move ends, and
// opens neither the shop nor the reward list.
bool IsPagerTutorial(int t) {
  return t == 2 || t == 3 || t == 101 || t == 104;
}

void StartTutorialKey(int t) {
  GameRoot* root = GameRoot::Instance();
  if (root && root->Find<TutorialSystem>()) root->TutorialSystem().StartTutorial(std::to_string(t));
}

void ReturnDisplayMoney() {
  GameRoot* root = GameRoot::Instance();
  if (HUD* hud = root ? root->UISystem().GetUI<HUD>() : nullptr) hud->ReturnDisplayMoney();
}

// The side buttons and both icon groups of the village, hidden while the shop stands over it.
void VillageIcons(bool show) {
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  if (HUDBottom* bottom = root->UISystem().GetUI<HUDBottom>()) bottom->SetSideBtnVisible(show);
  if (HudRight* right = root->UISystem().GetUI<HudRight>()) right->ShowRightIcon(show);
  if (HUDLeft* left = root->UISystem().GetUI<HUDLeft>()) left->ShowLeftIcon(show);
}

}  // namespace

// Chooses the page that follows the battle; the first case that fits ends the function. A defeat
// looks at a tutorial, then the shop shortcut, then the plain village. A victory looks at the fire
// stage, tutorial 1, subjugation, a pager tutorial and last the reward list. Each case must let
// the held-back counters go, either here or through the reward list, or the bar would keep showing
// the old amounts.
void PageBattle::CheckNextPage() {
  GameRoot* root = GameRoot::Instance();
  HUDBottom* bottom = root ? root->UISystem().GetUI<HUDBottom>() : nullptr;
  if (!bottom) return;
  constexpr int kVillage = static_cast<int>(HUDBottom::BottomUIState::InGame);
  if (!isPlayerWin) {
    // A defeat grants nothing: whatever an earlier battle still holds back on the bar goes now.
    ReturnDisplayMoney();
    const int t = IsStartTutorial(false);
    if (IsPagerTutorial(t)) {
      bottom->ChangePage(kVillage, true, [t] { StartTutorialKey(t); });
      bottom->SetSideBtnVisible(true);
      return;
    }
    auto* result = root->UISystem().GetUI<PopupBattleResult>();
    // The shortcut taken in the result popup leads to the shop. The village page is brought in
    // behind it once the shop has shown, and closing the shop brings the village's icons back.
    if (result && result->IsSelectShortCut()) {
      root->UISystem().OpenUI<PopupShop>(
          [](PopupShop& shop) {
            auto toVillage = [] {
              GameRoot* r = GameRoot::Instance();
              HUDBottom* b = r ? r->UISystem().GetUI<HUDBottom>() : nullptr;
              if (!b) return;
              b->ChangePage(kVillage, false, [] { VillageIcons(false); });
              // The instant move runs its end action before the village page shows, and that page
              // brings its side buttons back: they go again once it has.
              VillageIcons(false);
            };
            // A shop without a show animation has shown already.
            if (shop.showPhase() == Kestovar::UIBase::ShowPhase::Shown)
              toVillage();
            else
              Kestovar::UIBase::AddHook(shop.OnUIShowAfter, toVillage);
          },
          [] { VillageIcons(true); });
      return;
    }
    bottom->ChangePage(kVillage, true);
    bottom->SetSideBtnVisible(true);
    return;
  }
  // 1. A won fire stage: the torch joins the bonfire once the village is in view.
  if (isFireStage && !subjugation) {
    if (InGameStage* village = VillageStage())
      if (::InGameFire* fire = village->InGameFire()) fire->IsPlayMergeAnimation = true;
    // The row is copied into the lambda, because the page may hold another battle's row by the
    // time the move ends.
    bottom->ChangePage(kVillage, true, [row = stageData] {
      GameRoot* r = GameRoot::Instance();
      if (r) r->UISystem().OpenUI<PopupFireDim>([row](PopupFireDim& dim) { dim.Init(row); });
    });
    bottom->SetSideBtnVisible(true);
    ReturnDisplayMoney();
    return;
  }
  // 2.
  if (root->Find<TutorialSystem>() && root->TutorialSystem().IsActive("1")) {
    bottom->ChangePage(kVillage, true);
    bottom->SetSideBtnVisible(true);
    ReturnDisplayMoney();
    return;
  }
  // 3.
  if (subjugation) {
    bottom->ChangePage(static_cast<int>(HUDBottom::BottomUIState::Subjugation), true);
    bottom->SetSideBtnVisible(false);
    ReturnDisplayMoney();
    return;
  }
  // 4.
  const int t = IsStartTutorial(true);
  if (IsPagerTutorial(t)) {
    bottom->ChangePage(kVillage, true, [t] { StartTutorialKey(t); });
    bottom->SetSideBtnVisible(true);
    ReturnDisplayMoney();
    return;
  }
  // 5. The reward list lets the held-back counters go once it has shown; it lists what was granted.
  bottom->RefreshStage();
  // Here t is either -1 or the key of the stage's own tutorial, since the pager's keys have
  // returned above. That tutorial starts when the move ends, while the reward list is opened right
  // away.
  bottom->ChangePage(kVillage, true, [t] {
    if (t != -1) StartTutorialKey(t);
  });
  bottom->SetSideBtnVisible(false);
  std::vector<int> types, idxs;
  std::vector<engine::BigInteger> values;
  for (const auto& r : grantedRewards_) {
    types.push_back(r.type);
    idxs.push_back(r.idx);
    values.push_back(r.value);
  }
  root->UISystem().OpenUI<Kestovar::PopupGetRewardInfo>(
      [types, idxs, values](Kestovar::PopupGetRewardInfo& popup) { popup.Init(types, idxs, values, false); });
}

// Gives the key of the tutorial due after this stage, or -1 for none. Candidates are the
// ContentsOpen rows with an idx below 1000 and a stage other than 0. Both the stage just played
// and its result count, so the caller passes in whether it was won.
int PageBattle::IsStartTutorial(bool win) const {
  auto table = Kestovar::PlayerContext::Table<Kestovar::ContentsOpen>();
  if (!table) return -1;
  std::vector<const Kestovar::ContentsOpenData*> candidates;
  for (const auto& row : table->DataList())
    if (row && row->idx() < 1000 && row->stage() != 0) candidates.push_back(row.get());
  auto cleared = [](int key) { return Kestovar::PlayerRules::IsClearTuto(std::to_string(key)); };
  // 2. A main stage with its own tutorial row decides by that row alone.
  if (stageSub == -1) {
    const Kestovar::ContentsOpenData* own = nullptr;
    // The loop does not stop at a match, so if two rows name the same stage the later one decides.
    for (const auto* row : candidates)
      if (row->stage() == stageNum) own = row;
    if (own) {
      const int v = own->value();
      // A value of 0 fits either result, 1 needs a victory and 2 a defeat. If the result does not
      // fit, the answer is -1 even when one of the tutorials further down is still due.
      const bool fits = v == 0 || (v == 1 && win) || (v == 2 && !win);
      if (!fits) return -1;
      return cleared(own->idx()) ? -1 : own->idx();
    }
  }
  auto first = [&](int idx) -> const Kestovar::ContentsOpenData* {
    for (const auto* row : candidates)
      if (row->idx() == idx) return row;
    return nullptr;
  };
  // 3. to 5. The tutorials a player may have passed by.
  if (const auto* row = first(3); row && stageNum >= row->stage() && !cleared(3)) return 3;
  // The stage only has to be reached, not met exactly: if the row names stage 25, a player at
  // stage 30 still gets tutorial 101. When IsSkipAds holds it is passed over and 104 gets its
  // turn.
  if (const auto* row = first(101);
      row && stageNum >= row->stage() && !cleared(101) && !ProjectUtility::IsSkipAds())
    return 101;
  if (const auto* row = first(104); row && stageNum >= row->stage() && !cleared(104)) return 104;
  return -1;
}

void PageBattle::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PageBattle",
      [](engine::GameObject& root) { BuildWidgets(root, root.AddComponent<PageBattle>()); }, true);
}

// Builds the page in code and stores each widget in the member that the other methods use. The
// banners, the speed offer, the subjugation bar and the hero and boss items start hidden and wait
// for Set or a later step to show them.
void PageBattle::BuildWidgets(engine::GameObject& root, PageBattle& page) {
  using Kestovar::SharedPopups;
  Kestovar::PopupTemplateBuilder::BuildScreen(root, page, Kestovar::UIBaseType::Page);
  // The top band: both sides' hit points and strength, the stage title between them.
  engine::GameObject& top = SharedPopups::AddBox(root, "Top", {0, 820}, {1080, 240});
  page.textStage = &SharedPopups::AddText(top, "TextStage", {0, 80}, {400, 50}, 34);
  page.eraIconImage = &SharedPopups::AddImage(top, "EraIcon", {-480, 20}, {80, 80});
  // Each gauge on a bar of its own: a slider belongs to its fill's parent.
  page.sliderPlayerHp =
      &SharedPopups::AddGauge(top, "PlayerHpSlider", {-250, 20}, {380, 30}, {0.2f, 0.6f, 1, 1});
  page.textPlayerHp = &SharedPopups::AddText(top, "PlayerHp", {-250, 20}, {200, 36}, 26);
  page.textPlayerSP = &SharedPopups::AddText(top, "PlayerSp", {-300, -30}, {200, 36}, 26);
  page.textPlayerHeroSp = &SharedPopups::AddText(top, "PlayerHeroSp", {-150, -30}, {160, 36}, 24);
  page.sliderMonsterHp =
      &SharedPopups::AddGauge(top, "MonsterHpSlider", {250, 20}, {380, 30}, {1, 0.3f, 0.2f, 1});
  page.textMonsterHp = &SharedPopups::AddText(top, "MonsterHp", {250, 20}, {200, 36}, 26);
  page.textMonsterSP = &SharedPopups::AddText(top, "MonsterSp", {300, -30}, {200, 36}, 26);
  page.objPlayerSubjHp = &SharedPopups::AddBox(top, "SubjugationHp", {-250, -80}, {300, 40});
  page.textSubjUnitCount = &SharedPopups::AddText(*page.objPlayerSubjHp, "UnitCount", {0, 0}, {300, 40}, 26);
  engine::GameObject& subj = SharedPopups::AddBox(root, "Subjugation", {0, 640}, {600, 80});
  page.subjugationObj = &subj;
  page.subjugationSlider =
      &SharedPopups::AddGauge(subj, "Progress", {0, -10}, {500, 20}, {0.9f, 0.7f, 0.2f, 1});
  auto& progressText = SharedPopups::AddText(subj, "ProgressText", {0, 25}, {300, 36}, 26);
  page.subjugationSliderText = &progressText.gameObject().AddComponent<ProgressText>();
  // The banners of the result.
  page.playerWinResult = &SharedPopups::AddText(root, "Victory", {0, 200}, {800, 140}, 90).gameObject();
  page.monsterWinResult = &SharedPopups::AddText(root, "Defeat", {0, 200}, {800, 140}, 90).gameObject();
  // The controls at the right: speed, its offer and description, auto-respawn, leave.
  engine::GameObject& side = SharedPopups::AddBox(root, "Side", {440, 300}, {180, 600});
  engine::GameObject& speed = SharedPopups::AddBox(side, "SpeedToggle", {0, 200}, {140, 90});
  page.speedToggle = &speed.AddComponent<engine::ui::Toggle>();
  page.toggleOnObjects.push_back(&SharedPopups::AddText(speed, "On", {0, 0}, {140, 90}, 30).gameObject());
  page.toggleOffObjects.push_back(&SharedPopups::AddText(speed, "Off", {0, 0}, {140, 90}, 30).gameObject());
  page.btnShowDesc = &SharedPopups::AddButton(side, "BtnShowDesc", {0, 100}, {140, 90});
  page.btnBuySpeed = &SharedPopups::AddButton(side, "BtnBuySpeed", {-200, 100}, {220, 90});
  page.buySpeedDesc = &SharedPopups::AddBox(side, "BuySpeedDesc", {-260, 100}, {320, 160});
  // Inside the description box the buy button appears and vanishes with the text, so
  // OnClickShowDesc opens and closes both.
  page.btnBuySpeed->transform().SetParent(&page.buySpeedDesc->transform(), false);
  engine::GameObject& autoRes = SharedPopups::AddBox(side, "AutoRespawnToggle", {0, 0}, {140, 90});
  page.autoRespawnToggle = &autoRes.AddComponent<engine::ui::Toggle>();
  page.autoRespawnRegister_ = &autoRes.AddComponent<TutorialRegister>();
  page.autoResOnObj = &SharedPopups::AddText(autoRes, "On", {0, 0}, {140, 90}, 30).gameObject();
  page.autoResOffObj = &SharedPopups::AddText(autoRes, "Off", {0, 0}, {140, 90}, 30).gameObject();
  page.closeBtn = &SharedPopups::AddButton(side, "CloseBtn", {0, -120}, {140, 90});
  page.tutorialHide.push_back(&side);
  // The hero row at the bottom, seven places for a subjugation party; the boss row above it.
  engine::GameObject& heroes = SharedPopups::AddBox(root, "Heroes", {0, -820}, {1000, 160});
  for (int i = 0; i < kSubjugationHeroButtons; ++i) {
    auto& item = ItemBattleCharacterInGame::Build(heroes, ("Hero" + std::to_string(i)).c_str());
    // Seven items 140 apart run from x -420 to 420 and fill the row evenly. An ordinary stage uses
    // the first five, from -420 to 140.
    item.transform().localPosition({-420.0f + 140.0f * i, 0, 0});
    item.gameObject().SetActive(false);
    page.heroItems.push_back(&item);
  }
  engine::GameObject& bosses = SharedPopups::AddBox(root, "Bosses", {0, 560}, {800, 160});
  for (int i = 0; i < kBossButtons; ++i) {
    auto& item = ItemBattleCharacterInGame::Build(bosses, ("Boss" + std::to_string(i)).c_str());
    // The five boss items run from x -280 to 280, centred on their row.
    item.transform().localPosition({-280.0f + 140.0f * i, 0, 0});
    item.gameObject().SetActive(false);
    page.bossItems.push_back(&item);
  }
  for (engine::GameObject* o : {page.playerWinResult.get(), page.monsterWinResult.get(),
                                page.buySpeedDesc.get(), page.subjugationObj.get()})
    o->SetActive(false);
}
