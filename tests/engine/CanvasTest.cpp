/*
 * Builds small scenes of canvases, graphics and sprites, steps a headless harness and compares the
 * resulting draw list with the expected order, colours and pixel corners. Each test constructs its
 * Harness before any scene object, then changes the scene, calls Step, and reads lastDrawList,
 * whose first item is drawn first and so lies lowest. Sorting is checked from the layer down to
 * the order and then the hierarchy, for screen canvases, world canvases and sprites alike. Most
 * checks reduce the list to object names, so every graphic in a scene carries a name of its own.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SortingLayer.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/UiTestScene.h"

using namespace uitest;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

// Keeps only the object names, in draw order. Comparing the whole vector catches a wrong order and
// also an item that is missing or should not have been drawn.
std::vector<std::string> DrawnNames(const engine::DrawList& list) {
  std::vector<std::string> names;
  for (const auto& item : list) names.push_back(item.objectName);
  return names;
}

}  // namespace

TEST(CanvasTest, CanvasesDrawByLayerThenOrder) {
  Harness h;
  // Created out of order on purpose: creation order must not matter.
  Canvas& top = MakeCanvas("Top", "Top", 20000);
  Canvas& p3 = MakeCanvas("P3", "Popup", 10200);
  Canvas& p1 = MakeCanvas("P1", "Popup", 10000);
  Canvas& p2 = MakeCanvas("P2", "Popup", 10100);
  Canvas& page = MakeCanvas("Page", "Page", 30000);
  // The graphic is named after its canvas, so "P1Img" in the draw list shows where P1 was placed.
  for (Canvas* c : {&top, &p3, &p1, &p2, &page}) MakeGraphic(c->gameObject().name() + "Img", *c);
  h.Step();
  // Page has the largest order, 30000, and still comes first because its layer lies below Popup.
  // The order only decides between canvases of one layer, as with 10000, 10100 and 10200 in Popup.
  EXPECT_EQ(DrawnNames(h.lastDrawList()),
            (std::vector<std::string>{"PageImg", "P1Img", "P2Img", "P3Img", "TopImg"}));
  const auto& list = h.lastDrawList();
  // Draw items carry the sorting of their canvas: index 1 is P1Img and index 4 is TopImg.
  EXPECT_EQ(list[1].sortingLayer, SortingLayer::NameToID("Popup"));
  EXPECT_EQ(list[1].sortingOrder, 10000);
  EXPECT_EQ(list[4].sortingOrder, 20000);
}

TEST(CanvasTest, NestedCanvasWithoutOverrideDrawsWithItsParent) {
  Harness h;
  Canvas& low = MakeCanvas("Low", "Popup", 10000);
  Canvas& high = MakeCanvas("High", "Popup", 10100);
  // The graphic of the higher canvas is made first, so creation order cannot give the expected
  // list by accident.
  MakeGraphic("HighImg", high);
  MakeGraphic("LowImg", low);
  // Asks for "Top" 99999 without overriding. The values are kept but have no effect until
  // overrideSorting is turned on further down.
  Canvas& nested = MakeCanvas("Nested", "Top", 99999, &low.transform());
  MakeGraphic("NestedImg", nested);
  Canvas& raised = MakeCanvas("Raised", "Top", 1, &low.transform(), /*overrideSorting=*/true);
  MakeGraphic("RaisedImg", raised);
  MakeGraphic("LowAfter", low);

  // The getters give the effective sorting, inherited from Low, and do so before any frame has
  // run.
  EXPECT_EQ(nested.sortingLayerName(), "Popup");
  EXPECT_EQ(nested.sortingOrder(), 10000);
  EXPECT_FALSE(nested.isRootCanvas());
  EXPECT_EQ(nested.rootCanvas(), &low);
  EXPECT_EQ(raised.sortingLayerName(), "Top");
  EXPECT_EQ(raised.sortingOrder(), 1);
  h.Step();
  // Hierarchy order inside the group; the overriding canvas is a group of its own.
  EXPECT_EQ(DrawnNames(h.lastDrawList()),
            (std::vector<std::string>{"LowImg", "NestedImg", "LowAfter", "HighImg", "RaisedImg"}));

  // Both overriding canvases are now on "Top", where order 1 draws before 99999, so NestedImg
  // moves from second place to last.
  nested.overrideSorting(true);   // now its own "Top" 99999 group
  h.Step();
  EXPECT_EQ(DrawnNames(h.lastDrawList()),
            (std::vector<std::string>{"LowImg", "LowAfter", "HighImg", "RaisedImg", "NestedImg"}));
}

TEST(CanvasTest, EqualSortingDrawsInHierarchyOrder) {
  Harness h;
  // Root canvases under a plain object, as screens sit under their root.
  GameObject& root = *GameObject::Create("UIRoot");
  Canvas& a = MakeCanvas("A", "Popup", 5, &root.transform());
  Canvas& b = MakeCanvas("B", "Popup", 5, &root.transform());
  // Only a canvas among the ancestors makes a canvas nested; a plain parent object does not.
  EXPECT_TRUE(a.isRootCanvas());
  // B gets its graphic first, so the expected A before B can only come from the sibling order of
  // the canvases.
  MakeGraphic("BImg", b);
  MakeGraphic("AImg", a);
  h.Step();
  EXPECT_EQ(DrawnNames(h.lastDrawList()), (std::vector<std::string>{"AImg", "BImg"}));
  // Moving A behind B among the siblings is enough to draw it on top; the next step must pick up
  // the new order without any change to the sorting values.
  a.transform().SetAsLastSibling();
  h.Step();
  EXPECT_EQ(DrawnNames(h.lastDrawList()), (std::vector<std::string>{"BImg", "AImg"}));
}

TEST(CanvasTest, HiddenThingsAreNotDrawnAndGroupsFade) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  Image& shown = MakeGraphic("Shown", c);
  Image& off = MakeGraphic("Off", c);
  Image& disabled = MakeGraphic("Disabled", c);
  Image& doomed = MakeGraphic("Doomed", c);
  Image& filledEmpty = MakeGraphic("FilledEmpty", c);
  off.gameObject().SetActive(false);
  disabled.enabled(false);
  filledEmpty.type = ImageType::Filled;
  // A filled image with amount 0 covers no area, so it must leave no draw item although it is
  // active and enabled.
  filledEmpty.fillAmount(0);
  shown.color(Color(1, 0.5f, 0.25f, 0.8f));
  CanvasGroup& group = c.gameObject().AddComponent<CanvasGroup>();
  group.alpha = 0.5f;
  // The object is destroyed before the first step, so it must not appear even in that frame.
  engine::Destroy(&doomed.gameObject());
  h.Step();
  const auto& list = h.lastDrawList();
  ASSERT_EQ(DrawnNames(list), (std::vector<std::string>{"Shown"}));
  // The group's alpha multiplies the graphic's own: 0.8 * 0.5 = 0.4. Green stays at 0.5, which
  // shows that the colour channels are not faded along with it.
  EXPECT_FLOAT_EQ(list[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(list[0].color.g, 0.5f);
}

TEST(CanvasTest, ScreenCanvasCoversTheScreenInPixels) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Default", 0);
  // Centre at (100, 200), size 50 x 40. Half the size on each side gives the corners checked
  // below: 100 - 25 = 75 and 200 - 20 = 180, then 125 and 220.
  Image& img = MakeGraphic("Img", c, {100, 200}, {50, 40});
  h.Step();
  RectTransform& rt = *c.gameObject().rectTransform();
  EXPECT_FLOAT_EQ(rt.rect().width, 1080);
  EXPECT_FLOAT_EQ(rt.rect().height, 1920);
  // The canvas is positioned by its centre, half of 1080 x 1920.
  EXPECT_FLOAT_EQ(rt.position().x, 540);
  EXPECT_FLOAT_EQ(rt.position().y, 960);
  // A UI world position is a screen pixel position.
  EXPECT_FLOAT_EQ(img.transform().position().x, 100);
  EXPECT_FLOAT_EQ(img.transform().position().y, 200);
  const auto& item = h.lastDrawList().at(0);
  // Corner 0 has the smallest x and y, and corner 2 is the one diagonally opposite.
  EXPECT_FLOAT_EQ(item.corners[0].x, 75);
  EXPECT_FLOAT_EQ(item.corners[0].y, 180);
  EXPECT_FLOAT_EQ(item.corners[2].x, 125);
  EXPECT_FLOAT_EQ(item.corners[2].y, 220);
}

TEST(CanvasTest, ScalerScalesTheCanvasToTheScreen) {
  HarnessOptions options;
  // Half the 1080 x 1920 reference on both axes, so the factor is 0.5 whichever axis the scaler
  // follows.
  options.screenWidth = 540;
  options.screenHeight = 960;
  Harness h(options);
  Canvas& c = MakeCanvas("C", "Default", 0);
  c.gameObject().AddComponent<CanvasScaler>();
  Image& img = MakeGraphic("Img", c, {540, 960}, {100, 100});
  h.Step();
  EXPECT_FLOAT_EQ(c.scaleFactor(), 0.5f);
  RectTransform& rt = *c.gameObject().rectTransform();
  // The rect stays in layout units while the position is in screen pixels: 1080 wide, yet centred
  // at 1080 * 0.5 / 2 = 270.
  EXPECT_FLOAT_EQ(rt.rect().width, 1080);   // the reference layout
  EXPECT_FLOAT_EQ(rt.position().x, 270);
  // The reference centre lands on the screen centre, at half size.
  EXPECT_FLOAT_EQ(img.transform().position().x, 270);
  EXPECT_FLOAT_EQ(img.transform().position().y, 480);
  // The 100 unit image is 50 px wide on the screen, so its right edge lies at 270 + 25 = 295.
  EXPECT_FLOAT_EQ(h.lastDrawList().at(0).corners[2].x, 295);
}

TEST(CanvasTest, ScaleFactorBlendsWidthAndHeight) {
  Harness h;
  CanvasScaler& scalerValues = MakeCanvas("C", "Default", 0).gameObject().AddComponent<CanvasScaler>();
  struct Case { float w, h, match, expected; };
  // Match 0 follows the width alone (2160 / 1080 = 2) and match 1 the height alone (1920 / 1920 =
  // 1). In the last case the ratios are 2 and 0.5 and must blend to 1, as a geometric mean does;
  // an arithmetic mean would give 1.25.
  const Case cases[] = {{1080, 1920, 0, 1}, {2160, 1920, 0, 2}, {2160, 1920, 1, 1}, {2160, 960, 0.5f, 1}};
  for (const Case& c : cases) {
    scalerValues.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scalerValues.ScaleFactorFor(c.w, c.h), c.expected, 1e-5f);
  }
}

TEST(CanvasTest, UnknownSortingLayerReadsAsDefault) {
  Harness h;
  Canvas& c = MakeCanvas("C", "Nowhere", 3);
  EXPECT_EQ(c.sortingLayerName(), "Default");
  EXPECT_EQ(c.sortingLayerID(), 0);
  // At least one warning rather than an exact count, so the test does not depend on how often the
  // layer is looked up.
  EXPECT_GE(h.CountLogs(engine::LogType::Warning), 1);
  EXPECT_EQ(h.CountLogs(engine::LogType::Error), 0);
}

TEST(CanvasTest, CamerasDrawSpritesAndWorldCanvasesBeforeScreenCanvases) {
  Harness h;
  GameObject& camGo = *GameObject::Create("Main Camera");
  camGo.tag("MainCamera");
  camGo.transform().position({0, 0, -10});
  // The size is half the visible height: 20 units fill 1920 px, which gives the 96 px per unit
  // used below.
  camGo.AddComponent<engine::Camera>().orthographicSize = 10;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "tree";
  sprite->rect = Rect(0, 0, 100, 200);
  // The sprites share x and y and differ only in order and z, so nothing else can decide their
  // sequence.
  auto makeSprite = [&](const std::string& name, int order, float z) {
    GameObject& go = *GameObject::Create(name);
    go.transform().position({0, 0, z});
    auto& sr = go.AddComponent<engine::SpriteRenderer>();
    sr.sprite = sprite;
    sr.sortingLayerName = "InGame";
    sr.sortingOrder = order;
  };
  // Far and Near have the same layer and order. The camera stands at z = -10, so they are 13 and
  // 11 units away, and the farther one is drawn first.
  makeSprite("Far", 5, 3);
  makeSprite("Near", 5, 1);
  makeSprite("Above", 20, 0);
  // Order 10 falls between the sprites' 5 and 20, so the canvas must be drawn among them.
  Canvas& world = MakeCanvas("World", "InGame", 10);
  world.renderMode(RenderMode::WorldSpace);
  world.gameObject().rectTransform()->sizeDelta({4, 4});
  MakeGraphic("Bubble", world, {2, 2}, {1, 1});
  // Default lies below InGame, yet Hud comes last: a screen canvas is drawn after everything the
  // camera shows, whatever its layer.
  Canvas& screen = MakeCanvas("Screen", "Default", 0);
  MakeGraphic("Hud", screen);
  h.Step();
  EXPECT_EQ(DrawnNames(h.lastDrawList()), (std::vector<std::string>{"Far", "Near", "Bubble", "Above", "Hud"}));
  const auto& tree = h.lastDrawList()[0];
  EXPECT_EQ(tree.spriteName, "tree");
  // 1 x 2 units around the centre, 96 px per unit.
  EXPECT_NEAR(tree.corners[0].x, 540 - 48, 1e-3);
  EXPECT_NEAR(tree.corners[2].y, 960 + 96, 1e-3);
}

namespace {

// Leaves the object at its default position and returns the renderer, so a test can change the
// layer between frames.
engine::SpriteRenderer& MakeWorldSprite(const std::string& name, const std::string& layer, int order) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "rock";
  sprite->rect = Rect(0, 0, 100, 100);
  GameObject& go = *GameObject::Create(name);
  auto& sr = go.AddComponent<engine::SpriteRenderer>();
  sr.sprite = sprite;
  sr.sortingLayerName = layer;
  sr.sortingOrder = order;
  return sr;
}

void MakeMainCamera() {
  GameObject& camGo = *GameObject::Create("Main Camera");
  camGo.tag("MainCamera");
  camGo.transform().position({0, 0, -10});
  camGo.AddComponent<engine::Camera>().orthographicSize = 10;
}

}  // namespace

TEST(CanvasTest, SpriteSortsBetweenTwoWorldCanvasesByLayerAndOrder) {
  Harness h;
  MakeMainCamera();
  // Each canvas holds one graphic named after it, since it is the graphic and not the canvas that
  // shows up in the draw list.
  auto worldCanvas = [](const std::string& name, const std::string& layer, int order) {
    Canvas& c = MakeCanvas(name, layer, order);
    c.renderMode(RenderMode::WorldSpace);
    c.gameObject().rectTransform()->sizeDelta({4, 4});
    MakeGraphic(name + "Img", c, {2, 2}, {1, 1});
  };
  // Made in the reverse of drawing order, so only the sorting can put them right.
  worldCanvas("Upper", "InGame", 5);
  MakeWorldSprite("Rock", "InGame", 0);
  worldCanvas("Lower", "InGame", -5);
  MakeWorldSprite("Ground", "Default", 100);   // a lower layer beats any order
  h.Step();
  // Within InGame the orders -5, 0 and 5 put the sprite between the two canvases, so both kinds
  // are sorted together and not one kind after the other.
  EXPECT_EQ(DrawnNames(h.lastDrawList()), (std::vector<std::string>{"Ground", "LowerImg", "Rock", "UpperImg"}));
  EXPECT_EQ(h.lastDrawList()[2].sortingLayer, SortingLayer::NameToID("InGame"));
}

TEST(CanvasTest, WorldWithoutAnyCanvasStillDrawsItsSprites) {
  Harness h;
  MakeMainCamera();
  MakeWorldSprite("Rock", "InGame", 0);
  h.Step();
  EXPECT_EQ(DrawnNames(h.lastDrawList()), (std::vector<std::string>{"Rock"}));
}

TEST(CanvasTest, ASpriteOnAnUnknownLayerDrawsOnDefaultAndWarnsOnceNotEveryFrame) {
  Harness h;
  MakeMainCamera();
  engine::SpriteRenderer& rock = MakeWorldSprite("Rock", "Nowhere", 0);
  MakeWorldSprite("Stone", "Nowhere", 0);
  // Two sprites over five frames would give ten warnings if each frame warned again.
  h.Step(5);
  EXPECT_EQ(h.CountLogs(engine::LogType::Warning), 2);  // one for each sprite
  EXPECT_EQ(h.lastDrawList()[0].sortingLayer, SortingLayer::NameToID("Default"));
  // Another unknown name is a new mistake and warns once more, 2 + 1 = 3, while Stone with its
  // unchanged name stays quiet.
  rock.sortingLayerName = "Elsewhere";
  h.Step(5);
  EXPECT_EQ(h.CountLogs(engine::LogType::Warning), 3);
  rock.sortingLayerName = "InGame";
  h.Step(5);
  EXPECT_EQ(h.CountLogs(engine::LogType::Warning), 3);
  EXPECT_EQ(rock.sortingLayerID(), SortingLayer::NameToID("InGame"));
}

TEST(CanvasTest, CanvasesKeptAcrossSceneLoadsDrawAndTakeTaps) {
  Harness h;
  Canvas& kept = MakeCanvas("Kept", "Popup", 10000);
  DontDestroyOnLoad(kept.gameObject());
  MakeGraphic<Image>("KeptImg", kept);
  Canvas& page = MakeCanvas("Page", "Page", 100);
  MakeGraphic<Image>("PageImg", page);
  h.Step();
  // The kept canvas is still sorted together with the canvas of the scene, Popup above Page.
  EXPECT_EQ(DrawnNames(h.lastDrawList()), (std::vector<std::string>{"PageImg", "KeptImg"}));
  // Hits are listed topmost first, the reverse of the drawing order.
  auto hits = h.HitsAt({540, 960});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject->name(), "KeptImg");
}
