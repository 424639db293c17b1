// Sprite pictures in the desktop window: the shipped sprites' glyphs drawn from the picture font,
// tinted, faded, filled, masked and mirrored like any image, and the coloured shape whenever the
// picture cannot be drawn. Set YUVANTRA_SCREENSHOTS to a folder to keep the screenshots.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PngFile.h"
#include "TestDisplay.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;
using namespace engine::ui;

// A sprite of the shipped registry, as the game reads it.
std::shared_ptr<Sprite> ShippedSprite(const std::string& atlas, const std::string& name) {
  // Read and parsed on the first call and shared by later ones.
  static const nlohmann::json config = [] {
    std::ifstream in(std::string(YUVANTRA_SOURCE_ASSETS) + "/registries/Config.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
  }();
  for (const auto& s : config["atlases"][atlas]) {
    // The first sprite of that name in the atlas wins; the function returns null when there is
    // none.
    if (s.value("name", "") != name) continue;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->rect = Rect(0, 0, s["size"][0].get<float>(), s["size"][1].get<float>());
    // The colour is written as #RRGGBBAA, so all eight digits are needed. #FF8000FF gives red 255,
    // green 128, blue 0 and alpha 255. A sprite without a colour is opaque white.
    unsigned rgba = std::stoul(s.value("color", "#FFFFFFFF").substr(1), nullptr, 16);
    sprite->color = Color(((rgba >> 24) & 255) / 255.0f, ((rgba >> 16) & 255) / 255.0f,
                          ((rgba >> 8) & 255) / 255.0f, (rgba & 255) / 255.0f);
    // A missing glyph becomes an empty string, which the test of the shipped sprites treats as a
    // failure.
    sprite->glyph = s.value("glyph", "");
    sprite->plate = s.value("plate", false);
    return sprite;
  }
  return nullptr;
}

// Builds a sprite by hand, without the registry, so a test can choose a glyph that no shipped
// sprite has to provide.
std::shared_ptr<Sprite> MakeSprite(const std::string& name, const std::string& glyph, Color color,
                                   bool plate = false) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->rect = Rect(0, 0, 200, 200);
  sprite->color = color;
  sprite->glyph = glyph;
  sprite->plate = plate;
  return sprite;
}

// The pixels of a screen rectangle (screen pixels, origin lower left) of a frame.
struct Region {
  // Row by row from the top, left to right, as At fills it. Comparing two regions and mirroring
  // one both depend on this order.
  std::vector<Color> pixels;

  // Distinct colours, each channel in 16 steps: a picture has many, a flat fill one or two.
  int Colours() const {
    // Each channel takes 4 bits of the key. The factor is 15.99 so that 1.0 gives 15 and does not
    // spill into the next channel: (1, 0.5, 0) becomes 15, 7, 0, or 3952.
    std::set<int> seen;
    for (const Color& c : pixels)
      seen.insert((static_cast<int>(c.r * 15.99f) << 8) | (static_cast<int>(c.g * 15.99f) << 4) |
                  static_cast<int>(c.b * 15.99f));
    return static_cast<int>(seen.size());
  }
  // The weights add up to 1, so black is 0 and white is 1. An empty region gives 0.
  double Luminance() const {
    double sum = 0;
    for (const Color& c : pixels) sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    return pixels.empty() ? 0 : sum / static_cast<double>(pixels.size());
  }
  // Every channel must be within the tolerance; 0.05 is about 13 steps of 255. An empty region
  // gives 0, so a check for a minimum share cannot pass on it.
  double ShareOf(Color want, float tolerance = 0.05f) const {
    int n = 0;
    for (const Color& c : pixels)
      n += std::fabs(c.r - want.r) <= tolerance && std::fabs(c.g - want.g) <= tolerance &&
           std::fabs(c.b - want.b) <= tolerance;
    return pixels.empty() ? 0 : static_cast<double>(n) / static_cast<double>(pixels.size());
  }
  // The share of pixels that differ clearly from the same place of another region of the same size.
  double ShareDifferentFrom(const Region& other) const {
    // Pixels are paired by index, so both regions need the same width as well as the same count. A
    // pair differs when its worst channel is more than 0.15 apart, about 38 steps of 255, which
    // lets small differences at edges pass.
    int n = 0;
    for (std::size_t i = 0; i < pixels.size() && i < other.pixels.size(); ++i) {
      const Color &a = pixels[i], &b = other.pixels[i];
      n += std::fmax(std::fabs(a.r - b.r), std::fmax(std::fabs(a.g - b.g), std::fabs(a.b - b.b))) > 0.15f;
    }
    return pixels.empty() ? 0 : static_cast<double>(n) / static_cast<double>(pixels.size());
  }
};

// Opens a window with a chosen picture font and compares parts of the drawn frame. A test calls
// Open, places its pictures, calls Draw and then reads regions with At. Opening is separate from
// SetUp so that a test can name another font, or start capturing the log before the window exists.
class SpritePictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& display = windowtest::TestDisplay::Get();
    if (!display.ready()) GTEST_SKIP() << display.why();
  }
  void Open(const std::string& fontPath = PictureFont::kDebianPath) {
    SdlRendererOptions options;
    options.windowWidth = 540;
    options.windowHeight = 960;
    options.x = 0;
    options.y = 0;
    options.pictureFontPath = fontPath;
    std::string error;
    auto window = SdlRenderer::Create(options, error);
    ASSERT_TRUE(window) << error;
    // Taken before the move below, which hands the window over to the engine.
    sdl_ = window.get();
    EngineConfig config;
    config.renderer = std::move(window);
    config.randomSeed = 5;
    engine_ = std::make_unique<Engine>(std::move(config));
    Canvas& canvas = *(canvas_ = &GameObject::CreateUI("Screen")->AddComponent<Canvas>());
    canvas.sortingLayerName("Page");
    // Black behind the screen's pictures; below y 800 the frame's own colour, so that what the
    // cameras draw (under every screen canvas) shows.
    Place<Image>("Back", canvas, {540, 1360}, {1080, 1120}).color(Color::black);
  }
  void TearDown() override { engine_.reset(); }

  // Puts a new object under the parent, with centre measured from the parent's lower left corner.
  template <class T>
  T& Place(const std::string& name, Component& parent, Vector2 centre, Vector2 size) {
    GameObject& go = *GameObject::CreateUI(name, &parent.transform());
    RectTransform& rt = *go.rectTransform();
    rt.anchorMin({0, 0});
    rt.anchorMax({0, 0});
    rt.pivot({0.5f, 0.5f});
    rt.sizeDelta(size);
    rt.anchoredPosition(centre);
    return go.AddComponent<T>();
  }
  // Places the sprite directly on the screen's canvas, so here centre is a screen position. Needs
  // Open first, which sets canvas_.
  Image& Picture(const std::string& name, std::shared_ptr<Sprite> sprite, Vector2 centre, Vector2 size) {
    Image& image = Place<Image>(name, *canvas_, centre, size);
    image.sprite(std::move(sprite));
    return image;
  }

  // Draws a few frames and reads the last back.
  void Draw() {
    engine_->RunDesktop(0.15);
    // Replaces the stored frame. At reads this copy, so it shows the state of the last Draw and
    // not later changes to the objects.
    ASSERT_TRUE(sdl_->ReadLastFrame(w_, h_, rgba_));
  }
  // Cuts a screen rectangle out of the stored frame, clipped to its edges. The top row comes from
  // yMax because rows run downwards. A 360 x 360 box around (270, 1500) becomes columns 45 to 224
  // and rows 120 to 299, which is 180 x 180 pixels.
  Region At(Rect screen) const {
    Region r;
    int x0 = static_cast<int>(std::lround(screen.xMin() * w_ / 1080)),
        x1 = static_cast<int>(std::lround(screen.xMax() * w_ / 1080));
    int y0 = static_cast<int>(std::lround((1920 - screen.yMax()) * h_ / 1920));
    int y1 = static_cast<int>(std::lround((1920 - screen.yMin()) * h_ / 1920));
    for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) {
        const std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * w_ + x) * 4];
        r.pixels.push_back(Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f));
      }
    return r;
  }
  static Rect Box(Vector2 centre, Vector2 size) {
    return Rect(centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y);
  }

  // Saves the frame whether or not anyone wants to keep it, so a failing save is noticed on every
  // run.
  void Screenshot(const std::string& name) {
    const char* keep = std::getenv("YUVANTRA_SCREENSHOTS");
    std::filesystem::path dir =
        keep != nullptr && *keep != '\0'
            ? std::filesystem::path(keep)
            : std::filesystem::temp_directory_path() / ("yuvantra-pictures-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(sdl_->SaveScreenshot((dir / name).string()));
    // Only the temporary folder is deleted; a folder named in the environment stays, with whatever
    // else it holds.
    if (keep == nullptr || *keep == '\0') std::filesystem::remove_all(dir);
  }

  // Belongs to the window inside engine_, so it must not be used after TearDown.
  SdlRenderer* sdl_ = nullptr;
  std::unique_ptr<Engine> engine_;
  Canvas* canvas_ = nullptr;
  int w_ = 0, h_ = 0;
  std::vector<std::uint8_t> rgba_;
};

TEST_F(SpritePictureTest, ShippedSpritesDrawAsPicturesAndAGreyedCardIsDarker) {
  Open();
  ASSERT_TRUE(sdl_->hasPictureFont()) << "tools/setup installs fonts-noto-color-emoji";
  // The order matters: the checks below use index 1 for the card, 2 for the gold and 3 for the
  // gem.
  struct Shown {
    const char* atlas;
    const char* name;
    Vector2 centre;
  } shown[] = {{"UnitBodyAtlas", "Unit_Body_1101", {270, 1500}},
               {"HeroCardAtlas", "HeroCard_10103", {810, 1500}},
               {"DynamicAtlas", "Dynamic_Icon_Goods_GameMoney", {270, 900}},
               {"DynamicAtlas", "Dynamic_Icon_Goods_Gem", {810, 900}}};
  const Vector2 size{360, 360};
  for (const Shown& s : shown) {
    auto sprite = ShippedSprite(s.atlas, s.name);
    ASSERT_NE(sprite, nullptr) << s.name;
    ASSERT_FALSE(sprite->glyph.empty()) << s.name << " has no picture";
    Picture(s.name, sprite, s.centre, size);
  }
  // The card as a screen shows a hero it cannot pick: greyed out by the image's colour.
  Picture("Greyed", ShippedSprite("HeroCardAtlas", "HeroCard_10103"), {810, 350}, size)
      .color(Color(0.46f, 0.46f, 0.46f));
  // Capturing starts after Open, so the count covers the warnings given while drawing.
  engine::testing::LogCapture log;
  Draw();
  Screenshot("pictures.png");
  EXPECT_EQ(log.Warnings().size(), 0u) << log.All();
  for (const Shown& s : shown) {
    // A flat fill has one or two colours in these steps, so 40 leaves no doubt that a picture was
    // drawn.
    EXPECT_GE(At(Box(s.centre, size)).Colours(), 40) << s.name << " is drawn as a flat fill, not a picture";
  }
  Region gold = At(Box(shown[2].centre, size)), gem = At(Box(shown[3].centre, size));
  EXPECT_GT(gold.ShareDifferentFrom(gem), 0.2) << "the gold and gem pictures look alike";
  Region card = At(Box(shown[1].centre, size)), greyed = At(Box({810, 350}, size));
  EXPECT_GE(greyed.Colours(), 20) << "the greyed card still shows its picture";
  // A grey of 0.46 should leave about that share of the brightness; 0.6 leaves some room.
  EXPECT_LT(greyed.Luminance(), 0.6 * card.Luminance()) << "the greyed card is not darker";
  // The card's plate shows the sprite's grade colour around the picture; the unit has none.
  auto cardSprite = ShippedSprite("HeroCardAtlas", "HeroCard_10103");
  ASSERT_TRUE(cardSprite->plate);
  // The card spans y 1320 to 1680, so this strip, y 1332 to 1348, lies just inside its lower edge,
  // where the plate shows below the picture.
  EXPECT_GT(At(Box({810, 1500 - 160}, {200, 16})).ShareOf(cardSprite->color), 0.8)
      << "no plate under the card";
  EXPECT_GT(At(Box({270, 1500 - 175}, {200, 8})).ShareOf(Color::black), 0.9) << "a picture without a plate";
}

TEST_F(SpritePictureTest, PicturesAreFilledMaskedFadedAndMirroredLikeImages) {
  Open();
  ASSERT_TRUE(sdl_->hasPictureFont());
  const std::string gem = "\xF0\x9F\x92\x8E";  // U+1F48E
  const Vector2 size{300, 300};
  // The whole picture, for comparison.
  Picture("Whole", MakeSprite("Gem", gem, Color::white), {200, 1650}, size);
  // Half filled from the left.
  Image& half = Picture("Half", MakeSprite("Gem", gem, Color::white), {540, 1650}, size);
  half.type = ImageType::Filled;
  // The picture spans x 390 to 690, so the fill ends at 540.
  half.fillAmount(0.5f);
  // A quarter of a round fill: from the centre, starting down, clockwise.
  Image& round = Picture("Round", MakeSprite("Gem", gem, Color::white), {880, 1650}, size);
  round.type = ImageType::Filled;
  round.fillMethod = FillMethod::Radial360;
  round.fillAmount(0.25f);
  // Reaching past its mask's right edge at x 300.
  Image& view = Place<Image>("View", *canvas_, {200, 1150}, {200, 400});
  view.color(Color::black);
  // The view spans x 100 to 300 and the picture inside it x 150 to 450, so the mask cuts the
  // picture at its middle.
  view.gameObject().AddComponent<RectMask>();
  Place<Image>("Masked", view, {200, 200}, size).sprite(MakeSprite("Gem", gem, Color::white));
  // Faded by its group.
  Image& faded = Picture("Faded", MakeSprite("Gem", gem, Color::white), {880, 1150}, size);
  faded.gameObject().AddComponent<CanvasGroup>().alpha = 0.3f;
  // A world sprite and its mirror image (a unit facing the other way).
  GameObject& camera = *GameObject::Create("Camera");
  camera.transform().position({0, 0, -10});
  camera.AddComponent<Camera>().orthographicSize = 9.6f;  // 100 screen pixels per unit
  const std::string unit = "\xF0\x9F\xA4\xBA";            // U+1F93A, not symmetric
  for (int side = 0; side < 2; ++side) {
    GameObject& go = *GameObject::Create(side == 0 ? "Unit" : "Mirrored");
    // The camera looks at the world's origin, which is the screen's centre (540, 960). At 100
    // screen pixels per unit the two units land at (290, 410) and (790, 410), below y 800, where
    // the black backdrop does not cover them.
    go.transform().position({side == 0 ? -2.5f : 2.5f, -5.5f, 0});
    SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
    r.sprite = MakeSprite("Unit", unit, Color::white);
    r.flipX = side == 1;
  }
  engine::testing::LogCapture log;
  Draw();
  Screenshot("fills.png");
  EXPECT_EQ(log.Warnings().size(), 0u) << log.All();

  // Both rectangles are the left half of a picture of the same size, so their pixels can be
  // compared one to one.
  Region wholeLeft = At(Rect(50, 1500, 150, 300)), halfLeft = At(Rect(390, 1500, 150, 300));
  EXPECT_LT(halfLeft.ShareDifferentFrom(wholeLeft), 0.05) << "the filled half shows the picture";
  EXPECT_GT(At(Rect(545, 1500, 145, 300)).ShareOf(Color::black), 0.99) << "the empty half stays empty";
  // Radial 360 from the bottom clockwise: a quarter covers the lower left.
  EXPECT_GE(At(Rect(735, 1505, 140, 140)).Colours(), 20) << "the filled quarter";
  // The quarter diagonally opposite the filled one; 5 units are left free at the centre lines.
  EXPECT_GT(At(Rect(885, 1655, 140, 140)).ShareOf(Color::black), 0.99)
      << "the unfilled part of the round fill";
  EXPECT_GE(At(Rect(100, 1000, 195, 300)).Colours(), 20) << "the picture inside its mask";
  EXPECT_GT(At(Rect(305, 1000, 45, 300)).ShareOf(Color::black), 0.99) << "the picture clipped at the mask";
  Region whole = At(Box({200, 1650}, size)), fadedRegion = At(Box({880, 1150}, size));
  // With an alpha of 0.3 over black about 0.3 of the brightness remains, well between the two
  // limits of 0.1 and 0.45.
  EXPECT_LT(fadedRegion.Luminance(), 0.45 * whole.Luminance()) << "the fade shows";
  EXPECT_GT(fadedRegion.Luminance(), 0.1 * whole.Luminance()) << "a faded picture is still there";

  // The mirrored unit is the same picture read from right to left.
  Region left = At(Box({290, 410}, {200, 200})), right = At(Box({790, 410}, {200, 200}));
  // The loop below indexes one region by the size of the other, so a difference must stop the test
  // here.
  ASSERT_EQ(left.pixels.size(), right.pixels.size());
  ASSERT_GE(left.Colours(), 20);
  // The region is square, 200 x 200 units or 100 x 100 pixels in this window, so the root of the
  // pixel count is the row length. In the first row, x = 0 then takes pixel 99.
  int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(left.pixels.size()))));
  Region mirrored;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      mirrored.pixels.push_back(right.pixels[static_cast<std::size_t>(y * side + side - 1 - x)]);
  EXPECT_LT(left.ShareDifferentFrom(mirrored), 0.08) << "flipX mirrors the picture";
  EXPECT_GT(left.ShareDifferentFrom(right), 0.15)
      << "the unit's picture is not symmetric, so the check means something";
}

TEST_F(SpritePictureTest, AGlyphTheFontLacksDrawsTheShapeAndWarnsOnce) {
  Open();
  ASSERT_TRUE(sdl_->hasPictureFont());
  const Color red(0.9f, 0.2f, 0.2f);
  // A private-use character: no font has a picture for it.
  Picture("Lacking", MakeSprite("Icon_Lacking", "\xEE\x80\x80", red), {300, 960}, {300, 300});
  // A second image with a sprite of the same name and glyph: the warning must come once for both,
  // not once for each.
  Picture("LackingToo", MakeSprite("Icon_Lacking", "\xEE\x80\x80", red), {780, 960}, {300, 300});
  engine::testing::LogCapture log;
  Draw();
  // The second Draw shows that later frames do not repeat the warning.
  Draw();
  // The strip lies near the lower edge of the shape, which spans y 810 to 1110, and stays above y
  // 800, where the black backdrop ends.
  EXPECT_GT(At(Rect(170, 830, 260, 60)).ShareOf(red), 0.95) << "the coloured shape stands in";
  EXPECT_GT(At(Rect(650, 830, 260, 60)).ShareOf(red), 0.95);
  EXPECT_EQ(log.CountContaining("cannot draw"), 1) << log.All();
  EXPECT_TRUE(log.Logged("Icon_Lacking")) << "the warning names the sprite";
}

TEST_F(SpritePictureTest, WithoutTheFontEverySpriteIsItsShapeAndOneWarningSaysSo) {
  // Capturing starts before Open here, so a warning given while the window is being created is
  // counted as well.
  engine::testing::LogCapture log;
  Open("/nonexistent/folder/NotoColorEmoji.ttf");
  EXPECT_FALSE(sdl_->hasPictureFont());
  const Color blue(0.3f, 0.76f, 0.97f);
  // The sprite has both a glyph and a plate, yet without the font the plain shape in its colour is
  // expected.
  Picture("Gem", MakeSprite("Dynamic_Icon_Goods_Gem", "\xF0\x9F\x92\x8E", blue, true), {540, 960},
          {400, 400});
  Draw();
  Draw();
  EXPECT_GT(At(Rect(360, 800, 360, 80)).ShareOf(blue), 0.95) << "the coloured shape stands in";
  EXPECT_EQ(log.CountContaining("no picture font"), 1) << log.All();
  // The missing font accounts for the only warning: the sprite that cannot show its glyph must not
  // add one of its own.
  EXPECT_EQ(log.Warnings().size(), 1u) << log.All();
}

}  // namespace
