// The desktop window under a real X server (a private Xvfb when there is no display): drawing
// order, texts in every language, real mouse and key events, and closing and minimising.
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "PngFile.h"
#include "TestDisplay.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/WheelScroll.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using namespace engine::ui;

// The colours differ by far more than the tolerance of 10 in ShareOfColour, so a sample can match
// just one of them.
const Color kPage{0.20f, 0.40f, 0.90f}, kPopup{0.30f, 0.80f, 0.30f}, kToast{0.90f, 0.20f, 0.70f};
const Color kYes{0.95f, 0.60f, 0.10f}, kNo{0.60f, 0.60f, 0.60f};

// The list lives outside the components, so entries can still be read after the application has
// quit. It lasts for the whole process, which is why SetUp clears it.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Records what the application tells its components.
class LifecycleRecorder : public Component {
 protected:
  void OnApplicationPause(bool paused) override { Log().push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { Log().push_back("quit"); }
};

// Counts releases of the back key, as the game's back handling reads it.
class BackKeyCounter : public Component {
 public:
  int released = 0;

 protected:
  void Update() override {
    // Counts frames in which the key is reported as released, so a release reported in two frames
    // would show up as 2.
    if (Input::GetKeyUp(KeyCode::Escape)) ++released;
  }
};

// Runs a real engine on a 540 x 960 window. Positions in the tests are screen units, 1080 x 1920
// with the origin at the lower left, so one window pixel is two units. Tests build their objects,
// run the engine for a short time, then look at the frame or at what the components recorded.
class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& display = windowtest::TestDisplay::Get();
    // A skip here also skips the test body, but TearDown still runs, with engine_ still null.
    if (!display.ready()) GTEST_SKIP() << display.why();
    Log().clear();
    SdlRendererOptions options;
    options.windowWidth = 540;
    options.windowHeight = 960;
    options.x = 0;
    options.y = 0;
    std::string error;
    auto window = SdlRenderer::Create(options, error);
    ASSERT_TRUE(window) << error;
    // The pointer is taken before the window moves into the config, since the unique_ptr is empty
    // after that. The engine owns the window from then on.
    sdl_ = window.get();
    EngineConfig config;
    config.renderer = std::move(window);
    config.randomSeed = 7;
    config.mousePresent = true;
    engine_ = std::make_unique<Engine>(std::move(config));
  }
  void TearDown() override {
    engine_.reset();
    std::error_code ec;
    // The error_code overload reports a failed clean-up through ec instead of throwing out of
    // TearDown.
    std::filesystem::remove_all(ShotFolder(), ec);
  }
  static std::filesystem::path ShotFolder() {
    return std::filesystem::temp_directory_path() / ("yuvantra-window-" + std::to_string(getpid()));
  }

  static Canvas& MakeCanvas(const std::string& name, const std::string& layer) {
    GameObject& go = *GameObject::CreateUI(name);
    Canvas& canvas = go.AddComponent<Canvas>();
    canvas.sortingLayerName(layer);
    return canvas;
  }
  // Creates a UI object under the parent and adds a T to it. Both anchors sit at the parent's
  // lower left corner and the pivot is in the middle, so centre is measured from that corner. A
  // button at (200, 150) in a frame whose corner is at (140, 610) has its centre at (340, 760) on
  // the screen.
  template <class T>
  static T& Make(const std::string& name, Component& parent, Vector2 centre, Vector2 size) {
    GameObject& go = *GameObject::CreateUI(name, &parent.transform());
    RectTransform& rt = *go.rectTransform();
    rt.anchorMin({0, 0});
    rt.anchorMax({0, 0});
    rt.pivot({0.5f, 0.5f});
    rt.sizeDelta(size);
    rt.anchoredPosition(centre);
    return go.AddComponent<T>();
  }
  static Text& MakeText(const std::string& content, Component& parent, Vector2 centre, Vector2 size,
                        int fontSize, Color color = Color::white) {
    Text& text = Make<Text>("Text", parent, centre, size);
    text.text(content);
    text.fontSize(fontSize);
    text.color(color);
    return text;
  }

  // A click at a screen point through the X server, as a person's mouse makes it.
  void ClickAt(Vector2 screen) {
    // xdotool moves the pointer in display coordinates, so the window's own position is added to
    // the point inside the window. The method returns void because ASSERT_TRUE needs that; a
    // failure there leaves this helper, not the calling test.
    Vector2 w = sdl_->ScreenToWindow(screen);
    int x = 0, y = 0;
    sdl_->windowPosition(x, y);
    std::string ax = std::to_string(x + static_cast<int>(std::lround(w.x)));
    std::string ay = std::to_string(y + static_cast<int>(std::lround(w.y)));
    ASSERT_TRUE(windowtest::Run({"xdotool", "mousemove", ax, ay, "click", "1"})) << "xdotool failed";
  }

  // The largest difference of the three colour channels, in steps of 0 to 255. Alpha is ignored.
  static double Distance(const std::uint8_t* px, Color c) {
    return std::fmax(std::fabs(px[0] - c.r * 255),
                     std::fmax(std::fabs(px[1] - c.g * 255), std::fabs(px[2] - c.b * 255)));
  }
  // Whether most of a screen rectangle of the picture has the colour (a label may cover a bit).
  static double ShareOfColour(const windowtest::PngImage& img, Rect screen, Color c) {
    int n = 0, match = 0;
    for (float sy = screen.yMin(); sy < screen.yMax(); sy += 4)
      for (float sx = screen.xMin(); sx < screen.xMax(); sx += 4) {
        // Screen y grows upwards and picture rows grow downwards, so y is flipped: in a 960 high
        // picture, screen y 100 is row (1920 - 100) * 960 / 1920 = 910.
        int x = static_cast<int>(sx * img.width / 1080),
            y = static_cast<int>((1920 - sy) * img.height / 1920);
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
        ++n;
        if (Distance(img.At(x, y), c) <= 10) ++match;
      }
    return n == 0 ? 0 : static_cast<double>(match) / n;
  }

  // Creates the folder on demand; TearDown deletes it with everything in it.
  std::string ScreenshotPath(const std::string& name) {
    auto dir = ShotFolder();
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }

  // Not owned: it points into the window that engine_ holds, so it is valid only as long as the
  // engine is.
  SdlRenderer* sdl_ = nullptr;
  std::unique_ptr<Engine> engine_;
};

TEST_F(SdlRendererTest, PopupButtonTakesARealClickAndLayersDrawInOrder) {
  if (windowtest::FindProgram("xdotool").empty())
    GTEST_SKIP() << "xdotool is not installed (tools/setup installs it)";
  Canvas& page = MakeCanvas("Page", "Page");
  Make<Image>("PageBack", page, {540, 960}, {1080, 1920}).color(kPage);
  Canvas& popupCanvas = MakeCanvas("PopupMessage", "Popup");
  Image& frame = Make<Image>("Frame", popupCanvas, {540, 960}, {800, 700});
  frame.color(kPopup);
  MakeText("Popup title", frame, {400, 600}, {700, 100}, 60);
  int yes = 0, no = 0;
  Button& yesButton = Make<Button>("Yes", frame, {200, 150}, {300, 140});
  Image& yesImage = yesButton.gameObject().AddComponent<Image>();
  yesImage.color(kYes);
  yesButton.targetGraphic = &yesImage;
  // The listeners refer to locals of this test, so they must not fire once the body has returned.
  yesButton.onClick.AddListener([&] { ++yes; });
  Button& noButton = Make<Button>("No", frame, {600, 150}, {300, 140});
  Image& noImage = noButton.gameObject().AddComponent<Image>();
  noImage.color(kNo);
  noButton.targetGraphic = &noImage;
  noButton.onClick.AddListener([&] { ++no; });
  Canvas& top = MakeCanvas("Toast", "Top");
  // The toast spans y 1220 to 1380 and the popup's frame ends at 1310. The toast therefore lies
  // partly over the popup and partly over the page, and both parts are checked below.
  Make<Image>("ToastBack", top, {540, 1300}, {600, 160}).color(kToast);
  BackKeyCounter& back = GameObject::Create("Back")->AddComponent<BackKeyCounter>();

  // The first run gets the window and its objects going before the input is sent. The click and
  // the key then wait in the event queue until the second run handles them.
  engine_->RunDesktop(0.3);
  // The Yes button's centre: the frame's lower left is (140, 610) on the screen.
  ClickAt({140 + 200, 610 + 150});
  // No window is named, so the key goes to whichever window has the keyboard focus.
  ASSERT_TRUE(windowtest::Run({"xdotool", "key", "Escape"})) << "xdotool failed";
  engine_->RunDesktop(0.4);
  // Exact counts: a click delivered twice, or one that also reaches the other button, fails the
  // test.
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  EXPECT_EQ(back.released, 1);

  std::string path = ScreenshotPath("popup.png");
  ASSERT_TRUE(sdl_->SaveScreenshot(path));
  windowtest::PngImage img;
  ASSERT_TRUE(windowtest::ReadPng(path, img));
  // The screenshot has the window's size in pixels, not the 1080 x 1920 of the screen units.
  EXPECT_EQ(img.width, 540);
  EXPECT_EQ(img.height, 960);
  // The frame starts at x 140, so x 40 to 100 is page alone. The popup's sample, y 900 to 980,
  // lies between the buttons, which end at 830, and the title, which starts at 1160.
  EXPECT_GT(ShareOfColour(img, Rect(40, 100, 60, 400), kPage), 0.95) << "the page shows around the popup";
  EXPECT_GT(ShareOfColour(img, Rect(560, 900, 300, 80), kPopup), 0.95) << "the popup covers the page";
  EXPECT_GT(ShareOfColour(img, Rect(300, 1240, 480, 40), kToast), 0.95) << "the toast covers the popup";
  EXPECT_GT(ShareOfColour(img, Rect(300, 1330, 480, 30), kToast), 0.95) << "the toast reaches over the page";
  EXPECT_GT(ShareOfColour(img, Rect(700, 730, 160, 60), kNo), 0.9) << "the buttons lie on the popup";
}

TEST_F(SdlRendererTest, MouseWheelScrollsTheListUnderThePointer) {
  if (windowtest::FindProgram("xdotool").empty())
    GTEST_SKIP() << "xdotool is not installed (tools/setup installs it)";
  Canvas& canvas = MakeCanvas("List", "Page");
  Image& view = Make<Image>("View", canvas, {540, 960}, {400, 400});
  view.gameObject().AddComponent<RectMask>();
  RectTransform& content = *GameObject::CreateUI("Content", &view.transform())->rectTransform();
  content.gameObject().AddComponent<Image>().color(Color::green);
  // Anchored and pivoted at the top middle, the content's y is 0 when the top of the list shows
  // and grows as the list moves up. That makes the scrolled distance readable straight from
  // anchoredPosition.
  content.anchorMin({0.5f, 1});
  content.anchorMax({0.5f, 1});
  content.pivot({0.5f, 1});
  // The content is 1200 high in a view of 400, which leaves 800 units to scroll, so the end of the
  // list does not cut one notch short.
  content.sizeDelta({400, 1200});
  ScrollView& scroll = view.gameObject().AddComponent<ScrollView>();
  scroll.content = &content;
  scroll.horizontal = false;
  engine_->RunDesktop(0.3);
  // The wheel acts on what is under the pointer, so the pointer goes to the middle of the view
  // before the notch is sent.
  Vector2 w = sdl_->ScreenToWindow({540, 960});
  int x = 0, y = 0;
  sdl_->windowPosition(x, y);
  // Button 5 is the wheel turned towards the user: down the list, one notch.
  ASSERT_TRUE(windowtest::Run({"xdotool", "mousemove", std::to_string(x + static_cast<int>(w.x)),
                               std::to_string(y + static_cast<int>(w.y)), "click", "5"}));
  engine_->RunDesktop(0.3);
  EXPECT_NEAR(content.anchoredPosition().y, WheelScroll::unitsPerNotch, 0.5f);
}

TEST_F(SdlRendererTest, FillsMasksGroupAlphaShapesAndColourRunsDraw) {
  Canvas& canvas = MakeCanvas("Screen", "Page");
  Make<Image>("Back", canvas, {540, 960}, {1080, 1920}).color(Color::black);
  // A gauge half full, from the left.
  Image& gauge = Make<Image>("Gauge", canvas, {540, 1700}, {800, 100});
  gauge.type = ImageType::Filled;
  // The gauge spans x 140 to 940, so its filled half ends at 540. The checks stay 20 units away
  // from that edge to keep blended pixels out.
  gauge.fillAmount(0.5f);
  gauge.color(Color::red);
  // A list row reaching past its mask's right edge at x 540.
  Image& viewport = Make<Image>("Viewport", canvas, {340, 1450}, {400, 100});
  viewport.color(Color(0, 0, 0.5f));
  // The viewport starts at (140, 1400), which puts the row at x 240 to 640. The part past 540 must
  // be clipped, and black is expected there.
  viewport.gameObject().AddComponent<RectMask>();
  Make<Image>("Row", viewport, {300, 50}, {400, 60}).color(Color::green);
  // A faded panel: half its colour over black.
  Image& faded = Make<Image>("Faded", canvas, {540, 1200}, {400, 100});
  faded.color(Color::white);
  faded.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  // A round sprite with its name.
  auto sprite = std::make_shared<Sprite>();
  // No glyph is set, so the sprite is drawn from its shape and label.
  sprite->name = "Dynamic_Icon_Goods_Gem";
  sprite->label = "Gem";
  sprite->shape = "circle";
  sprite->color = Color(0.3f, 0.76f, 0.97f);
  Image& icon = Make<Image>("Icon", canvas, {540, 900}, {300, 300});
  icon.sprite(sprite);
  // Two colour runs in one line.
  MakeText("<color=#FF0000>RRRRR</color><color=#00FF00>GGGGG</color>", canvas, {540, 500}, {1000, 150}, 100);
  engine_->RunDesktop(0.2);
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(sdl_->ReadLastFrame(w, h, rgba));
  // The frame in memory is wrapped as a PngImage, so the colour helpers work on it without a file.
  windowtest::PngImage img{w, h, rgba};
  auto share = [&](Rect r, Color c) { return ShareOfColour(img, r, c); };
  EXPECT_GT(share(Rect(160, 1670, 360, 60), Color::red), 0.95) << "the filled half";
  EXPECT_GT(share(Rect(560, 1670, 360, 60), Color::black), 0.95) << "the empty half";
  EXPECT_GT(share(Rect(260, 1430, 260, 40), Color::green), 0.95) << "the row inside its mask";
  EXPECT_GT(share(Rect(560, 1430, 100, 40), Color::black), 0.95) << "the row clipped at the mask";
  EXPECT_GT(share(Rect(380, 1170, 320, 60), Color(0.5f, 0.5f, 0.5f)), 0.95) << "group alpha";
  // The circle has its centre at (540, 900) and a radius of 150. The farthest corner of this
  // rectangle is about 130 away, so all of it is inside. The box in the next check starts about
  // 177 away, outside the circle but within the icon's 300 x 300 square.
  EXPECT_GT(share(Rect(470, 790, 140, 50), sprite->color), 0.95) << "inside the circle";
  EXPECT_GT(share(Rect(395, 755, 20, 20), Color::black), 0.95) << "outside the circle, inside its box";
  EXPECT_LT(share(Rect(500, 880, 80, 40), sprite->color), 0.9) << "the label is written on the sprite";
  // Letters cover little of their box, so a small share is enough to show that each run was drawn.
  EXPECT_GT(share(Rect(40, 440, 1000, 120), Color::red), 0.02);
  EXPECT_GT(share(Rect(40, 440, 1000, 120), Color::green), 0.02);
  int redRight = 0, greenLeft = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* px = img.At(x, y);
      // The 20 pixels on either side of the middle are left out, as the two runs may not meet
      // exactly there.
      if (px[0] > 200 && px[1] < 60 && x > w / 2 + 20) ++redRight;
      // Only the lower half counts for green, because the masked green row lies left of the middle
      // in the upper half. The red gauge ends at the middle, so red needs no such limit.
      if (px[1] > 200 && px[0] < 60 && px[2] < 60 && x < w / 2 - 20 && y > h / 2) ++greenLeft;
    }
  EXPECT_EQ(redRight, 0) << "the red run comes first";
  EXPECT_EQ(greenLeft, 0) << "the green run follows it";
}

TEST_F(SdlRendererTest, KoreanJapaneseAndChineseTextsShowGlyphs) {
  Canvas& canvas = MakeCanvas("Texts", "Page");
  Make<Image>("Back", canvas, {540, 960}, {1080, 1920}).color(Color::black);
  struct Sample {
    const char* text;
    // Height of the text's centre in screen units, used both to place the text and to find its
    // rows in the frame.
    float y;
  } samples[] = {{"\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xEC\x95\x88\xEB\x85\x95", 1500},   // Korean
                 {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\x8B\xE3\x81\xAA", 1000},   // Japanese
                 {"\xE7\xB9\x81\xE9\xAB\x94\xE4\xB8\xAD\xE6\x96\x87", 500}};              // Chinese
  for (const Sample& s : samples) {
    EXPECT_TRUE(sdl_->CanShowText(s.text)) << s.text;
    MakeText(s.text, canvas, {540, s.y}, {1000, 200}, 100);
  }
  // A character no font has: the check can tell a box from a glyph.
  EXPECT_FALSE(sdl_->CanShowText("\xEE\x80\x80"));
  engine_->RunDesktop(0.2);
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(sdl_->ReadLastFrame(w, h, rgba));
  for (const Sample& s : samples) {
    int lit = 0;
    // Counts bright pixels within 60 units of the text's centre: for y 1500 in a 960 high frame,
    // rows 180 to 239. The text is white on black, so the red byte alone tells them apart.
    for (int y = static_cast<int>((1920 - s.y - 60) * h / 1920); y < (1920 - s.y + 60) * h / 1920; ++y)
      for (int x = 0; x < w; ++x) lit += rgba[(static_cast<std::size_t>(y) * w + x) * 4] > 128;
    EXPECT_GT(lit, 400) << "no glyphs drawn for " << s.text;
  }
}

TEST_F(SdlRendererTest, ClosingTheWindowPausesThenQuits) {
  GameObject::Create("Recorder")->AddComponent<LifecycleRecorder>();
  engine_->RunDesktop(0.1);
  // The event is put straight into SDL's queue, so no window manager is needed to close the
  // window. It carries this window's id to say which window it is about.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  e.window.windowID = sdl_->windowId();
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // value on an error.
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  EXPECT_EQ(engine_->RunDesktop(10), 0);
  // Tells a run that ended by quitting from one that merely used up its time.
  EXPECT_TRUE(engine_->hasQuit());
  // Compares the whole list, so a missing pause, a wrong order or an extra resume fails too.
  EXPECT_EQ(Log(), (std::vector<std::string>{"pause", "quit"}));
}

TEST_F(SdlRendererTest, MinimisingPausesAndRestoringResumes) {
  GameObject::Create("Recorder")->AddComponent<LifecycleRecorder>();
  engine_->RunDesktop(0.1);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = sdl_->windowId();
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  // This short run lets the event be handled before the frame count is read. Otherwise a frame
  // drawn ahead of the pause would be counted as drawn while minimised.
  engine_->RunDesktop(0.05);
  int frames = Time::frameCount();
  engine_->RunDesktop(0.2);
  EXPECT_TRUE(engine_->paused());
  EXPECT_EQ(Time::frameCount(), frames) << "no frames while minimised";
  // The same event is sent again with only its kind changed; the window id stays filled in.
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  engine_->RunDesktop(0.2);
  EXPECT_FALSE(engine_->paused());
  EXPECT_GT(Time::frameCount(), frames);
  EXPECT_EQ(Log(), (std::vector<std::string>{"pause", "resume"}));
}

}  // namespace
