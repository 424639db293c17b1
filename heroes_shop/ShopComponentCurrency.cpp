/*
 * Fills titled rows of currency cards from the ShopCurrency table. The page's Init finds the
 * distinct groups and gives one to each section; a section's Set then picks the matching rows,
 * sorts them and lays out one card per row. Cards are pooled, and a card's own active flag tells
 * whether it is taken, so Set hides all of them before it hands any out. The goods displays pass
 * from the section to its cards, both in Set and in SetCustomHudPos.
 */
#include "heroes_shop/ShopComponentCurrency.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/Config.h"
#include "data/player/PlayerContext.h"
#include "data/tables/Currency.h"
#include "data/tables/Item.h"
#include "data/tables/LocalizeExtention.h"
#include "data/tables/ShopCurrency.h"
#include "data/tables/ShopCurrencyExtention.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes_shop/Currencyitem.h"
#include "screens/HUDGoods.h"
#include "ui/popups/SharedPopups.h"

using Kestovar::Config;
using Kestovar::PlayerContext;
using Kestovar::SharedPopups;
using Kestovar::ShopCurrencyData;

namespace {

// The distance between card centres. Four cards fill the section's width of 1000; from the fifth
// on, Set shrinks the row.
constexpr float kCardSpacing = 250;
constexpr float kSectionWidth = 1000;

// The localised name of the section's currency or item; empty when the row is missing.
std::string SectionTitle(int rewardType, int currency) {
  if (rewardType == static_cast<int>(Config::RewardType::Currency)) {
    auto table = PlayerContext::Table<Kestovar::Currency>();
    auto row = table ? table->GetData(currency) : nullptr;
    return row ? SharedPopups::Text(row->name()) : std::string();
  }
  if (rewardType == static_cast<int>(Config::RewardType::Item)) {
    auto table = PlayerContext::Table<Kestovar::Item>();
    auto row = table ? table->GetData(currency) : nullptr;
    return row ? SharedPopups::Text(row->name()) : std::string();
  }
  return {};
}

}  // namespace

// Rebuilds the section for one group and returns true in every case, also when nothing matches.
// The section is then left without cards and keeps its former title.
bool ShopComponentCurrency::Set(int group, int currency, int Sufficient) {
  for (auto& card : cachedComponets)
    if (Currencyitem* c = card.get()) c->gameObject().SetActive(false);
  CurrencyType = currency;
  std::vector<std::shared_ptr<ShopCurrencyData>> rows;
  if (auto table = PlayerContext::Table<Kestovar::ShopCurrency>()) {
    for (const auto& row : table->DataList()) {
      if (!row || row->group() != group) continue;
      // The potion group takes all its rows whatever they give; in other groups only rows that
      // give the requested currency count.
      if (group == Kestovar::ShopCurrencyExtention::PotionGroupNumber || row->reward_idx() == CurrencyType)
        rows.push_back(row);
    }
  }
  if (rows.empty()) return true;
  if (auto* text = titleText.get()) text->text(SectionTitle(rows.front()->reward_type(), CurrencyType));
  // Stable, so rows with the same order value keep their order in the table.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a->order() < b->order(); });
  engine::GameObject* parent = scrollContent ? scrollContent.get() : &gameObject();
  // A long row shrinks as a whole to the section's width; each card keeps scale 1.
  if (scrollContent) {
    // Four rows give 1000 / (4 * 250) = 1 and stay at full size; five give 0.8.
    const float fit = std::min(1.0f, kSectionWidth / (static_cast<float>(rows.size()) * kCardSpacing));
    scrollContent->transform().localScale({fit, fit, 1});
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    Currencyitem* card = nullptr;
    for (auto& cached : cachedComponets) {
      // activeSelf and not the state in the hierarchy: inside a hidden section every card would
      // otherwise look free, and one card would be handed out for several rows.
      if (Currencyitem* c = cached.get(); c && !c->gameObject().activeSelf()) {
        card = c;
        break;
      }
    }
    if (!card) {
      card = ComponentTemplate ? &ComponentTemplate(*parent) : &Currencyitem::Build(*parent);
      card->transform().localScale({1, 1, 1});
      cachedComponets.emplace_back(card);
    }
    // Centres the row around 0: three cards stand at -250, 0 and 250, and two at -125 and 125.
    if (auto* rt = card->gameObject().rectTransform())
      rt->anchoredPosition(
          {(static_cast<float>(i) - (static_cast<float>(rows.size()) - 1) / 2) * kCardSpacing, 0});
    // Marks the card as taken, so the search for the next row passes over it.
    card->gameObject().SetActive(true);
    card->Set(rows[i], Sufficient);
    card->customGemInfo = customGemInfo;
    card->customEnergyInfo = customEnergyInfo;
  }
  return true;
}

void ShopComponentCurrency::SetEveryGroupOf(int currency) {
  auto table = PlayerContext::Table<Kestovar::ShopCurrency>();
  if (!table) return;
  std::vector<std::shared_ptr<ShopCurrencyData>> rows;
  for (const auto& row : table->DataList())
    if (row && row->reward_idx() == currency) rows.push_back(row);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a->order() < b->order(); });
  // Each call replaces what the one before it showed. If no row gives the currency, Set is not
  // called and the section keeps its present cards.
  for (const auto& row : rows) Set(row->group(), currency, -1);
}

// Also updates the cards already made, so a change of display reaches them without another Set.
void ShopComponentCurrency::SetCustomHudPos(HUDGoods* gem, HUDGoods* energy) {
  customGemInfo = gem;
  customEnergyInfo = energy;
  for (auto& cached : cachedComponets) {
    if (Currencyitem* c = cached.get()) {
      c->customGemInfo = gem;
      c->customEnergyInfo = energy;
    }
  }
}

std::vector<Currencyitem*> ShopComponentCurrency::ActiveCards() const {
  std::vector<Currencyitem*> out;
  // Pool order is also row order, because Set takes the first free card for each row in turn.
  for (const auto& cached : cachedComponets)
    if (Currencyitem* c = cached.get(); c && c->gameObject().activeSelf()) out.push_back(c);
  return out;
}

// Only the section's own references are dropped; the cards keep theirs. Whoever shows the section
// again must call SetCustomHudPos before Set, or Set copies empty references to the cards.
void ShopComponentCurrency::OnDisable() {
  customGemInfo = nullptr;
  customEnergyInfo = nullptr;
}

ShopComponentCurrency& ShopComponentCurrency::Build(engine::GameObject& parent, float y) {
  // Built outside a template too: the components wake once their references are set.
  engine::ConstructionScope scope;
  engine::GameObject& box = SharedPopups::AddBox(parent, "ShopComponentCurrency", {0, y}, {1000, 420});
  auto& section = box.AddComponent<ShopComponentCurrency>();
  section.titleText = &SharedPopups::AddText(box, "TitleText", {0, 180}, {800, 50}, 34);
  section.scrollContent = &SharedPopups::AddBox(box, "ScrollContent", {0, -20}, {1000, 340});
  return section;
}

void ShopContentsCurrency::Init() {
  auto table = PlayerContext::Table<Kestovar::ShopCurrency>();
  if (!table) return;
  // The groups in the order of their first row.
  std::vector<std::shared_ptr<ShopCurrencyData>> firsts;
  for (const auto& row : table->DataList()) {
    if (!row) continue;
    const bool seen =
        std::any_of(firsts.begin(), firsts.end(), [&](const auto& f) { return f->group() == row->group(); });
    if (!seen) firsts.push_back(row);
  }
  // Stops at the shorter of the two lists; sections beyond the last group are left as they are.
  // The first row's reward also decides which currency the section shows for its group.
  for (size_t n = 0; n < firsts.size() && n < cachedComponets.size(); ++n)
    if (ShopComponentCurrency* section = cachedComponets[n].get())
      section->Set(firsts[n]->group(), firsts[n]->reward_idx(), -1);
}

ShopContentsCurrency& ShopContentsCurrency::Build(engine::GameObject& parent, int sections) {
  // Built outside a template too: the components wake once their references are set.
  engine::ConstructionScope scope;
  engine::GameObject& box =
      SharedPopups::AddBox(parent, "ShopContentsCurrency", {0, 0}, {1000, 440.0f * sections});
  auto& page = box.AddComponent<ShopContentsCurrency>();
  page.scroll = &box;
  for (int i = 0; i < sections; ++i) {
    // Sections are 440 apart and centred in the box: three of them stand at 440, 0 and -440.
    const float y = (static_cast<float>(sections) - 1) * 220 - static_cast<float>(i) * 440;
    page.cachedComponets.emplace_back(&ShopComponentCurrency::Build(box, y));
  }
  return page;
}
