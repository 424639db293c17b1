// The parts a widget points at (its bar, handle, content, check mark, text) are separate objects
// that can be destroyed first. The widget's references then read null and the widget goes on.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/UiTestScene.h"

using namespace uitest;
using engine::testing::Harness;

namespace {

RectTransform* Rt(Component& c) { return c.gameObject().rectTransform(); }

struct Widgets {
  Harness h;
  Canvas& canvas = MakeCanvas("C", "Default", 0);
  Image& bar = MakeGraphic("Bar", canvas, {540, 1500}, {500, 40});
  Image& fill = MakeGraphic("Fill", bar);
  Image& handle = MakeGraphic("Handle", bar);
  Slider& slider = bar.gameObject().AddComponent<Slider>();

  Image& view = MakeGraphic("View", canvas, {540, 900}, {400, 400});
  Image& content = MakeGraphic("Content", view, {200, 200}, {400, 1200});
  ScrollView& scroll = view.gameObject().AddComponent<ScrollView>();

  Image& box = MakeGraphic("Box", canvas, {200, 300}, {80, 80});
  Image& check = MakeGraphic("Check", box);
  Toggle& toggle = box.gameObject().AddComponent<Toggle>();
  ToggleGroup& group =
      MakeGraphic("Group", canvas, {900, 300}, {10, 10}).gameObject().AddComponent<ToggleGroup>();

  Image& field = MakeGraphic("Field", canvas, {540, 300}, {300, 60});
  Text& label = MakeGraphic<Text>("Label", field);
  InputField& input = field.gameObject().AddComponent<InputField>();

  Widgets() {
    slider.fillRect = Rt(fill);   // assigned from a raw pointer, as before
    slider.handleRect = Rt(handle);
    slider.targetGraphic = &handle;
    scroll.content = Rt(content);
    scroll.viewport = Rt(view);
    scroll.horizontal = false;
    toggle.graphic = &check;
    toggle.targetGraphic = &box;
    toggle.group(&group);
    input.textComponent = &label;
    h.Step();
  }
};

TEST(WidgetReferencesTest, PartsDestroyedBeforeTheirWidgetReadNullAndTheWidgetGoesOn) {
  Widgets w;
  ASSERT_TRUE(w.slider.fillRect == Rt(w.fill));
  ASSERT_TRUE(w.scroll.content == Rt(w.content));
  ASSERT_EQ(w.toggle.group(), &w.group);

  for (GameObject* part : {&w.fill.gameObject(), &w.handle.gameObject(), &w.content.gameObject(),
                           &w.check.gameObject(), &w.label.gameObject(), &w.group.gameObject()})
    Destroy(part);
  w.h.Step();

  EXPECT_FALSE(w.slider.fillRect);
  EXPECT_FALSE(w.slider.handleRect);
  EXPECT_TRUE(w.slider.targetGraphic == nullptr);
  EXPECT_FALSE(w.scroll.content);
  EXPECT_TRUE(w.scroll.viewport);   // the view itself is still there
  EXPECT_FALSE(w.toggle.graphic);
  EXPECT_EQ(w.toggle.group(), nullptr);
  EXPECT_FALSE(w.input.textComponent);

  // Using the widgets touches nothing that is gone.
  w.slider.value(0.75f);
  EXPECT_FLOAT_EQ(w.slider.value(), 0.75f);
  w.scroll.verticalNormalizedPosition(0.5f);
  w.scroll.velocity({0, 500});
  w.h.Drag({540, 800}, {540, 1000});
  w.toggle.isOn(true);
  w.toggle.isOn(false);
  EXPECT_FALSE(w.toggle.isOn());
  w.input.ActivateInputField();
  w.input.ProcessTyped("abc");
  EXPECT_EQ(w.input.text, "abc");
  w.h.Step(5);

  // A part assigned again from a raw pointer is used again.
  Image& fill2 = MakeGraphic("Fill2", w.bar);
  w.slider.fillRect = Rt(fill2);
  w.slider.value(0.25f);
  EXPECT_FLOAT_EQ(Rt(fill2)->anchorMax().x, 0.25f);
}

}  // namespace
