/*
 * Builds the right-hand button column, decides which of its buttons show and opens a popup for
 * each tap. BuildTemplate makes the objects and fills the refs, Awake binds the taps, and Init
 * hangs the column under the HUDQuest anchor and follows the shop's current package, which picks
 * one package slot. Visibility has two levels: ApplyRules and ShowRightIcon switch whole groups,
 * while UpdateADFree and the tutorial setters also reach the button or its look inside a group.
 * They write to the same objects, so the last call wins.
 */
#include "screens/HudRight.h"

#include <string>

#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "core/Utility.h"
#include "data/player/PlayerContext.h"
#include "data/tables/ShopPackage.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes_shop/PopupDailyShop.h"
#include "heroes_shop/PopupPackage.h"
#include "heroes_shop/PopupPackageAdFree.h"
#include "heroes_shop/PopupPiggyBank.h"
#include "heroes_shop/PopupShop.h"
#include "heroes_shop/ShopSystem.h"
#include "progression/PopupAchievement.h"
#include "screens/HUDColumn.h"
#include "screens/HUDQuest.h"
#include "tutorial/TutorialRegister.h"
#include "tutorial/TutorialSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupTemplateBuilder.h"
#include "ui/popups/SharedPopups.h"

namespace {

using Open = ProjectUtility::ContentsOpenType;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  Kestovar::Utility::SetActiveCheck(object.get(), shown);
}

engine::GameObject* ObjectOf(const engine::Ref<engine::ui::Button>& button) {
  engine::ui::Button* b = button.get();
  return b ? &b->gameObject() : nullptr;
}

engine::Transform* TransformOf(const engine::Ref<engine::ui::Button>& button) {
  engine::ui::Button* b = button.get();
  return b ? &b->transform() : nullptr;
}

// The button stays where it is (a target of the tutorial) while its look comes and goes.
void TutorialShow(engine::GameObject* object, bool show) {
  if (!object) return;
  object->SetActive(true);
  // Only child 0 is switched, so the look has to be the first child; an object without children
  // just stays active whatever show says.
  if (object->transform().childCount() > 0) object->transform().GetChild(0)->gameObject().SetActive(show);
}

ShopSystem* Shop() {
  GameRoot* root = GameRoot::Instance();
  return root ? root->Find<ShopSystem>() : nullptr;
}

// Without a shop system the answer is false, so the offer counts as still open to buy.
bool AdsFree() {
  ShopSystem* shop = Shop();
  return shop && shop->IsAdsFree.Value();
}

}  // namespace

HudRight::HudRight() : HUDSlide({HUDType::All, HUDType::OnlyLeft}, NormalSortingOrder) {}

void HudRight::Awake() {
  UIBase::Awake();
  if (engine::GameObject* cheat = ObjectOf(cheatBtn)) cheat->SetActive(false);
  engine::Ref<HudRight> self(this);
  // Each listener keeps a Ref and a member pointer, not a bare this, so a tap after the column is
  // gone does nothing. An unset button is skipped.
  auto bind = [&self](const engine::Ref<engine::ui::Button>& button, void (HudRight::*tap)()) {
    if (engine::ui::Button* b = button.get())
      b->onClick.AddListener([self, tap] {
        if (HudRight* column = self.get()) (column->*tap)();
      });
  };
  // All package slots share one handler, as the offer to open comes from the shop's current index
  // and not from the slot tapped.
  for (const auto& button : packageBtn) bind(button, &HudRight::OnClickPackage);
  bind(adFreeBtn, &HudRight::OnClickBuySpeed);
  bind(shopBtn, &HudRight::OnClickShop);
  bind(piggyBtn, &HudRight::OnClickPiggyBank);
  bind(dailyShopBtn, &HudRight::OnClickDailyShop);
  bind(achievementBtn, &HudRight::OnClickAchievement);
  UpdateADFree();
}

void HudRight::OnEnable() {
  UIBase::OnEnable();
  // Every enable works the groups out afresh, so content opened while the column was off shows up,
  // and an earlier ShowRightIcon(false) does not last.
  ApplyRules();
}

void HudRight::OnShowAfter() {
  UIBase::OnShowAfter();
  CheckAchievementReddotOn();
}

void HudRight::OnDestroy() {
  // Init's subscription captures a bare this, so it must end before the column does.
  dispose.Clear();
}

void HudRight::CustomSortingOrder() {
  UIBase::CustomSortingOrder();
  ApplyNormalOrder();
}

void HudRight::Init() {
  // A second Init would otherwise leave two subscriptions running.
  dispose.Clear();
  // With false the column keeps its local placement and so lands relative to the anchor, not where
  // it stood before. If HUDQuest is not there, the column keeps its parent.
  if (Kestovar::UISystem* ui = Manager())
    if (HUDQuest* container = ui->GetUI<HUDQuest>())
      if (engine::Transform* anchor = container->hudRightTrans.get()) transform().SetParent(anchor, false);
  if (ShopSystem* shop = Shop())
    dispose.Add(shop->CurPackageIdx.Subscribe([this](int idx) { OnChangeCurPackage(idx); }));
  ApplyRules();
}

void HudRight::ApplyRules() {
  GameRoot* root = GameRoot::Instance();
  auto* tutorial = root ? root->Find<TutorialSystem>() : nullptr;
  // No tutorial system means no package offer, the same as an uncleared tutorial.
  SetShown(packageObj, tutorial && tutorial->IsClearTuto(PackageTutorial));
  SetShown(shopObj, ProjectUtility::IsContentsOpen(Open::ShopHeroGacha));
  SetShown(dailyShopObj, ProjectUtility::IsContentsOpen(Open::DailyShop));
  SetShown(piggyObj, ProjectUtility::IsContentsOpen(Open::ShopHeroGacha));
  // This switches the group; UpdateADFree switches the button inside it by the shop's own flag.
  // The offer is seen only while both are active.
  SetShown(adFreeObj, ProjectUtility::IsContentsOpen(Open::AdsFree) && !ProjectUtility::IsSkipAds());
  // Shown with the main quests: both follow the player's progress from the first upgrades on.
  SetShown(achievementObj, ProjectUtility::IsContentsOpen(Open::UnitUpgrade));
}

void HudRight::UpdateADFree() {
  engine::GameObject* button = ObjectOf(adFreeBtn);
  if (!button) return;
  button->SetActive(!AdsFree() && ProjectUtility::IsContentsOpen(Open::AdsFree));
}

// Showing is no override: true goes back to the content rules, so a feature still shut stays
// hidden. The package and ads-free groups are left alone either way.
void HudRight::ShowRightIcon(bool show) {
  if (!show) {
    SetShown(shopObj, false);
    SetShown(piggyObj, false);
    SetShown(dailyShopObj, false);
    SetShown(achievementObj, false);
    return;
  }
  SetShown(shopObj, ProjectUtility::IsContentsOpen(Open::ShopHeroGacha));
  SetShown(dailyShopObj, ProjectUtility::IsContentsOpen(Open::DailyShop));
  SetShown(piggyObj, ProjectUtility::IsContentsOpen(Open::ShopHeroGacha));
  SetShown(achievementObj, ProjectUtility::IsContentsOpen(Open::UnitUpgrade));
}

void HudRight::OnChangeCurPackage(int idx) {
  auto table = Kestovar::PlayerContext::Table<Kestovar::ShopPackage>();
  auto row = table ? table->GetData(idx) : nullptr;
  // An index without a row leaves the slot on show as it was.
  if (!row) return;
  // Orders count from 1 and slots from 0: order 2 shows packageBtn[1] and hides the other two. An
  // order past the last slot hides them all.
  for (size_t i = 0; i < packageBtn.size(); ++i)
    Kestovar::Utility::SetActiveCheck(ObjectOf(packageBtn[i]), row->order() == static_cast<int>(i) + 1);
}

void HudRight::SetPackageBtnShow(bool show) {
  // Here the group itself is the target, since its first child is the Look box that holds all the
  // package slots.
  TutorialShow(packageObj.get(), show);
}

// The button stands in its column group, which the column hides while the feature is shut: the
// tutorial that brings the button in brings its group in with it (the look below shows or not).
void HudRight::SetPiggyBtnTutorial(bool show) {
  SetShown(piggyObj, true);
  TutorialShow(ObjectOf(piggyBtn), show);
}

void HudRight::SetAdsBtnTutorial(bool show) {
  // The group is forced on even when its content is shut; the next ApplyRules puts it back under
  // the rules.
  SetShown(adFreeObj, true);
  TutorialShow(ObjectOf(adFreeBtn), show);
}

void HudRight::SetShopBtnTutorial(bool show) {
  SetShown(shopObj, true);
  TutorialShow(ObjectOf(shopBtn), show);
}

engine::Transform* HudRight::GetShopTrans() const {
  return TransformOf(shopBtn);
}

engine::Transform* HudRight::GetPackageTrans() const {
  // The first slot serves for whichever offer is on show: the template lays all the slots on the
  // same spot, so its position holds even while it is inactive.
  return packageBtn.empty() ? nullptr : TransformOf(packageBtn.front());
}

engine::Transform* HudRight::GetPiggyTrans() const {
  return TransformOf(piggyBtn);
}

engine::Transform* HudRight::GetNoadsTrans() const {
  return TransformOf(adFreeBtn);
}

// ---- Taps

void HudRight::OnClickPackage() {
  Kestovar::UISystem* ui = Manager();
  ShopSystem* shop = Shop();
  if (!ui || !shop) return;
  // The offer of the moment of the tap, not of the moment the popup arrives.
  const int idx = shop->CurPackageIdx.Value();
  ui->OpenUI<PopupPackage>([idx](PopupPackage& popup) { popup.Set(idx); });
}

void HudRight::OnClickShop() {
  if (Kestovar::UISystem* ui = Manager()) ui->OpenUI<PopupShop>([](PopupShop& popup) { popup.Show(); });
}

void HudRight::OnClickDailyShop() {
  if (Kestovar::UISystem* ui = Manager())
    ui->OpenUI<PopupDailyShop>([](PopupDailyShop& popup) { popup.Init(); });
}

void HudRight::OnClickAchievement() {
  if (Kestovar::UISystem* ui = Manager())
    ui->OpenUI<PopupAchievement>([](PopupAchievement& popup) { popup.Init(); });
}

void HudRight::OnClickPiggyBank() {
  if (Kestovar::UISystem* ui = Manager())
    ui->OpenUI<PopupPiggyBank>([](PopupPiggyBank& popup) { popup.Init(false, nullptr); });
}

void HudRight::OnClickBuySpeed() {
  // The button may still be up when the purchase is already made, so the tap asks the shop again.
  if (AdsFree()) return;
  if (Kestovar::UISystem* ui = Manager()) ui->OpenUI<PopupPackageAdFree>();
}

// ---- Template

namespace {

constexpr float kButton = 150;
constexpr float kSlideDistance = 400;

engine::ui::Button& Group(engine::GameObject& column, const char* name, const char* caption, float y,
                          engine::Ref<engine::GameObject>* group) {
  return Kestovar::HUDColumn::AddGroupButton(column, name, caption, y, kButton, group);
}

}  // namespace

void HudRight::BuildTemplate(engine::GameObject& root) {
  auto& right = root.AddComponent<HudRight>();
  Kestovar::PopupTemplateBuilder::BuildScreen(root, right, Kestovar::UIBaseType::Page, false);
  auto column = engine::GameObject::CreateUI("Column", &root.transform());
  if (engine::ui::RectTransform* rt = column->rectTransform()) {
    rt->anchorMin({0.5f, 0.5f});
    rt->anchorMax({0.5f, 0.5f});
    rt->pivot({0.5f, 0.5f});
    rt->sizeDelta({kButton, 1000});
  }
  engine::tween::TweenAnimation& slide = AddSlideTween(*column, kSlideDistance, 0);
  BindSlideTween(slide, right);
  right.appearTween.emplace_back(&slide);

  engine::GameObject& packages =
      Kestovar::SharedPopups::AddBox(*column, "Package", {0, 400}, {kButton, kButton});
  right.packageObj = &packages;
  // The group's first child carries its look, so the tutorial can hide it in place.
  engine::GameObject& look = Kestovar::SharedPopups::AddBox(packages, "Look", {0, 0}, {kButton, kButton});
  // Slot i is named and matched by i + 1, so these three cover orders 1 to 3; a further order in
  // the table needs another slot here.
  for (int i = 0; i < 3; ++i) {
    engine::ui::Text* label = nullptr;
    engine::ui::Button& button = Kestovar::SharedPopups::AddButton(look, "PackageBtn" + std::to_string(i + 1),
                                                                   {0, 0}, {kButton, kButton}, &label);
    if (label) label->text(Kestovar::SharedPopups::Text("str_hud_package"));
    right.packageBtn.emplace_back(&button);
  }
  // The rows step down by 170, a 150 button and a gap of 20: 220, 50, -120, -290, then -460 for
  // the cheat button and -630 for the achievements.
  right.shopBtn = &Group(*column, "Shop", "str_hud_shop", 220, &right.shopObj);
  // The shop is where the hero tutorial's first draw is made.
  right.shopBtn->gameObject().AddComponent<TutorialRegister>().index = TutorialIdent::HeroGachaBtn;
  right.dailyShopBtn = &Group(*column, "DailyShop", "str_hud_daily_shop", 50, &right.dailyShopObj);
  right.piggyBtn = &Group(*column, "Piggy", "str_shop_piggybank_name", -120, &right.piggyObj);
  right.adFreeBtn = &Group(*column, "AdFree", "str_hud_ads_free", -290, &right.adFreeObj);
  right.achievementBtn = &Group(*column, "Achievement", "str_hud_achievement", -630, &right.achievementObj);
  engine::ui::Button& cheat = Kestovar::SharedPopups::AddButton(*column, "Cheat", {0, -460}, {100, 60});
  // Awake hides the button through this ref.
  right.cheatBtn = &cheat;
}

void HudRight::RegisterAssets(engine::AssetCatalog& catalog) {
  catalog.RegisterTemplate(std::string(uiPath.Path), "HudRight", &HudRight::BuildTemplate, true);
}
