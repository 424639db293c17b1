/*
 * Scripts the tutorial's two fights on top of the ordinary battle page. Init resets the page,
 * loads the stage row, starts the battle object and hooks its four callbacks; from then on those
 * callbacks drive the script. Hit-point reports trigger speech bubbles, the pause that offers the
 * heroes and the extra boss, while the start and result callbacks schedule delayed steps. Each
 * Init raises serial_, and every delayed step compares its own copy with it before touching the
 * page. The conversation flags and heroEnable are not reset by Init, so they carry over from the
 * first battle to the second.
 */
#include "battle_screens/PageTutorialBattle.h"

#include <memory>
#include <string>

#include "battle/InGameTutorial.h"
#include "battle/InGameTutorialBattle.h"
#include "battle_screens/BattleRewards.h"
#include "battle_screens/ItemBattleCharacterInGame.h"
#include "battle_screens/PopupTutorialBattleResult.h"
#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/KvLog.h"
#include "core/ProjectUtility.h"
#include "core/effects/EffectSystem.h"
#include "core/effects/UnitDialogEffect.h"
#include "core/effects/UnitDialogEnemyEffect.h"
#include "data/player/EraData.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageData.h"
#include "data/tables/BattleStage.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/system/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupMessage.h"
#include "ui/popups/SharedPopups.h"
#include "village/InGameMode.h"
#include "village/InGameSystem.h"
#include "village/PanAndZoom.h"

namespace {

// Upper bound for the hero loops; each of them also stops at the size of the list it reads, so
// shorter lists are fine.
constexpr int kTutorialHeroes = 5;
constexpr int kBubbleSize = 60;
constexpr float kBubbleSeconds = 1.5f;
constexpr float kHeroCallDelay = 2.0f;
// Multiplied by the hero's place in the list, so the heroes arrive one after another.
constexpr float kHeroStep = 0.1f;
constexpr float kBannerDelay = 0.5f;
// Counted from the banner and not from the result: the popup opens 0.5 + 1.0 = 1.5 seconds after
// the battle reports its result.
constexpr float kPopupDelay = 1.0f;

// Null when there is no root or no current in-game mode, so each caller tests the pointer before
// using it.
PanAndZoom* ModeCamera() {
  GameRoot* root = GameRoot::Instance();
  InGameMode* mode = root ? root->InGameSystem().CurInGame.get() : nullptr;
  return mode ? mode->IngameCamera() : nullptr;
}

void Active(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* o = object.get()) o->SetActive(value);
}

}  // namespace

void PageTutorialBattle::Awake() {
  PageBattle::Awake();
  // The listener holds a Ref and tests it on each tap instead of capturing the bare this pointer.
  engine::Ref<PageTutorialBattle> self(this);
  if (heroRespawnBtn)
    heroRespawnBtn->onClick.AddListener([self] {
      if (self) self->OnClickHeroRespawn();
    });
}

void PageTutorialBattle::Init(int StageNum, int StageSub, InGameTutorialBattle* _ingameTutorialBattle) {
  // Raised before anything else, so that hero calls, banners and popups still waiting from an
  // earlier battle find a different number and drop out.
  ++serial_;
  // 1.
  ingameTutorialBattle = _ingameTutorialBattle;
  UpdateADFree();
  if (heroRespawnBtn) heroRespawnBtn->gameObject().SetActive(false);
  // Must come before InitHero, which shows the first items again. In the reverse order a battle
  // that starts with heroEnable already set would lose its hero buttons.
  for (auto& item : heroItems)
    if (item) item->gameObject().SetActive(false);
  // 2.
  if (heroEnable) InitHero();
  // 3.
  heroRespawn = false;
  // With heroRespawn cleared just above, the heroes can be called once more in this battle;
  // heroEnable stays as it was.
  checkCameraPos = true;
  if (PanAndZoom* cam = ModeCamera()) mainCamTF = &cam->transform();
  isPlayerWin = false;
  EndBattle = false;
  stageNum = StageNum;
  stageSub = StageSub;
  // Decides the script for the rest of the battle: the monster-side bubbles and the boss, the
  // automatic hero call and the lastBattle mark of the result popup.
  secondBattle_ = StageNum == InGameTutorial::TutorialStageNum2;
  // 4.
  Active(objPlayerSubjHp, false);
  auto stages = Kestovar::PlayerContext::Table<Kestovar::BattleStage>();
  // A missing table and a missing row both end as null. That is logged, and the setup goes on
  // without monsters.
  stageData = stages ? stages->GetData({StageNum, StageSub}) : nullptr;
  if (!stageData)
    KvLog::LogError(engine::Format("PageTutorialBattle: no stage row ({0}, {1})", StageNum, StageSub));
  // 5.
  if (textStage) {
    // A stage number other than these two leaves the previous text in place; the label is shown in
    // either case.
    if (StageNum == InGameTutorial::TutorialStageNum2)
      textStage->text(Kestovar::SharedPopups::Text("str_chapter_13"));
    else if (StageNum == 10001)
      textStage->text(Kestovar::SharedPopups::Text("str_chapter_6"));
    textStage->gameObject().SetActive(true);
  }
  // 6.
  Active(playerWinResult, false);
  Active(monsterWinResult, false);
  for (auto& item : bossItems)
    if (item) item->gameObject().SetActive(false);
  // 7. A missing row fights an empty list.
  Active(subjugationObj, false);
  InGameBattle::UnitInfoList monsters;
  if (stageData) {
    const auto& ids = stageData->monster_idx();
    const auto& counts = stageData->appear_value();
    // The two columns are read in pairs and the shorter one sets the length: three ids with two
    // counts give two entries, and the third id is ignored.
    for (size_t i = 0; i < ids.size() && i < counts.size(); ++i)
      monsters.push_back(
          std::make_shared<InGameBattle::UnitInfo>(InGameBattle::UnitInfo{ids[i], counts[i], 0, 0}));
  }
  // 8. and 9.
  engine::Ref<PageTutorialBattle> self(this);
  if (InGameTutorialBattle* battle = _ingameTutorialBattle) {
    battle->UserUnitCnt(!secondBattle_);
    // The second argument is true just for an existing row whose stage_sub is not -1; a missing
    // row passes false.
    battle->Init(monsters, stageData && stageData->stage_sub() != -1, false);
    // The four handlers go through the page's own OnTutorial methods, which run the script first
    // and then, for hit points, the common display of PageBattle.
    battle->OnChangePlayerHP = [self](const engine::BigInteger& cur, float ratio) {
      if (self) self->OnTutorialPlayerHP(cur, ratio);
    };
    battle->OnStartBattle = [self] {
      if (self) self->OnTutorialStartBattle();
    };
    battle->OnResult = [self](bool win) {
      if (self) self->OnTutorialResult(win);
    };
    battle->OnChangeMonsterHP = [self](const engine::BigInteger& cur, float ratio) {
      if (self) self->OnTutorialMonsterHP(cur, ratio);
    };
  } else {
    KvLog::LogError("PageTutorialBattle: no tutorial battle to start");
  }
  // Both bars are filled by hand here, because the handlers only write them once the battle
  // reports a change; otherwise the end of the previous battle would stay visible.
  if (textPlayerHp) textPlayerHp->text("100%");
  if (sliderPlayerHp) sliderPlayerHp->value(1);
  if (textMonsterHp) textMonsterHp->text("100%");
  if (sliderMonsterHp) sliderMonsterHp->value(1);
  // 10. The player's own army and heroes, not the tutorial's.
  ::StageData* stage = Kestovar::PlayerContext::Stage();
  if (textPlayerSP) textPlayerSP->text(std::to_string(ProjectUtility::GetTotalSP()));
  const int heroSum = stage ? Kestovar::StageEntryPower::HeroShare(stage->HeroSlot) : 0;
  if (textPlayerHeroSp) {
    // A hero share of 0 hides the label, so "(+0)" is not displayed.
    textPlayerHeroSp->gameObject().SetActive(heroSum > 0);
    textPlayerHeroSp->text(Kestovar::GainText(engine::Format("(+{0})", heroSum)));
  }
  if (textMonsterSP)
    textMonsterSP->text(std::to_string(ProjectUtility::GetMonsterStageSp(StageNum, StageSub)));
  // 11.
  if (eraIconImage && stage && stage->EraState)
    if (Kestovar::Config* config = Kestovar::Config::Instance())
      eraIconImage->sprite(
          config->GetDynamicImg(engine::Format("Dynamic_Icon_ClassEmblem_{0}", stage->EraState->CurrentEra)));
}

// Fills the hero buttons from the battle's userHeroList, so ingameTutorialBattle has to be set
// first. Runs from HeroEnable in the battle that unlocks the heroes, and directly from Init in
// later ones.
void PageTutorialBattle::InitHero() {
  InGameTutorialBattle* battle = ingameTutorialBattle.get();
  engine::Ref<PageTutorialBattle> self(this);
  // The tapped slot is ignored: a tap on any hero does the same as the large button and calls the
  // whole group.
  auto click = [self](int) {
    if (self) self->OnClickHeroRespawn();
  };
  for (int i = 0; i < kTutorialHeroes && i < static_cast<int>(heroItems.size()); ++i) {
    ItemBattleCharacterInGame* item = heroItems[static_cast<size_t>(i)].get();
    if (!item) continue;
    // Without a battle, or past the end of its list, the item is still shown but gets -1 in place
    // of a hero.
    const int hero = battle && i < static_cast<int>(battle->userHeroList.size())
                         ? battle->userHeroList[static_cast<size_t>(i)]
                         : -1;
    item->gameObject().SetActive(true);
    item->TutorialShowQuestArrow();
    item->Init(hero, hero, false, true, click, false);
    item->SetBtnEnable(true);
    item->isTutorialBattle = true;
  }
}

// heroEnable stays true from here on. That keeps the pause from coming a second time and makes the
// next Init show the heroes straight away.
void PageTutorialBattle::HeroEnable() {
  heroEnable = true;
  InitHero();
  if (heroRespawnBtn) heroRespawnBtn->gameObject().SetActive(true);
}

void PageTutorialBattle::OnClickHeroRespawn() {
  // Reached from the large button, the hero items and the timer of the second battle; the flag
  // lets the first of them through and ignores the rest until the next Init.
  if (heroRespawn) return;
  for (int i = 0; i < kTutorialHeroes && i < static_cast<int>(heroItems.size()); ++i)
    if (ItemBattleCharacterInGame* item = heroItems[static_cast<size_t>(i)].get()) item->HideArrowNow();
  if (InGameTutorialBattle* battle = ingameTutorialBattle.get()) {
    const int n = std::min(kTutorialHeroes, static_cast<int>(battle->userHeroList.size()));
    // The first hero comes at once and the others follow by timer: with five heroes, at 0, 0.1,
    // 0.2, 0.3 and 0.4 seconds.
    if (n > 0) battle->RespawnHero(battle->userHeroList[0], true);
    GameRoot* root = GameRoot::Instance();
    engine::Ref<PageTutorialBattle> self(this);
    const int serial = serial_;
    for (int k = 1; k < n && root; ++k) {
      const int hero = battle->userHeroList[static_cast<size_t>(k)];
      root->WaitTimeAndCallback(kHeroStep * static_cast<float>(k), [self, serial, hero] {
        PageTutorialBattle* page = self.get();
        if (!page || page->serial_ != serial) return;
        // The battle is fetched again from the page when the timer fires, not kept as a raw
        // pointer during the wait.
        if (InGameTutorialBattle* b = page->ingameTutorialBattle.get()) b->RespawnHero(hero, true);
      });
    }
  }
  heroRespawn = true;
  if (heroRespawnBtn) heroRespawnBtn->gameObject().SetActive(false);
  // Ends the pause that OnTutorialPlayerHP starts below half health. It runs even when there was
  // no battle to call heroes into, so a tap always gets time going again.
  engine::Time::timeScale(1.0f);
}

void PageTutorialBattle::Bubble(bool enemy, const char* key) {
  InGameTutorialBattle* battle = ingameTutorialBattle.get();
  engine::Transform* anchor = battle ? battle->GetRandomLiveUnitTF(enemy) : nullptr;
  GameRoot* root = GameRoot::Instance();
  // The callers set their flag before calling, so a bubble dropped here is not tried again on the
  // next hit.
  if (!anchor || !root || !root->Find<EffectSystem>()) return;
  engine::Ref<engine::Transform> followed(anchor);
  std::string text(key);
  auto set = [followed, text](UnitDialogEffect* bubble) {
    if (!bubble) return;
    bubble->SetText(text, kBubbleSeconds, followed.get());
    bubble->SetTextSize(kBubbleSize);
    bubble->SetAnchor({0, 40});
  };
  // The enemy bubble is a separate effect type; the small lambda passes it on to the same setup.
  if (enemy)
    root->EffectSystem().MultiPlay<UnitDialogEnemyEffect>(
        anchor->position(), [set](UnitDialogEnemyEffect* bubble) { set(bubble); }, anchor);
  else
    root->EffectSystem().MultiPlay<UnitDialogEffect>(anchor->position(), set, anchor);
}

void PageTutorialBattle::OnTutorialPlayerHP(const engine::BigInteger& cur, float ratio) {
  // One step at most per report, in order. If a single blow takes the ratio from 0.9 to 0.45, that
  // report plays the first bubble, the next one the second, and the third starts the pause.
  if (ratio < 0.8f && !firstConversation) {
    firstConversation = true;
    Bubble(false, "str_tutorial_conversation_1");
  } else if (ratio < 0.6f && !secondConversation) {
    secondConversation = true;
    Bubble(false, "str_tutorial_conversation_2");
  } else if (ratio < 0.5f && !heroEnable && !heroRespawn) {
    // Once the heroes were called in this battle no tap is left to end a pause: none starts.
    engine::Time::timeScale(0);
    HeroEnable();
  }
  PageBattle::OnChangePlayerHP(cur, ratio);
}

void PageTutorialBattle::OnTutorialMonsterHP(const engine::BigInteger& cur, float ratio) {
  // In the first battle the monsters' losses trigger nothing and only reach the common display. In
  // the second, the steps at 0.8, 0.6 and 0.5 run one per report, as on the player's side.
  if (secondBattle_) {
    if (ratio < 0.8f && !thridConversation) {
      thridConversation = true;
      Bubble(false, "str_tutorial_conversation_3");
    } else if (ratio < 0.6f && !fourConversation) {
      fourConversation = true;
      Bubble(true, "str_tutorial_conversation_4");
    } else if (ratio < 0.5f && !fifthConversation) {
      fifthConversation = true;
      if (InGameTutorialBattle* battle = ingameTutorialBattle.get()) battle->RespawnBoss();
    }
  }
  PageBattle::OnChangeMonsterHP(cur, ratio);
}

void PageTutorialBattle::OnTutorialStartBattle() {
  for (int i = 0; i < kTutorialHeroes && i < static_cast<int>(heroItems.size()); ++i)
    if (ItemBattleCharacterInGame* item = heroItems[static_cast<size_t>(i)].get()) item->ShowArrowNow();
  GameRoot* root = GameRoot::Instance();
  if (!secondBattle_ || !root) return;
  engine::Ref<PageTutorialBattle> self(this);
  const int serial = serial_;
  // The second battle needs no tap: the heroes are called after two seconds, unless the player was
  // faster, in which case OnClickHeroRespawn returns at its guard.
  root->WaitTimeAndCallback(kHeroCallDelay, [self, serial] {
    if (PageTutorialBattle* page = self.get(); page && page->serial_ == serial) page->OnClickHeroRespawn();
  });
}

void PageTutorialBattle::OnTutorialResult(bool win) {
  // Stored at once, while the banner and the popup read it from the page later.
  isPlayerWin = win;
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  engine::Ref<PageTutorialBattle> self(this);
  const int serial = serial_;
  root->WaitTimeAndCallback(kBannerDelay, [self, serial] {
    PageTutorialBattle* page = self.get();
    if (!page || page->serial_ != serial) return;
    page->EndBattle = true;
    engine::Time::timeScale(1.0f);
    Active(page->playerWinResult, page->isPlayerWin);
    Active(page->monsterWinResult, !page->isPlayerWin);
    GameRoot* r = GameRoot::Instance();
    if (!r) return;
    // An open message box is closed so that it does not stand between the player and the result.
    if (auto* message = r->UISystem().GetUI<Kestovar::PopupMessage>();
        message && message->gameObject().activeSelf())
      message->Hide();
    r->WaitTimeAndCallback(kPopupDelay, [self, serial] {
      PageTutorialBattle* p = self.get();
      GameRoot* g = GameRoot::Instance();
      if (!p || p->serial_ != serial || !g) return;
      const bool won = p->isPlayerWin;
      const bool last = p->secondBattle_;
      g->UISystem().OpenUI<PopupTutorialBattleResult>([won, last](PopupTutorialBattleResult& popup) {
        popup.lastBattle = last;
        popup.Set(won);
      });
    });
  });
}

void PageTutorialBattle::OnShowBefore() {
  // The common preparation only: the tutorial has no HUD, pager or stage controller to put away.
  Kestovar::UIBase::OnShowBefore();
  // The camera is held still while the page is up. OnHideBefore releases the bounds check and the
  // freeze; the follow ended here is not resumed there.
  if (PanAndZoom* cam = ModeCamera()) {
    cam->EndFollow();
    cam->StopBoundsCheck(true);
    cam->FreezeMove(true);
  }
}

void PageTutorialBattle::OnHideBefore() {
  if (PanAndZoom* cam = ModeCamera()) {
    cam->StopBoundsCheck(false);
    cam->FreezeMove(false);
  }
}

void PageTutorialBattle::Hide() {
  // Takes back the mark set in InitHero, on every item and not just the first five.
  for (auto& item : heroItems)
    if (item) item->isTutorialBattle = false;
}

void PageTutorialBattle::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(
      std::string(uiPath.Path), "PageTutorialBattle",
      [](engine::GameObject& root) {
        auto& page = root.AddComponent<PageTutorialBattle>();
        BuildWidgets(root, page);
        // Under a holder of its own: showing the page activates the page's direct children.
        engine::GameObject& holder = Kestovar::SharedPopups::AddBox(root, "HeroCall", {0, -640}, {360, 110});
        page.heroRespawnBtn =
            &Kestovar::SharedPopups::AddButton(holder, "HeroRespawnBtn", {0, 0}, {360, 110});
        // Stays hidden until HeroEnable shows it.
        page.heroRespawnBtn->gameObject().SetActive(false);
      },
      true);
}
