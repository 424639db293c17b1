// The sprites' pictures: every sprite has one (or is a shape by design), the picture font can draw
// it, and things a player must tell apart at a glance do not share one.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/tables/BattleMonster.h"
#include "data/tables/BattleStage.h"
#include "data/tables/Currency.h"
#include "data/tables/DailyDungeonMonster.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/Item.h"
#include "data/tables/SubjugationStage.h"
#include "data/tables/validation/GlyphFont.h"
#include "data/tables/validation/ValidationContext.h"
#include "engine/render/PictureFont.h"

namespace Kestovar::validation {

namespace {

// "U+1F9D1 U+200D U+1F33E": what a glyph is made of, readable where the text itself shows nothing.
std::string CodePoints(const std::string& glyph) {
  // Decodes UTF-8 by hand, one code point per turn of the outer loop.
  std::string out;
  for (std::size_t i = 0; i < glyph.size();) {
    auto b = static_cast<unsigned char>(glyph[i]);
    // The lead byte tells how many bytes follow: 110xxxxx one, 1110xxxx two, 11110xxx three. Any
    // other byte stands alone and is printed by its own value.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes. F0 9F A7 91 starts at 0, then grows by six bits a byte through 1F and 7E7
    // to 1F9D1.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    std::size_t k = 1;
    // The size test stops a sequence cut off at the end of the text from reading past it. k is at
    // least 1 afterwards, so the outer loop always moves on.
    for (; k <= static_cast<std::size_t>(extra) && i + k < glyph.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(glyph[i + k]) & 0x3F);
    i += k;
    // Room enough: at most 21 bits are decoded, so the longest text is a space, "U+" and six
    // digits, plus the end mark.
    char text[16];
    std::snprintf(text, sizeof text, "%sU+%04X", out.empty() ? "" : " ", static_cast<unsigned>(cp));
    out += text;
  }
  return out;
}

// The branches exclude each other, so a sprite gets at most one error, for the first rule it
// breaks. A plain sprite without a glyph matches none of them and passes.
void CheckEachSprite(ValidationContext& context) {
  std::map<std::string, bool> drawable;  // by glyph: the font is asked once
  for (const auto& [atlas, sprites] : context.registries.looks) {
    for (const auto& [name, look] : sprites) {
      if (look.glyphMalformed) {
        context.Error("Config", name, "glyph", "must be a text (one emoji), in " + atlas);
      } else if (look.glyph.empty() && !look.plain) {
        context.Error("Config", name, "glyph",
                      "no picture in " + atlas + ": give it a glyph, or \"plain\": true to keep it a shape");
      } else if (!look.glyph.empty() && look.plain) {
        context.Error("Config", name, "plain",
                      "the sprite has a glyph too, in " + atlas + ": keep one of them");
      } else if (look.glyph.size() > engine::PictureFont::kMaxGlyphBytes) {
        context.Error(
            "Config", name, "glyph",
            "longer than one picture (" + std::to_string(look.glyph.size()) + " bytes), in " + atlas);
      } else if (!look.glyph.empty() && context.font != nullptr) {
        // Reached only with a glyph of acceptable length and a font at hand; without a font, the
        // drawing test is left out and the other rules still apply.
        auto known = drawable.find(look.glyph);
        if (known == drawable.end())
          known = drawable.emplace(look.glyph, context.font->CanDraw(look.glyph)).first;
        if (!known->second)
          context.Error("Config", name, "glyph",
                        "the picture font cannot draw \"" + look.glyph + "\" (" + CodePoints(look.glyph) +
                            "), in " + atlas);
      }
    }
  }
}

// Sprites that stand for different things a player must tell apart: a repeated picture is reported
// on the later sprite, once per pair.
class Distinct {
 public:
  // Keeps a reference to the context, which must outlive this object. `what` ends up in the
  // message to say which things clash.
  Distinct(ValidationContext& context, std::string what) : context_(context), what_(std::move(what)) {}

  void Add(const std::string& atlas, const std::string& name, const std::string& where = "") {
    const RegistryIndex::Look* look = context_.registries.LookOf(atlas, name);
    if (look == nullptr || look->glyph.empty()) return;  // a missing sprite or picture is reported elsewhere
    // emplace leaves an existing entry alone, so later sprites are compared with the first one
    // showing the glyph: A, B, C with one picture give B against A and C against A. The atlas is
    // not part of the key.
    auto [it, added] = first_.emplace(look->glyph, name);
    // The same sprite used by two rows is no clash. The insert comes last so that only real
    // clashes are remembered as reported.
    if (added || it->second == name || !reported_.insert({it->second, name}).second) return;
    context_.Error("Config", name, "glyph",
                   "the same picture \"" + look->glyph + "\" as " + it->second + " (" + what_ + where + ")");
  }

 private:
  ValidationContext& context_;
  std::string what_;
  std::map<std::string, std::string> first_;  // glyph -> the first sprite showing it
  std::set<std::pair<std::string, std::string>> reported_;
};

// `reported` belongs to the caller and lasts over many stages, so a pair that meets again is
// reported with the first stage alone. `first` is new for each call, since monsters of different
// stages may look alike.
void CheckMonstersOfAStage(ValidationContext& context, const std::vector<int32_t>& monsters,
                           const std::string& where,
                           std::set<std::pair<std::string, std::string>>& reported) {
  const auto& table = context.Get<BattleMonster>();
  std::map<std::string, std::string> first;  // glyph -> sprite, in this stage
  for (int32_t idx : monsters) {
    auto row = table.GetData(idx);
    // An idx without a BattleMonster row has no icon to compare, so it is passed over.
    if (!row) continue;
    const RegistryIndex::Look* look = context.registries.LookOf("UnitBodyAtlas", row->icon());
    if (look == nullptr || look->glyph.empty()) continue;
    auto [it, added] = first.emplace(look->glyph, row->icon());
    if (added || it->second == row->icon() || !reported.insert({it->second, row->icon()}).second) continue;
    context.Error("Config", row->icon(), "glyph",
                  "the same picture \"" + look->glyph + "\" as " + it->second +
                      " (two monsters a player meets in one stage: " + where + ")");
  }
}

}  // namespace

void CheckPictures(ValidationContext& context) {
  // The looks come from the config; if it was not read, there is nothing to judge the sprites by.
  if (!context.registries.configRead) return;
  CheckEachSprite(context);

  // Currencies and items share one Distinct, so an item is also compared with the currencies. As
  // these are added first, a clash between the two is reported on the item.
  Distinct goods(context, "two currencies a player must tell apart");
  context.ForRows(context.Get<Currency>(),
                  [&](const CurrencyData& r, const std::string&) { goods.Add("DynamicAtlas", r.icon()); });
  context.ForRows(context.Get<Item>(),
                  [&](const ItemData& r, const std::string&) { goods.Add("DynamicAtlas", r.icon()); });

  // Three separate sets, so a hero's face may show the same glyph as a body or a card; only two
  // bodies, two faces or two cards can clash.
  Distinct bodies(context, "two heroes a player must tell apart");
  Distinct faces(context, "two heroes a player must tell apart");
  Distinct cards(context, "two heroes a player must tell apart");
  context.ForRows(context.Get<HeroBasic>(), [&](const HeroBasicData& r, const std::string&) {
    bodies.Add("UnitBodyAtlas", r.icon());
    faces.Add("UnitFaceAtlas", r.face_icon());
    cards.Add("HeroCardAtlas", r.shop_icon());
  });

  // One set for battle stages, subjugation stages and the dungeon, so a pair reported in one of
  // them is not repeated for the others.
  std::set<std::pair<std::string, std::string>> reported;
  context.ForRows(context.Get<BattleStage>(), [&](const BattleStageData& r, const std::string& k) {
    CheckMonstersOfAStage(context, r.monster_idx(), "BattleStage[" + k + "]", reported);
  });
  context.ForRows(context.Get<SubjugationStage>(), [&](const SubjugationStageData& r, const std::string& k) {
    CheckMonstersOfAStage(context, r.monster_idx(), "SubjugationStage[" + k + "]", reported);
  });
  // A dungeon run meets all its monsters together.
  std::vector<int32_t> dungeon;
  context.ForRows(
      context.Get<DailyDungeonMonster>(),
      [&](const DailyDungeonMonsterData& r, const std::string&) { dungeon.push_back(r.monster_idx()); });
  CheckMonstersOfAStage(context, dungeon, "the daily dungeon", reported);
}

}  // namespace Kestovar::validation
