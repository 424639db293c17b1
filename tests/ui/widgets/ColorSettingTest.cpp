/*
 * Tests the widgets that recolour an image or a text from colour keys in the config. The usual
 * path is to install the colour table, build an object that already has a template colour, step so
 * the widget starts, and compare. The template colour is what shows that a widget left its target
 * alone. One test calls the image setter directly, to cover each kind of target without a config.
 */
#include "core/GameRoot.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "tests/ui/widgets/WidgetTestBed.h"
#include "ui/widgets/ImageColorSetting.h"
#include "ui/widgets/TextColorSetting.h"

using engine::Color;

namespace {

const char* kColours = R"({
  "TextColorDefines": [ {"key_string": "Gold", "color": "#FFD700"} ],
  "ImageColorDefines": [ {"key_string": "Rare", "color": "#1E88E5"} ]
})";
const Color kTemplate{0.25f, 0.5f, 0.75f, 1};
// The same colour as "#1E88E5" above: 1E, 88 and E5 are 30, 136 and 229, divided by 255. Change
// both together.
const Color kRare{30 / 255.f, 136 / 255.f, 229 / 255.f, 1};

// Leaves alpha out. The tolerance of 0.001 is less than one step of a colour byte, about 0.004, so
// a channel that is off by one still fails.
bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

class ColorSettingTest : public widgettest::WidgetTestBed {
 protected:
  // The image gets its template colour before the setting is added, so the widget finds it in
  // place when it starts.
  ImageColorSetting& MakeImage(bool eventMode, std::vector<std::string> eventKeys) {
    auto& obj = Build("Img", [&](engine::GameObject& o) {
      o.AddComponent<engine::ui::Image>().color(kTemplate);
      auto& s = o.AddComponent<ImageColorSetting>();
      s.currentImageType = ImageColorSetting::ImageType::Image;
      s.keyColor = "Rare";
      s.SetEventMode = eventMode;
      s.eventKeyColor = eventKeys;
    });
    return *obj.GetComponent<ImageColorSetting>();
  }
  static Color ImageColour(ImageColorSetting& s) { return s.GetComponent<engine::ui::Image>()->color(); }
};

}  // namespace

TEST_F(ColorSettingTest, OutsideTheMainGameEventKeysKeepTheTemplateColour) {
  UseConfig(kColours);
  GameRoot root;
  struct Case {
    GameType type;
    bool eventMode;
    std::vector<std::string> eventKeys;
    bool recoloured;
  };
  // The template colour survives only if all three hold: the game is not in Main, the event mode
  // is on and there is an event key. Dropping any one of them gives the "Rare" colour. "EventRare"
  // is not in the colour table; here it only makes the list non-empty.
  const Case cases[] = {
      {GameType::Event, true, {"EventRare"}, false},
      {GameType::Tutorial, true, {"EventRare"}, false},
      {GameType::Main, true, {"EventRare"}, true},
      {GameType::Event, false, {"EventRare"}, true},
      {GameType::Event, true, {}, true},
  };
  for (const Case& c : cases) {
    // Must come before the step, in which the new widget starts and picks its colour.
    root.CurGameType = c.type;
    auto& s = MakeImage(c.eventMode, c.eventKeys);
    h.Step();
    EXPECT_TRUE(Near(ImageColour(s), c.recoloured ? kRare : kTemplate))
        << static_cast<int>(c.type) << c.eventMode << c.eventKeys.size();
  }
}

// A plain world object is used so that there is a sprite renderer but no UI image. The kind is
// switched on the same component, so each call also shows that the earlier targets stay as they
// were.
TEST_F(ColorSettingTest, EachImageKindTakesTheColourWhereItKeepsIt) {
  auto obj = engine::GameObject::Create("World");
  auto& sprite = obj->AddComponent<engine::SpriteRenderer>();
  auto& s = obj->AddComponent<ImageColorSetting>();
  const Color c{1, 0, 0, 1};
  s.currentImageType = ImageColorSetting::ImageType::SpriteRenderer;
  s.SetImageColor(c);
  EXPECT_EQ(sprite.color, c);
  s.currentImageType = ImageColorSetting::ImageType::Renderer;
  // This kind writes to the material's "_Color" and not to the sprite's colour field, which stays
  // red.
  s.SetImageColor({0, 1, 0, 1});
  EXPECT_EQ(sprite.material()->GetColor("_Color"), (Color{0, 1, 0, 1}));
  EXPECT_EQ(sprite.color, c);
  s.currentImageType = ImageColorSetting::ImageType::Image;  // none on this object: skipped
  s.SetImageColor({0, 0, 1, 1});
  s.currentImageType = ImageColorSetting::ImageType::Unknown;
  s.SetImageColor({0, 0, 1, 1});
  EXPECT_EQ(sprite.color, c);
  EXPECT_EQ(Errors(), 0);
}

// The first label starts without a config and keeps its template colour exactly. The second is
// built after the config is installed and turns gold, where D7 is 215.
TEST_F(ColorSettingTest, TextColourWaitsForTheRegistry) {
  auto make = [this] {
    auto& obj = Build("Txt", [](engine::GameObject& o) {
      o.AddComponent<engine::ui::Text>().color(kTemplate);
      o.AddComponent<TextColorSetting>().keyColor = "Gold";
    });
    return obj.GetComponent<engine::ui::Text>();
  };
  auto* before = make();
  h.Step();
  EXPECT_EQ(before->color(), kTemplate);
  UseConfig(kColours);
  auto* after = make();
  h.Step();
  EXPECT_TRUE(Near(after->color(), Color{1, 215 / 255.f, 0, 1}));
}
