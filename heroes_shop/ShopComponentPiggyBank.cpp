/*
 * Shows the gems saved in the player's piggy bank against a table row's minimum and cap, and sells
 * them in one in-app purchase. PiggyBankParts holds the widgets and the selling logic, while
 * ShopComponentPiggyBank places them in the shop and owns the row, read once in Awake. Prepare
 * writes what stays fixed for a row, Show what changes with the bank. After a sale the purchase
 * callback grants the gems, empties the bank, saves and only then reports back, so the redraw that
 * follows reads the emptied bank.
 */
#include "heroes_shop/ShopComponentPiggyBank.h"

#include <functional>
#include <string>

#include "core/Config.h"
#include "core/GameRoot.h"
#include "core/ProjectUtility.h"
#include "data/player/KvParameter.h"
#include "data/player/PlayerContext.h"
#include "data/player/StageClearData.h"
#include "data/player/StageData.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/ShopPiggybank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/HUDGoods.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::PlayerContext;
using Kestovar::SharedPopups;

namespace {
constexpr int kCurrency = static_cast<int>(Kestovar::Config::RewardType::Currency);
constexpr int kGem = static_cast<int>(Kestovar::Config::CurrencyID::Cash);

// Without user data the bank counts as empty, so the views still draw and a row with a positive
// minimum cannot be bought.
int BankGems() {
  auto* user = PlayerContext::UserData();
  return user ? user->PiggyBankSave.Value() : 0;
}
}  // namespace

std::shared_ptr<Kestovar::ShopPiggybankData> PiggyBankParts::FirstRow() {
  auto table = PlayerContext::Table<Kestovar::ShopPiggybank>();
  if (!table || table->DataList().empty()) {
    engine::Debug::LogError("ShopPiggybank: no row; the piggy bank shows nothing and cannot be bought");
    return nullptr;
  }
  // Only the front row is used; further rows in the table have no effect.
  return table->DataList().front();
}

// Run before Show: the slider gets raw gem counts, not fractions, so its range must already match
// the row. With a max of 500, a value of 250 then fills half the bar. Each widget is optional and
// skipped when its reference is empty.
void PiggyBankParts::Prepare(const Kestovar::ShopPiggybankData& row, engine::ui::Text* tag) const {
  if (auto* slider = gemSlider.get()) {
    slider->minValue(0);
    slider->maxValue(static_cast<float>(row.max()));
  }
  if (auto* t = minRewardText.get()) t->text(std::to_string(row.min()));
  if (auto* t = maxRewardText.get()) t->text(std::to_string(row.max()));
  if (tag) tag->text(SharedPopups::Format("str_cost_sale_rate_2", row.sale_tag()));
}

// Reads the bank afresh on each call and returns the amount, so the caller can choose its own text
// from the same number the widgets show.
int PiggyBankParts::Show(const Kestovar::ShopPiggybankData& row) const {
  const int v = BankGems();
  if (auto* slider = gemSlider.get()) slider->value(static_cast<float>(v));
  if (auto* t = gemSliderText.get()) t->text(std::to_string(v));
  if (auto* t = rewardText.get()) t->text(std::to_string(v));
  // The minimum itself is enough: with a min of 100, 99 gems disable the button and 100 enable it.
  // Purchase tests the same limit, so change both together.
  if (auto* b = buyBtn.get()) b->interactable(v >= row.min());
  // The fill changes colour on reaching the cap, not after it: with a max of 500, 499 is still
  // normal and 500 is full.
  if (auto* fill = gemSliderFill.get())
    if (auto* config = Kestovar::Config::Instance())
      fill->color(config->GetImageColor(v < row.max() ? "ProgressFill_Normal" : "ProgressFill_Max"));
  if (auto* t = buyBtnText.get()) t->text(row.price());
  return v;
}

// The amount is read once, before the store is asked, and carried into the callback. The flight
// and `done` both need it, and by the time `done` runs the bank has been reset.
void PiggyBankParts::Purchase(const std::shared_ptr<Kestovar::ShopPiggybankData>& row,
                              InAppPurchaseLocation location, engine::Transform* from,
                              engine::Ref<HUDGoods> target, std::function<void(int)> done) {
  if (!row) return;
  const int v = BankGems();
  // Tested again here because the button is only as fresh as the last Show.
  if (v < row->min()) return;
  GameRoot* root = GameRoot::Instance();
  if (!root) return;
  // Copied now as a plain position, so the callback doesn't depend on the transform still
  // existing. Without one the flight starts at the origin.
  const engine::Vector3 start = from ? from->position() : engine::Vector3{0, 0, 0};
  root->ShopSystem().InappPurchase(
      row->product_id(), row->idx(), location, [v, start, target, done = std::move(done)] {
        // The flight grants the gems as it starts, so they are the player's before the save.
        if (HUDGoods* goods = target.get())
          ProjectUtility::PlayGoodsEffect(*goods, start, kCurrency, kGem, engine::BigInteger(v), false, {}, 0,
                                          "", false, true, false, true);
        else
          ProjectUtility::PlayGoodsEffect(start, kCurrency, kGem, engine::BigInteger(v), false, {}, 0, "",
                                          false, true, false, true);
        // Reset and save come after the grant, so one save holds both the new gems and the emptied
        // bank. Saving before the reset would store the gems beside a bank that is still full.
        if (auto* user = PlayerContext::UserData()) {
          user->ResetPiggyBank();
          user->Save(false);
        }
        // Last, because the shop's handler redraws from the bank and must find it already reset.
        if (done) done(v);
      });
}

// Takes the amount from the caller, since the bank is already empty when a sale is reported.
void PiggyBankParts::SendSold(const std::string& place, int gems) {
  // Before the first main-stage clear there is no highest stage: it counts as stage 0.
  auto* stage = PlayerContext::Stage();
  const int high = stage && stage->MainHighStage ? stage->MainHighStage->stageNum : 0;
  PlayerContext::SendEvent(
      "m_piggy_bank", {KvParameter("stage", high), KvParameter("place", place), KvParameter("value", gems)});
}

// Fills the references that Prepare, Show and the tap listener rely on, so it has to run before
// the owning view wakes.
void PiggyBankParts::Build(engine::GameObject& parent) {
  engine::GameObject& bar = SharedPopups::AddBox(parent, "GemSlider", {0, -40}, {700, 44});
  bar.AddComponent<engine::ui::Image>().color({0.2f, 0.2f, 0.2f, 1});
  engine::ui::Image& fill = SharedPopups::AddImage(bar, "Fill", {0, 0}, {0, 0}, {0.3f, 0.7f, 1, 1});
  // The slider moves the fill's right edge; the fill spans the bar up to it.
  engine::ui::RectTransform* fillRect = fill.gameObject().rectTransform();
  // Both anchors start at the left edge and span the full height; with no extra size the fill
  // begins at zero width.
  fillRect->anchorMin({0, 0});
  fillRect->anchorMax({0, 1});
  fillRect->sizeDelta({0, 0});
  auto& slider = bar.AddComponent<engine::ui::Slider>();
  slider.fillRect = fillRect;
  // Display only: otherwise the player could drag the bar away from the real gem count.
  slider.interactable(false);
  gemSlider = &slider;
  gemSliderFill = &fill;
  gemSliderText = &SharedPopups::AddText(bar, "GemSliderText", {0, 0}, {700, 44}, 26);
  minRewardText = &SharedPopups::AddText(parent, "MinRewardText", {-300, -90}, {160, 40}, 24);
  maxRewardText = &SharedPopups::AddText(parent, "MaxRewardText", {300, -90}, {160, 40}, 24);
  SharedPopups::AddImage(parent, "RewardIcon", {-60, 60}, {64, 64})
      .sprite(ProjectUtility::GetRewardIconImg(Kestovar::Config::RewardType::Currency, kGem));
  rewardText = &SharedPopups::AddText(parent, "RewardText", {60, 60}, {200, 64}, 40);
  engine::ui::Text* label = nullptr;
  buyBtn = &SharedPopups::AddButton(parent, "BuyBtn", {0, -190}, {340, 110}, &label);
  buyBtnText = label;
}

// ---- the shop section

void ShopComponentPiggyBank::Awake() {
  // Without a row the view stays as built and a tap ends at the null check in Purchase.
  tableData = PiggyBankParts::FirstRow();
  if (tableData) parts.Prepare(*tableData, saleText.get());
  engine::Ref<ShopComponentPiggyBank> self(this);
  if (auto* b = parts.buyBtn.get())
    b->onClick.AddListener([self] {
      if (self) self->OnClickPurchase();
    });
}

// Also called after a sale to redraw. The counter is stored even when there is no row.
void ShopComponentPiggyBank::Set(HUDGoods* goods) {
  gemInfo = goods;
  if (!tableData) return;
  const int v = parts.Show(*tableData);
  // Below the cap the first notice shows, at the cap or above the second.
  if (auto* t = descText.get())
    t->text(SharedPopups::Text(v < tableData->max() ? "str_piggybank_notic_1" : "str_piggybank_notic_2"));
}

void ShopComponentPiggyBank::OnClickPurchase() {
  engine::Ref<ShopComponentPiggyBank> self(this);
  // The gems fly from the pig to the counter last given to Set. The event is sent outside the
  // check on self, so a sale is still reported when the section has gone in the meantime.
  PiggyBankParts::Purchase(tableData, InAppPurchaseLocation::shop, pigTrans.get(), gemInfo, [self](int gems) {
    if (self) self->Set(self->gemInfo.get());
    PiggyBankParts::SendSold("shop", gems);
  });
}

ShopComponentPiggyBank& ShopComponentPiggyBank::Build(engine::GameObject& parent) {
  // Built outside a template too: the components wake once their references are set.
  engine::ConstructionScope scope;
  engine::GameObject& box = SharedPopups::AddBox(parent, "ShopComponentPiggyBank", {0, 0}, {1000, 520});
  box.AddComponent<engine::ui::Image>().color({0.3f, 0.22f, 0.28f, 1});
  auto& bank = box.AddComponent<ShopComponentPiggyBank>();
  bank.pigTrans = &SharedPopups::AddBox(box, "Pig", {-320, 130}, {160, 160}).transform();
  engine::GameObject& tag = SharedPopups::AddImage(box, "SaleTag", {380, 200}, {160, 60}).gameObject();
  tag.GetComponent<engine::ui::Image>()->color({0.85f, 0.2f, 0.2f, 1});
  bank.saleText = &SharedPopups::AddText(tag, "SaleText", {0, 0}, {160, 60}, 26);
  bank.descText = &SharedPopups::AddText(box, "DescText", {0, 190}, {600, 50}, 26);
  bank.parts.Build(box);
  return bank;
}
