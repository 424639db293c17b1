// The sprites' pictures: the content check reports a sprite without one, a glyph the picture font
// cannot draw, and one picture for two things a player must tell apart; the shipped registry passes
// with the installed font.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "data/tables/validation/ContentValidationCommand.h"
#include "data/tables/validation/ContentValidator.h"
#include "data/tables/validation/GlyphFont.h"
#include "engine/render/PictureFont.h"
#include "engine/testing/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Kestovar::ContentValidator;
using nlohmann::json;

const std::string kAssets = YUVANTRA_SOURCE_ASSETS;

// A file that cannot be opened gives an empty text, on which the json::parse calls below throw and
// so fail the test.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// A font that draws everything but the glyphs it is told it lacks.
class StandInFont final : public Kestovar::GlyphFont {
 public:
  explicit StandInFont(std::set<std::string> lacking) : lacking_(std::move(lacking)) {}
  // The set is keyed by std::string without a transparent comparator, so the view has to be copied
  // into a string for the lookup.
  bool CanDraw(std::string_view glyph) const override { return !lacking_.count(std::string(glyph)); }

 private:
  std::set<std::string> lacking_;
};

// Returns a reference into `config`, so a caller's assignment or erase changes the document that
// is later written out. Both names must match an existing entry.
json& SpriteOf(json& config, const std::string& atlas, const std::string& name) {
  for (auto& s : config["atlases"][atlas])
    if (s["name"] == name) return s;
  // ADD_FAILURE records the failure without returning, which the ASSERT macros cannot do in a
  // function with a return value. The static null below only gives the reference something to bind
  // to; the test has already failed by then.
  ADD_FAILURE() << "no sprite " << name << " in " << atlas;
  static json none;
  return none;
}

// A copy of the shipped registries with Config.json changed by `edit`.
fs::path RegistriesWith(const std::string& name, const std::function<void(json&)>& edit) {
  // The process id keeps test processes running at the same time out of each other's folders.
  const fs::path folder =
      fs::path(::testing::TempDir()) / ("content-pictures-" + name + "-" + std::to_string(::getpid()));
  // Clears what a run with the same name may have left, so the copy below never meets existing
  // files.
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy(kAssets + "/registries", folder, fs::copy_options::recursive);
  json config = json::parse(ReadText(folder / "Config.json"));
  edit(config);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the validator reads the folder.
  std::ofstream(folder / "Config.json") << config.dump();
  return folder;
}

// Holds the shipped tables, loaded once for the suite, because the cases change only the
// registries. Each test passes its own registry folder and font to Findings and compares the texts
// that come back.
class ContentPicturesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::testing::LogCapture quiet;
    shipped = Kestovar::TableLoader::LoadFolder(kAssets + "/tables");
    // Stops the set-up here if the folder did not load, since the next line and Findings
    // dereference the pointer.
    ASSERT_NE(shipped, nullptr);
    shipped->Load();
  }
  // Runs the validator in-process and keeps its order of findings, which the exact comparisons
  // below depend on. `font` may be null, in which case the drawing check is left out.
  static std::vector<std::string> Findings(const fs::path& registries, const Kestovar::GlyphFont* font) {
    engine::testing::LogCapture quiet;
    std::vector<std::string> texts;
    for (const auto& f : ContentValidator::Validate(*shipped, registries.string(), font))
      texts.push_back(f.Text());
    return texts;
  }
  static std::shared_ptr<Kestovar::Tables> shipped;
};
std::shared_ptr<Kestovar::Tables> ContentPicturesTest::shipped;

const std::string kPrivateUse = "\xEE\x80\x80";  // U+E000: no font has a picture for it

// Each case starts from a fresh copy of the shipped registries, makes one edit and compares the
// whole list of findings. The shipped content must therefore be free of findings itself, or every
// case would fail, including those that expect an empty list.
TEST_F(ContentPicturesTest, EachPictureFaultIsReportedOnItsSprite) {
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    std::vector<std::string> expected;  // every finding, exactly
  };
  const std::vector<Case> cases = {
      {"a sprite without a picture",
       [](json& c) { SpriteOf(c, "DynamicAtlas", "Dynamic_Icon_Torch").erase("glyph"); },
       {"content: Config[Dynamic_Icon_Torch].glyph: no picture in DynamicAtlas: give it a glyph, or "
        "\"plain\": "
        "true to keep it a shape"}},
      {"a shape by design",
       [](json& c) {
         // The glyph is removed and "plain" set in the same edit; erasing alone is the fault of
         // the case before.
         auto& s = SpriteOf(c, "DynamicAtlas", "Dynamic_Icon_Farm");
         s.erase("glyph");
         s["plain"] = true;
       },
       {}},
      {"a shape by design with a picture too",
       [](json& c) { SpriteOf(c, "IngameAtlas", "Ingame_Node_MainNormal")["glyph"] = "\xE2\xAD\x90"; },
       {"content: Config[Ingame_Node_MainNormal].plain: the sprite has a glyph too, in IngameAtlas: keep one "
        "of them"}},
      {"a glyph that is no text",
       [](json& c) { SpriteOf(c, "SkillAtlas", "Skill_Icon_Stat_1")["glyph"] = 5; },
       {"content: Config[Skill_Icon_Stat_1].glyph: must be a text (one emoji), in SkillAtlas"}},
      {"a glyph longer than any picture",
       [](json& c) { SpriteOf(c, "MapAtlas", "Map_Chapter_01")["glyph"] = std::string(65, 'x'); },
       {"content: Config[Map_Chapter_01].glyph: longer than one picture (65 bytes), in MapAtlas"}},
      {"a glyph the font lacks",
       [](json& c) { SpriteOf(c, "HeroCardAtlas", "HeroCard_10101")["glyph"] = kPrivateUse; },
       {"content: Config[HeroCard_10101].glyph: the picture font cannot draw \"" + kPrivateUse +
        "\" (U+E000), in HeroCardAtlas"}},
      {"two currencies alike",
       [](json& c) {
         // Copying the glyph rather than writing one keeps the case independent of the shipped
         // picture on the input side. The finding lands on the gem and names the game money as the
         // other holder; the expected text still spells out the shared picture, so a new game
         // money glyph means changing it here.
         SpriteOf(c, "DynamicAtlas", "Dynamic_Icon_Goods_Gem")["glyph"] =
             SpriteOf(c, "DynamicAtlas", "Dynamic_Icon_Goods_GameMoney")["glyph"];
       },
       {"content: Config[Dynamic_Icon_Goods_Gem].glyph: the same picture \"\xF0\x9F\x92\xB0\" as "
        "Dynamic_Icon_Goods_GameMoney (two currencies a player must tell apart)"}},
      {"a currency and an item alike",
       [](json& c) {
         // An item and a currency are compared in one group, which is why the message speaks of
         // two currencies for a ticket as well.
         SpriteOf(c, "DynamicAtlas", "Dynamic_Icon_SkipTicket")["glyph"] =
             SpriteOf(c, "DynamicAtlas", "Dynamic_Icon_Goods_Rune")["glyph"];
       },
       {"content: Config[Dynamic_Icon_SkipTicket].glyph: the same picture \"\xF0\x9F\x94\xAE\" as "
        "Dynamic_Icon_Goods_Rune (two currencies a player must tell apart)"}},
      {"two heroes alike",
       [](json& c) {
         // Only the hero card sprites are made alike here, and one finding is expected for the
         // pair, not one for each hero.
         SpriteOf(c, "HeroCardAtlas", "HeroCard_10903")["glyph"] =
             SpriteOf(c, "HeroCardAtlas", "HeroCard_10101")["glyph"];
       },
       {"content: Config[HeroCard_10903].glyph: the same picture \"\xF0\x9F\xA4\xBA\" as HeroCard_10101 (two "
        "heroes "
        "a player must tell apart)"}},
      {"two monsters of a stage alike",
       [](json& c) {
         // Monsters are compared by where they meet, so the finding also names the stage row, here
         // the one with the pair key (1,-1).
         SpriteOf(c, "UnitBodyAtlas", "Mon_Body_12001")["glyph"] =
             SpriteOf(c, "UnitBodyAtlas", "Mon_Body_11001")["glyph"];
       },
       {"content: Config[Mon_Body_12001].glyph: the same picture \"\xF0\x9F\x90\x97\" as Mon_Body_11001 (two "
        "monsters "
        "a player meets in one stage: BattleStage[(1,-1)])"}},
      {"two monsters of the dungeon alike",
       [](json& c) {
         // The daily dungeon counts as one meeting place of its own and is named in words instead
         // of by a stage key.
         SpriteOf(c, "UnitBodyAtlas", "Mon_Body_19200")["glyph"] =
             SpriteOf(c, "UnitBodyAtlas", "Mon_Body_11200")["glyph"];
       },
       {"content: Config[Mon_Body_19200].glyph: the same picture \"\xF0\x9F\xA6\x82\" as Mon_Body_11200 (two "
        "monsters "
        "a player meets in one stage: the daily dungeon)"}},
      {"monsters of different chapters alike (they never meet)",
       [](json& c) {
         // The counterpart of the two cases above: the same kind of copy, but between monsters
         // that share no stage, so sharing the picture is allowed.
         SpriteOf(c, "UnitBodyAtlas", "Mon_Body_51013")["glyph"] =
             SpriteOf(c, "UnitBodyAtlas", "Mon_Body_11001")["glyph"];
       },
       {}},
  };
  // Lacks only the private-use glyph, so the shipped glyphs all count as drawable and the results
  // do not depend on the font installed on the machine.
  const StandInFont font({kPrivateUse});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case uses the same folder name, which works because the folder is removed before the
    // next case is set up.
    const fs::path folder = RegistriesWith("case", c.edit);
    const auto found = Findings(folder, &font);
    fs::remove_all(folder);
    // Vector equality checks order and number as well as text, so an extra finding fails the case
    // too. The joined list shows what was actually found.
    EXPECT_EQ(found, c.expected) << Joined(found);
  }
}

TEST_F(ContentPicturesTest, WithoutAFontTheGlyphsAreNotJudgedButTheOtherChecksRun) {
  // Two faults go in, but only the one that needs no font may come out: the undrawable glyph on
  // the hero card must stay unreported while the missing glyph on the torch is still found.
  const fs::path folder = RegistriesWith("no-font", [](json& c) {
    SpriteOf(c, "HeroCardAtlas", "HeroCard_10101")["glyph"] = kPrivateUse;
    SpriteOf(c, "DynamicAtlas", "Dynamic_Icon_Torch").erase("glyph");
  });
  const auto found = Findings(folder, nullptr);
  fs::remove_all(folder);
  EXPECT_EQ(found, (std::vector<std::string>{
                       "content: Config[Dynamic_Icon_Torch].glyph: no picture in DynamicAtlas: "
                       "give it a glyph, or \"plain\": true to keep it a shape"}))
      << Joined(found);
}

// Runs the whole command on a changed copy of the assets and then on the shipped ones. It checks
// the return value (1 with findings, 0 without), the summary written to the given file and the one
// log error for each finding.
TEST(ContentPicturesCommandTest, ThreeFaultsGiveThreeFindingsNamingTheSprites) {
  std::string error;
  // One of the three faults is a glyph that only a real font can judge, so the test stops here
  // with the install hint when the font cannot be opened.
  ASSERT_TRUE(engine::PictureFont::Open(engine::PictureFont::kDebianPath, error))
      << error << " (tools/setup installs it)";
  const fs::path folder =
      fs::path(::testing::TempDir()) / ("content-pictures-command-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  // The command takes the asset root, not a registry folder, so the tables have to be copied along
  // with the registries.
  fs::copy(kAssets, folder, fs::copy_options::recursive);
  json config = json::parse(ReadText(folder / "registries/Config.json"));
  // Three faults of different kinds on three sprites: no glyph, a glyph the font cannot draw, and
  // two tickets with the same picture. A sprite hit twice would upset the counts below.
  SpriteOf(config, "DynamicAtlas", "Dynamic_Icon_Torch").erase("glyph");
  SpriteOf(config, "UnitBodyAtlas", "Hero_10201")["glyph"] = kPrivateUse;
  SpriteOf(config, "DynamicAtlas", "Dynamic_Icon_HeroTicket02")["glyph"] =
      SpriteOf(config, "DynamicAtlas", "Dynamic_Icon_HeroTicket01")["glyph"];
  std::ofstream(folder / "registries/Config.json") << config.dump();

  // The capture has to exist before the command runs, because the findings go to the log while
  // only the summary goes to `out`.
  engine::testing::LogCapture log;
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(Kestovar::ContentValidationCommand::Run(folder.string(), out), 1);
  // The command left the position at the end of what it wrote; rewinding is also what allows
  // reading after writing on the same stream.
  std::rewind(out);
  char summary[512] = {};
  ASSERT_NE(std::fgets(summary, sizeof summary, out), nullptr);
  std::fclose(out);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // What follows "in " is left open.
  EXPECT_EQ(std::string(summary).rfind("content: 3 findings in ", 0), 0u) << summary << log.All();
  EXPECT_EQ(log.Errors(), 3) << log.All();
  for (const char* sprite : {"Config[Dynamic_Icon_Torch].glyph", "Config[Hero_10201].glyph",
                             "Config[Dynamic_Icon_HeroTicket02].glyph"})
    EXPECT_EQ(log.CountContaining(sprite), 1) << sprite << "\n" << log.All();
  fs::remove_all(folder);

  // A separate capture for the second run, so a failure message shows only the log of the shipped
  // content.
  engine::testing::LogCapture clean;
  std::FILE* quiet = std::tmpfile();
  EXPECT_EQ(Kestovar::ContentValidationCommand::Run(kAssets, quiet), 0) << clean.All();
  std::fclose(quiet);
}

TEST(PictureFontTest, TellsOnePictureFromTextsAndUnjoinableSequences) {
  std::string error;
  auto font = engine::PictureFont::Open(engine::PictureFont::kDebianPath, error);
  ASSERT_TRUE(font) << error << " (tools/setup installs it)";
  // Being joined is not enough to be drawable: one joined sequence passes because the font has a
  // picture for it, the other fails because it has none.
  struct Case {
    const char* what;
    std::string glyph;
    bool drawable;
  } cases[] = {
      {"one picture", "\xF0\x9F\x92\x8E", true},
      {"with its variation selector", "\xE2\x9A\x94\xEF\xB8\x8F", true},
      {"a text-style symbol without one", "\xE2\x9A\x94", true},
      {"joined into one picture", "\xF0\x9F\xA7\x91\xE2\x80\x8D\xF0\x9F\x8C\xBE", true},
      {"a keycap", "1\xEF\xB8\x8F\xE2\x83\xA3", true},
      {"a letter", "A", false},
      {"a private-use character", kPrivateUse, false},
      {"two pictures", "\xF0\x9F\x90\x97\xF0\x9F\x90\x97", false},
      {"a joined pair the font has no picture for", "\xF0\x9F\x90\x97\xE2\x80\x8D\xF0\x9F\x90\x97", false},
      {"a selector alone", "\xEF\xB8\x8F", false},
      {"broken text", "\xF0\x9F\x92", false},
      {"an overlong encoding", "\xC0\xAF", false},
      {"nothing", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(font->CanDraw(c.glyph), c.drawable) << c.what;

  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  // Must succeed before the size is looked at, since the initial zeros would otherwise be
  // compared.
  ASSERT_TRUE(font->Render("\xF0\x9F\x92\x8E", w, h, rgba));
  // The size comes from the font's own bitmaps, so a font with other picture sizes fails here.
  EXPECT_EQ(w, 136);
  EXPECT_EQ(h, 128);
  EXPECT_FALSE(font->Render("A", w, h, rgba));
  // A path that does not exist must give no font, and the error has to name the package to
  // install.
  EXPECT_FALSE(engine::PictureFont::Open("/nonexistent/NotoColorEmoji.ttf", error));
  EXPECT_NE(error.find("fonts-noto-color-emoji"), std::string::npos) << error;
}

}  // namespace
