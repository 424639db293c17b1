// The keys the tutorial maps name outside the tables: the content check names each broken one by its
// map, step and field, and passes the good ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "data/tables/validation/ContentValidationCommand.h"
#include "data/tables/validation/ContentValidator.h"
#include "tests/data/LogCapture.h"

using namespace Kestovar;

namespace {

const std::string kAssets = YUVANTRA_SOURCE_ASSETS;

// The braces fill kind, map, step, field and key in that order. A finding prints them as
// map[step].field, here Tutorial_2[step 4 Talk_02].npcTextKey.
AuthoredKey Text(const std::string& key) {
  return {AuthoredKey::Kind::Text, "Tutorial_2", "step 4 Talk_02", "npcTextKey", key};
}
// Uses another map and step than Text, so a finding that mixed up the places would not match.
AuthoredKey Sound(const std::string& key) {
  return {AuthoredKey::Kind::Sound, "Tutorial_9", "step 7 Ding", "soundKey", key};
}

TEST(AuthoredKeysTest, EachBrokenKeyIsNamedByItsMapStepAndField) {
  std::shared_ptr<Tables> tables;
  {
    // Lives only for this block, so it covers loading and ends before the checks begin.
    LogCapture quiet;
    tables = TableLoader::LoadFolder(kAssets + "/tables");
    ASSERT_NE(tables, nullptr);
    tables->Load();
  }
  // Covers both kinds of key, good and broken. Text keys are looked up in the Localize table,
  // sound keys in the SoundPlayer registry under the registries folder.
  struct Case {
    AuthoredKey key;
    std::string finding;  // empty: none
  } cases[] = {
      {Text("str_tuto_1_01"), ""},
      {Sound("effect_vorel_open"), ""},
      {Text("str_tuto_2_99"),
       "content: Tutorial_2[step 4 Talk_02].npcTextKey: 'str_tuto_2_99' has no Localize row"},
      // A conversation shows its text as it stands: a placeholder would show as braces.
      {Text("str_hero_appear"),
       "content: Tutorial_2[step 4 Talk_02].npcTextKey: 'str_hero_appear' is shown as "
       "it stands, so its English text must hold no braces"},
      {Text(""), "content: Tutorial_2[step 4 Talk_02].npcTextKey: names no key"},
      {Sound("effect_vorel_none"),
       "content: Tutorial_9[step 7 Ding].soundKey: 'effect_vorel_none' is not in the SoundPlayer registry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.key);
    // Passes one key at a time, so whatever is found belongs to that key.
    const auto findings = ContentValidator::CheckAuthoredKeys(*tables, kAssets + "/registries", {c.key});
    if (c.finding.empty()) {
      EXPECT_TRUE(findings.empty()) << (findings.empty() ? "" : findings.front().Text());
    } else {
      // Must stop here when the count is wrong, because front() on an empty vector is undefined.
      ASSERT_EQ(findings.size(), 1u);
      EXPECT_EQ(findings.front().Text(), c.finding);
      EXPECT_EQ(findings.front().level, ContentFinding::Level::Error);
    }
  }
}

TEST(AuthoredKeysTest, TheCommandFailsOnAMissingKeyAndNamesItsPlace) {
  LogCapture log;
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  // One good and one missing key: the command returns 1, logs the missing one once and counts 1
  // finding in its summary.
  EXPECT_EQ(
      ContentValidationCommand::Run(kAssets, out, nullptr, {Text("str_tuto_1_01"), Text("str_tuto_2_99")}),
      1);
  EXPECT_EQ(log.CountContaining("content: Tutorial_2[step 4 Talk_02].npcTextKey: 'str_tuto_2_99'"), 1)
      << log.All();
  // The command left the stream at the end of what it wrote, so reading has to start over from the
  // front.
  std::rewind(out);
  char summary[512] = {};
  ASSERT_NE(std::fgets(summary, sizeof summary, out), nullptr);
  // rfind with position 0 can match only at the start, which makes this a prefix test; the rest of
  // the summary line is left open.
  EXPECT_EQ(std::string(summary).rfind("content: 1 finding in ", 0), 0u) << summary;
  std::fclose(out);
}

}  // namespace
