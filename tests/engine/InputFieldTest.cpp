/*
 * Checks text entry and the UiQuery helpers on small canvases. Focus comes from a tap or a direct
 * call, text then arrives as typed characters or as one whole string, and the end-edit listener
 * shows how often editing ended. The last test changes one condition at a time to find what makes
 * an object count as shown.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiQuery.h"
#include "tests/engine/UiTestScene.h"

using namespace uitest;
using engine::testing::Harness;

TEST(InputFieldTest, ClickFocusesTypingAppendsAndReturnEnds) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  Image& box = MakeGraphic("Field", c);
  InputField& field = box.gameObject().AddComponent<InputField>();
  field.textComponent = &MakeGraphic<Text>("Label", box);
  std::vector<std::string> ended;
  field.onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
  h.Step();
  h.Tap("C/Field");
  EXPECT_TRUE(field.isFocused());
  // The last character takes three bytes in UTF-8, so removing a single byte would leave two stray
  // ones behind "ab".
  field.ProcessTyped("ab\xEA\xB0\x80");   // a Korean character at the end
  field.ProcessTyped("\b");                // deletes the whole character
  EXPECT_EQ(field.text, "ab");
  // The newline ends editing and is not stored: the listener gets "abc".
  field.ProcessTyped("c\n");
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
  EXPECT_EQ(engine::ui::UiQuery::TextOf(box.gameObject()), "abc");
  field.ProcessTyped("zzz");   // not focused: ignored
  EXPECT_EQ(field.text, "abc");
}

TEST(InputFieldTest, TypeTextSetsAndEndsOnce) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  InputField& field = MakeGraphic("Field", c).gameObject().AddComponent<InputField>();
  int ends = 0;
  field.onEndEdit.AddListener([&](std::string) { ++ends; });
  field.ActivateInputField();
  EXPECT_TRUE(engine::ui::UiQuery::TypeText(field.gameObject(), "cheat"));
  EXPECT_EQ(field.text, "cheat");
  // Setting the text and losing focus must not each raise the event.
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(field.isFocused());
}

TEST(UiQueryTest, ShownNeedsACanvasAndVisibleGroups) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  Image& img = MakeGraphic("Img", c);
  GameObject& loose = *GameObject::CreateUI("Loose");
  EXPECT_TRUE(engine::ui::UiQuery::IsShown(img.gameObject()));
  EXPECT_FALSE(engine::ui::UiQuery::IsShown(loose));
  // The group sits on the canvas, so its alpha has to reach the image through the parent chain.
  CanvasGroup& g = c.gameObject().AddComponent<CanvasGroup>();
  g.alpha = 0;
  EXPECT_FALSE(engine::ui::UiQuery::IsShown(img.gameObject()));
  g.alpha = 0.01f;
  EXPECT_TRUE(engine::ui::UiQuery::IsShown(img.gameObject()));
  // Alpha is still 0.01 here, so only the disabled canvas can hide the image.
  c.enabled(false);
  EXPECT_FALSE(engine::ui::UiQuery::IsShown(img.gameObject()));
}
