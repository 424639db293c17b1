/*
 * Tests labels that show the localized text of a key and can all be refreshed after a language
 * change. The fixture installs a table with two keys and a language source that reads a member, so
 * a test switches language by assigning that member. Labels enter a static list when they start,
 * which is why the tests step before looking at it. The table and the language source are
 * process-wide and are removed in the destructor.
 */
#include "core/SceneSystem.h"
#include "data/tables/Localize.h"
#include "data/tables/LocalizeExtention.h"
#include "data/tables/Tables.h"
#include "engine/ui/Text.h"
#include "tests/data/QueryTables.h"
#include "tests/ui/widgets/WidgetTestBed.h"
#include "ui/widgets/LocalizeString.h"

using Kestovar::LocalizeExtention;

namespace {

// Makes one table row; FillTable later stores it under its idx.
std::shared_ptr<Kestovar::LocalizeData> Row(std::string key, std::string en, std::string ko) {
  auto row = std::make_shared<Kestovar::LocalizeData>();
  row->idx(std::move(key));
  row->en(std::move(en));
  row->ko(std::move(ko));
  return row;
}

class LocalizeStringTest : public widgettest::WidgetTestBed {
 protected:
  LocalizeStringTest() {
    auto table = std::make_shared<Kestovar::Localize>();
    FillTable(*table, {Row("str_error", "Error", "Oryu"), Row("str_ok", "OK", "Hwagin")},
              [](const Kestovar::LocalizeData& r) { return r.idx(); });
    auto tables = std::make_shared<Kestovar::Tables>();
    tables->AddTable(typeid(Kestovar::Localize), table);
    tables->Load();
    Kestovar::Tables::SetInstance(tables);
    // The source is asked at each lookup and captures this, so it sees later changes of language
    // but has to be cleared before the fixture goes.
    LocalizeExtention::SetLanguageSource([this] { return language; });
  }
  ~LocalizeStringTest() override {
    LocalizeExtention::SetLanguageSource(nullptr);
    Kestovar::Tables::SetInstance(nullptr);
  }
  // An empty key leaves the component's own default in place. Without a text the label has nothing
  // to write to, which the last test relies on.
  LocalizeString& Make(const std::string& key = {}, bool withText = true) {
    auto& obj = Build("Label", [&](engine::GameObject& o) {
      if (withText) o.AddComponent<engine::ui::Text>();
      auto& l = o.AddComponent<LocalizeString>();
      if (!key.empty()) l.keyLocalize = key;
    });
    return *obj.GetComponent<LocalizeString>();
  }
  static std::string TextOf(LocalizeString& l) { return l.GetComponent<engine::ui::Text>()->text(); }

  int32_t language = LocalizeExtention::LanguageEn;
};

}  // namespace

TEST_F(LocalizeStringTest, StartsWithTheErrorKeyAndShowsItsText) {
  auto& label = Make();
  EXPECT_EQ(label.keyLocalize, "str_error");
  EXPECT_TRUE(LocalizeString::Localizelist.empty());  // joins at start, not at creation
  h.Step();
  EXPECT_EQ(TextOf(label), "Error");
  ASSERT_EQ(LocalizeString::Localizelist.size(), 1u);
  EXPECT_EQ(LocalizeString::Localizelist.front().get(), &label);
  label.Start();  // joins once only
  EXPECT_EQ(LocalizeString::Localizelist.size(), 1u);
}

// Two labels join the list and one is destroyed, so the refresh has to get past the dead one
// without an error and still reach the other.
TEST_F(LocalizeStringTest, ALanguageChangeRefreshesTheLabelsThatStillExist) {
  auto& ok = Make("str_ok");
  auto& gone = Make("str_ok");
  h.Step();
  EXPECT_EQ(TextOf(ok), "OK");
  engine::Destroy(&gone.gameObject());
  h.Step();
  // Assigning the member only changes what the next lookup returns; the test then calls RefreshAll
  // to have the labels read it.
  language = LocalizeExtention::LanguageKo;
  LocalizeString::RefreshAll();
  EXPECT_EQ(TextOf(ok), "Hwagin");
  EXPECT_EQ(Errors(), 0);
}

// The list is static and would otherwise carry labels of the old scene into the next one.
TEST_F(LocalizeStringTest, TheSceneReleaseEmptiesTheList) {
  Make();
  Make("str_ok");
  h.Step();
  ASSERT_EQ(LocalizeString::Localizelist.size(), 2u);
  SceneSystem::SceneReleased().Invoke();
  EXPECT_TRUE(LocalizeString::Localizelist.empty());
}

TEST_F(LocalizeStringTest, SetTextShowsTheStringAsItIsAndNoTextIsSkipped) {
  auto& label = Make("str_ok");
  h.Step();
  // "str_ok" is also a key with the text "OK", so seeing the key itself proves that SetText does
  // no lookup.
  label.SetText("str_ok");
  EXPECT_EQ(TextOf(label), "str_ok");
  auto& bare = Make("str_ok", false);
  h.Step();
  bare.RefreshText();
  bare.SetText("x");
  EXPECT_EQ(Errors(), 0);
}
