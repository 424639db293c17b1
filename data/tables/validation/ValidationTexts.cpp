/*
 * Checks the localized texts for well-formed placeholders and colour tags, for agreement between
 * translations and English, and for fitting the arguments the game passes. Placeholders and
 * ColourTags parse a text and return what they found, or false if it is malformed. CheckTexts
 * first examines each Localize row, then applies the TextFormatRules to the English texts, and
 * last follows the text keys held in other tables. Since translations are compared with the
 * English text, the checks against callers need to look at English alone.
 */
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string>

#include "data/tables/Ability.h"
#include "data/tables/AchievementType.h"
#include "data/tables/BattleChapter.h"
#include "data/tables/Currency.h"
#include "data/tables/Era.h"
#include "data/tables/EraItem.h"
#include "data/tables/HeroBasic.h"
#include "data/tables/HeroSkill.h"
#include "data/tables/Item.h"
#include "data/tables/LocalPush.h"
#include "data/tables/Localize.h"
#include "data/tables/QuestBasic.h"
#include "data/tables/QuestDaily.h"
#include "data/tables/ShopHeroGacha.h"
#include "data/tables/ShopPackage.h"
#include "data/tables/ShopPiggybank.h"
#include "data/tables/ShopQuestPass.h"
#include "data/tables/ShopVip.h"
#include "data/tables/SubjugationBuff.h"
#include "data/tables/SubjugationChapter.h"
#include "data/tables/validation/TextFormatRules.h"
#include "data/tables/validation/ValidationContext.h"
#include "engine/system/Color.h"
#include "engine/ui/ColorUtility.h"

namespace Kestovar::validation {

// Collects the distinct argument numbers of a format text in ascending order: "{1} of {0:N0}"
// gives 0 and 1, and "{{0}}" gives none. On malformed text it returns false and leaves the output
// vector as it was, so callers must test the result before reading it.
bool Placeholders(std::string_view text, std::vector<int>& used) {
  // The set drops repeats and sorts. FitsCallers relies on that order, and the comparison of
  // translations with English relies on both.
  std::set<int> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '}') {
      // A doubled brace stands for a literal one, so both characters are consumed together.
      if (i + 1 < text.size() && text[i + 1] == '}') {
        ++i;
        continue;
      }
      return false;  // a lone closing brace
    }
    if (text[i] != '{') continue;
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    int index = 0;
    size_t digits = 0;
    // Six digits at most keep the number within an int. With a seventh, the loop stops on a digit,
    // which the check of the following character then rejects.
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) && digits < 6) {
      index = index * 10 + (text[j] - '0');
      ++digits;
      ++j;
    }
    // Rejects "{}" and "{name}", which have no number, and a text that ends right after the
    // digits, before text[j] could be read out of range.
    if (digits == 0 || j >= text.size()) return false;
    size_t close = text.find('}', j);
    if (close == std::string_view::npos) return false;
    // Only an end, an alignment or a format may follow the number, so "{0 }" is malformed.
    if (text[j] != '}' && text[j] != ',' && text[j] != ':') return false;
    // An opening brace before the closing one means that the placeholder was never closed, as in
    // "{0:N {1}".
    if (text.substr(j, close - j).find('{') != std::string_view::npos) return false;
    found.insert(index);
    // The loop's own increment then steps past the closing brace, so it is not taken for a lone
    // one.
    i = close;
  }
  used.assign(found.begin(), found.end());
  return true;
}

// Gathers the colour values in the order they appear and returns whether the tags are well formed
// and balanced. On false the output may hold the values read so far, so it is usable only after
// true.
bool ColourTags(std::string_view text, std::vector<std::string>& colours) {
  colours.clear();
  int open = 0;
  for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    const std::string_view rest = text.substr(at + 1);
    const bool closing = rest.starts_with("/color");
    // The form "color>" is let through on purpose: it is a colour tag without a value and is
    // rejected further down, whereas an unrelated tag is skipped.
    if (!closing && !rest.starts_with("color=") && !rest.starts_with("color>"))
      continue;  // another tag, or a "<"
    const size_t end = text.find('>', at);
    if (end == std::string_view::npos) return false;
    std::string_view body = text.substr(at + 1, end - at - 1);
    if (closing) {
      // The depth is lowered only for an exact closing tag. Falling below 0 means a closing tag
      // came before its opening one, which the final count alone would miss in
      // "</color><color=red>".
      if (body != "/color" || --open < 0) return false;
      continue;
    }
    if (!body.starts_with("color=")) return false;
    // Skips the 6 characters of "color=". One pair of matching quotes is removed next, and the
    // size test keeps a lone quote from counting as both ends.
    std::string_view value = body.substr(6);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    // The text's drawing shows a tag it cannot read as characters, so its closing tag pairs with nothing.
    engine::Color colour;
    if (!engine::ui::ColorUtility::TryParseHtmlString(value, colour)) return false;
    // The value is kept as written, without its quotes, so later comparisons are of spelling and
    // not of the resulting colour.
    colours.emplace_back(value);
    ++open;
  }
  return open == 0;
}

namespace {

// Writes the numbers for a message: 0 and 2 become "{0}{2}", and an empty list becomes "none".
std::string List(const std::vector<int>& indexes) {
  std::string out;
  for (int i : indexes) out += "{" + std::to_string(i) + "}";
  return out.empty() ? "none" : out;
}

// Whether a text using the placeholders `used` fits what its callers pass: `arguments` filled, the
// first `shown` required; a text shown as it stands holds no braces at all.
bool FitsCallers(const std::string& text, const std::vector<int>& used, int arguments, int shown) {
  // Such a text is never formatted, so even a doubled brace would reach the player as two
  // characters.
  if (arguments == 0) return text.find_first_of("{}") == std::string::npos;
  std::vector<int> wanted;
  for (int i = 0; i < shown; ++i) wanted.push_back(i);
  // The last entry is the highest because the list is sorted. With 3 arguments and 2 required,
  // {0}{1} and {0}{1}{2} fit, {0}{2} lacks 1, and {0}{1}{3} goes beyond.
  const bool beyond = !used.empty() && used.back() >= arguments;
  // std::includes needs both ranges sorted, which holds for the collected numbers and for the
  // counted ones.
  const bool missing = !std::includes(used.begin(), used.end(), wanted.begin(), wanted.end());
  return !beyond && !missing;
}

// A text checked against what its callers pass: `arguments` filled, the first `shown` required.
void CheckFormat(ValidationContext& context, const std::string& key, const std::string& text, int arguments, int shown) {
  std::vector<int> used;
  if (!Placeholders(text, used)) return;  // reported with every row
  if (FitsCallers(text, used, arguments, shown)) return;
  if (arguments == 0) {
    context.Error("Localize", key, "en", "is shown as it stands, so it must hold no braces");
  } else {
    std::vector<int> wanted;
    for (int i = 0; i < shown; ++i) wanted.push_back(i);
    std::string expected = List(wanted);
    // With 3 arguments and 2 required, the message reads "{0}{1} (and optionally up to {2})".
    if (arguments > shown) expected += " (and optionally up to {" + std::to_string(arguments - 1) + "})";
    context.Error("Localize", key, "en", "uses placeholders " + List(used) + " where its callers pass " + expected);
  }
}

}  // namespace

// The three passes only add findings to the context and do not depend on each other's results.
void CheckTexts(ValidationContext& context) {
  const auto& texts = context.Get<Localize>();
  context.ForRows(texts, [&](const LocalizeData& r, const std::string& key) {
    if (r.en().empty()) context.Error("Localize", key, "en", "must not be empty");
    std::vector<int> english, used;
    std::vector<std::string> englishColours, colours;
    // Translations follow the English text, unless that is itself at odds with its callers (then the
    // English text is the one reported).
    const TextFormatRule* rule = TextFormatRules::Find(key);
    // A key without a rule only has to parse. If this is false, translations are still tested for
    // malformed braces but not compared with the English placeholders.
    const bool englishFormat = Placeholders(r.en(), english) &&
                               (!rule || FitsCallers(r.en(), english, rule->arguments, rule->shown));
    const bool englishTags = ColourTags(r.en(), englishColours);
    for (const auto& [column, text] : {std::pair<const char*, const std::string*>{"en", &r.en()},
                                       {"ko", &r.ko()}, {"ja", &r.ja()}, {"tw", &r.tw()}}) {
      // The addresses are compared, not the contents, so this tells the English entry apart even
      // where a translation has the same text.
      const bool translation = text != &r.en();
      // A language column left out holds a copy of the English text, reported once through en.
      if (translation && *text == r.en()) continue;
      if (translation && text->empty() && !r.en().empty()) {
        // The loader keeps an empty cell empty: the player would see no text at all.
        context.Error("Localize", key, column, "is empty (leave the column out to show the English text)");
        continue;
      }
      if (!Placeholders(*text, used)) {
        context.Error("Localize", key, column, "malformed braces (write a literal brace as {{ or }})");
      } else if (translation && englishFormat && used != english) {
        // The callers pass what the English text asks for; a translation may reorder, not change, them.
        context.Error("Localize", key, column,
                      "uses placeholders " + List(used) + " where the English text uses " + List(english));
      }
      if (!ColourTags(*text, colours)) {
        context.Error("Localize", key, column,
                      "unbalanced or broken colour tag (<color=#RRGGBB>...</color>)");
      } else if (translation && englishTags) {
        // Sorting copies allows another word order: red, blue matches blue, red. Repeats are kept,
        // so red, red does not match red, blue.
        auto mine = colours, theirs = englishColours;
        std::sort(mine.begin(), mine.end());
        std::sort(theirs.begin(), theirs.end());
        if (mine != theirs)
          context.Error("Localize", key, column, "has other colour tags than the English text");
      }
    }
  });
  for (const auto& rule : TextFormatRules::All()) {
    auto row = texts.GetData(std::string(rule.key));
    if (!row) {
      // A missing row is an error only for rules marked literal; for other rules it is passed
      // over.
      if (rule.literal) context.Error("Localize", std::string(rule.key), "en", "missing; the game asks for this text");
      continue;
    }
    CheckFormat(context, std::string(rule.key), row->en(), rule.arguments, rule.shown);
  }

  // Texts named by table columns.
  auto named = [&](std::string_view table, const std::string& key, const char* column, const std::string& text) {
    // The error goes to the table and column that hold the key, because the name there may be what
    // is wrong.
    auto row = texts.GetData(text);
    if (!row) {
      context.Error(table, key, column, "no Localize row " + text);
    } else if (row->en().empty()) {
      context.Error(table, key, column, "the Localize row " + text + " has no English text");
    }
  };
  const auto& eras = context.Get<Era>();
  context.ForRows(eras, [&](const EraData& r, const std::string& k) { named("Era", k, "name", r.name()); named("Era", k, "short_name", r.short_name()); });
  // The era after the last is named too, in the era-advance texts.
  const int lastEra = eras.DataList().empty() ? 0 : eras.DataList().back()->idx();
  named("Era", std::to_string(lastEra + 1), "name", "str_era_name_" + std::to_string(lastEra + 1));
  context.ForRows(context.Get<EraItem>(), [&](const EraItemData& r, const std::string& k) { named("EraItem", k, "name", r.name()); });
  context.ForRows(context.Get<Currency>(), [&](const CurrencyData& r, const std::string& k) { named("Currency", k, "name", r.name()); named("Currency", k, "desc", r.desc()); });
  context.ForRows(context.Get<Item>(), [&](const ItemData& r, const std::string& k) { named("Item", k, "name", r.name()); named("Item", k, "desc", r.desc()); });
  context.ForRows(context.Get<LocalPush>(), [&](const LocalPushData& r, const std::string& k) { named("LocalPush", k, "title", r.title()); named("LocalPush", k, "desc", r.desc()); });
  context.ForRows(context.Get<HeroBasic>(), [&](const HeroBasicData& r, const std::string& k) {
    named("HeroBasic", k, "name", r.name());
    // The temporary string behind c_str() lives until the call has returned, which is long enough
    // for the column name.
    for (size_t i = 0; i < r.dialog().size(); ++i) named("HeroBasic", k, ("dialog[" + std::to_string(i) + "]").c_str(), r.dialog()[i]);
  });
  context.ForRows(context.Get<HeroSkill>(), [&](const HeroSkillData& r, const std::string& k) {
    named("HeroSkill", k, "title", r.title());
    named("HeroSkill", k, "desc", r.desc());
    // The single argument is also required, so the text must use {0} and nothing higher. If the
    // row is missing, named has already reported it.
    if (auto text = texts.GetData(r.desc())) CheckFormat(context, r.desc(), text->en(), 1, 1);
  });
  // Description numbers whose text is given two arguments; the numbers with one argument are
  // tested where the count is chosen.
  const std::set<int> twoArguments = {101, 201, 301, 601, 701, 801, 1001, 2001};
  context.ForRows(context.Get<Ability>(), [&](const AbilityData& r, const std::string& k) {
    named("Ability", k, "name", r.name());
    named("Ability", k, "desc", r.desc());
    // The description's arguments follow the number its key ends in.
    const auto digits = r.desc().find_last_not_of("0123456789");
    // A key ending in _101 gives 101. A key without final digits gives 0, and one made only of
    // digits works too, because npos + 1 wraps around to 0.
    const int number = digits + 1 < r.desc().size() ? std::atoi(r.desc().c_str() + digits + 1) : 0;
    // So 101 demands {0} and {1}, 10001 demands {0}, and any number not listed demands a text
    // without braces.
    const int arguments = twoArguments.count(number) ? 2 : (number == 10001 || number == 10002 ? 1 : 0);
    if (auto text = texts.GetData(r.desc())) CheckFormat(context, r.desc(), text->en(), arguments, arguments);
  });
  context.ForRows(context.Get<BattleChapter>(), [&](const BattleChapterData& r, const std::string& k) { named("BattleChapter", k, "name", r.name()); });
  context.ForRows(context.Get<SubjugationChapter>(), [&](const SubjugationChapterData& r, const std::string& k) { named("SubjugationChapter", k, "name", r.name()); });
  // Buff descriptions always get two arguments, and both must appear in the English text.
  context.ForRows(context.Get<SubjugationBuff>(), [&](const SubjugationBuffData& r, const std::string& k) {
    named("SubjugationBuff", k, "desc", r.desc());
    if (auto text = texts.GetData(r.desc())) CheckFormat(context, r.desc(), text->en(), 2, 2);
  });
  // From here on only the existence of the row and its English text is tested, since no argument
  // count is given for these keys.
  context.ForRows(context.Get<QuestBasic>(), [&](const QuestBasicData& r, const std::string& k) { named("QuestBasic", k, "title", r.title()); named("QuestBasic", k, "desc", r.desc()); });
  context.ForRows(context.Get<QuestDaily>(), [&](const QuestDailyData& r, const std::string& k) { named("QuestDaily", k, "title", r.title()); });
  context.ForRows(context.Get<AchievementType>(), [&](const AchievementTypeData& r, const std::string& k) { named("AchievementType", k, "type_name", r.type_name()); });
  context.ForRows(context.Get<ShopPackage>(), [&](const ShopPackageData& r, const std::string& k) { named("ShopPackage", k, "name", r.name()); named("ShopPackage", k, "desc", r.desc()); });
  context.ForRows(context.Get<ShopHeroGacha>(), [&](const ShopHeroGachaData& r, const std::string& k) { named("ShopHeroGacha", k, "name", r.name()); });
  context.ForRows(context.Get<ShopPiggybank>(), [&](const ShopPiggybankData& r, const std::string& k) { named("ShopPiggybank", k, "name", r.name()); named("ShopPiggybank", k, "desc", r.desc()); });
  context.ForRows(context.Get<ShopQuestPass>(), [&](const ShopQuestPassData& r, const std::string& k) { named("ShopQuestPass", k, "name", r.name()); named("ShopQuestPass", k, "desc", r.desc()); });
  context.ForRows(context.Get<ShopVip>(), [&](const ShopVipData& r, const std::string& k) { named("ShopVip", k, "name", r.name()); });
}

}  // namespace Kestovar::validation
