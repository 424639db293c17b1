/*
 * Tests a label that writes a pair such as 3/10 as rich text, with a colour tag around each part.
 * The colours come from three keys looked up in the config: front, back, and one for a full value.
 * Each test builds the widget, calls one of its setters and compares the whole markup string, so a
 * change in the tag format shows up throughout.
 */
#include "engine/ui/Text.h"
#include "tests/ui/widgets/WidgetTestBed.h"
#include "ui/widgets/ProgressText.h"

namespace {

// "Full" has an alpha of 80 on purpose of the format check: the tags expected below carry only the
// six colour digits.
const char* kColours = R"({
  "TextColorDefines": [ {"key_string": "White", "color": "#FFFFFF"},
                        {"key_string": "Red", "color": "#FF0000"},
                        {"key_string": "Full", "color": "#00FF0080"} ]
})";

class ProgressTextTest : public widgettest::WidgetTestBed {
 protected:
  // Sets the three keys directly, so a test changes just the one it is about. withText false
  // leaves out the text component for the error test.
  ProgressText& Make(bool withText = true) {
    auto& obj = Build("Progress", [withText](engine::GameObject& o) {
      if (withText) o.AddComponent<engine::ui::Text>();
      auto& p = o.AddComponent<ProgressText>();
      p.frontTextColorKey = "White";
      p.backTextColorKey = "Red";
      p.fullTextColorKey = "Full";
    });
    return *obj.GetComponent<ProgressText>();
  }
};

}  // namespace

TEST_F(ProgressTextTest, TheTwoPartsTakeTheirColoursAndTheFullColourOnlyWhenPossible) {
  UseConfig(kColours);
  struct Case {
    bool fullColor, possible;
    std::string fullKey;
    const char* expected;
  };
  // The full colour needs both the argument and FullColorPossible; either one alone keeps front
  // and back apart. In the last row both are on but the key is empty, so both parts turn white.
  const Case cases[] = {
      {false, true, "Full", "<color=#FFFFFF>3</color><color=#FF0000>/10</color>"},
      {true, false, "Full", "<color=#FFFFFF>3</color><color=#FF0000>/10</color>"},
      {true, true, "Full", "<color=#00FF00>3</color><color=#00FF00>/10</color>"},
      {true, true, "", "<color=#FFFFFF>3</color><color=#FFFFFF>/10</color>"},
  };
  for (const Case& c : cases) {
    auto& p = Make();
    p.FullColorPossible = c.possible;
    p.fullTextColorKey = c.fullKey;
    p.SetValue("3", "10", c.fullColor);
    EXPECT_EQ(p.text->text(), c.expected) << c.fullColor << c.possible << c.fullKey;
  }
  EXPECT_EQ(Errors(), 0);
}

TEST_F(ProgressTextTest, NotSlashTextPutsABlankInPlaceOfTheSlash) {
  UseConfig(kColours);
  auto& p = Make();
  // Switched on to show that it has no effect here: the call passes no full flag, so the two parts
  // keep their own colours. The markup is both returned and written to the label.
  p.FullColorPossible = true;
  const std::string markup = p.GetNotSlashText("3", "10");
  EXPECT_EQ(markup, "<color=#FFFFFF>3</color><color=#FF0000> 10</color>");
  EXPECT_EQ(p.text->text(), markup);
}

// No config is installed, so even the "Red" back part comes out white. Test fills in the sample
// pair 0 and 1.
TEST_F(ProgressTextTest, UnknownKeysAndAMissingRegistryReadWhite) {
  auto& p = Make();
  p.Test();
  EXPECT_EQ(p.text->text(), "<color=#FFFFFF>0</color><color=#FFFFFF>/1</color>");
}

TEST_F(ProgressTextTest, AMissingTextIsLoggedAsAnError) {
  auto& p = Make(false);
  p.SetValue("3", "10", false);
  // With exactly one error logged, the loop below can only be judging that entry.
  ASSERT_EQ(Errors(), 1);
  bool found = false;
  for (const auto& entry : h.logs())
    if (entry.type == engine::LogType::Error) found = entry.message == "ProgressText::SetValue  text is null";
  EXPECT_TRUE(found);

  // A text added later is found again.
  auto& label = p.gameObject().AddComponent<engine::ui::Text>();
  // The widget has to look for the text again after the failed call. The error count stays at 1,
  // and the parts are white because this test has no config.
  p.SetValue("1", "2", false);
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(label.text(), "<color=#FFFFFF>1</color><color=#FFFFFF>/2</color>");
}
