// The shipped texts on a real screen: the quit dialog (a shared popup) drawn by the desktop window in
// each of the four languages the player can pick. Each label shows its own language and the
// Korean, Japanese and Chinese ones are drawn with the font's glyphs, not as missing-glyph boxes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PngFile.h"
#include "TestDisplay.h"
#include "core/Config.h"
#include "app/GameEntries.h"
#include "core/GameRoot.h"
#include "data/player/UserDataSystem.h"
#include "data/tables/TableLoader.h"
#include "data/tables/Tables.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SdlRenderer.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/UISystem.h"
#include "ui/popups/PopupMessage.h"
#include "ui/popups/SharedPopups.h"

namespace {

using Kestovar::Config;
using Kestovar::PopupMessage;

struct Language {
  Config::Language value;
  const char* name;
  bool cjk;
};
const std::array<Language, 4> kLanguages = {{{Config::Language::en, "en", false},
                                             {Config::Language::ko, "ko", true},
                                             {Config::Language::ja, "ja", true},
                                             {Config::Language::tw, "tw", true}}};

// Whether a text holds a Hangul, kana or Han character.
bool HoldsCjk(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = text[i];
    const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    i += length;
    if ((cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x4E00 && cp <= 0x9FFF))
      return true;
  }
  return false;
}

// One text region of a screenshot, in window pixels.
struct Region {
  int x0, y0, x1, y1;
};

class TranslatedPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& display = windowtest::TestDisplay::Get();
    if (!display.ready()) GTEST_SKIP() << display.why();
    {
      engine::testing::LogCapture quiet;
      tables_ = Kestovar::TableLoader::LoadFolder(std::string(YUVANTRA_SOURCE_ASSETS) + "/tables");
    }
    ASSERT_NE(tables_, nullptr);
    tables_->Load();
    Kestovar::Tables::SetInstance(tables_);
    // The root holds the player data whose stored language every text lookup reads.
    root_ = std::make_unique<GameRoot>(Kestovar::app::ShippedEntries());
    engine::SdlRendererOptions options;
    options.windowWidth = 540;
    options.windowHeight = 960;
    options.x = 0;
    options.y = 0;
    std::string error;
    auto window = engine::SdlRenderer::Create(options, error);
    ASSERT_TRUE(window) << error;
    sdl_ = window.get();
    engine::EngineConfig config;
    config.renderer = std::move(window);
    config.randomSeed = 7;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    Kestovar::SharedPopups::RegisterAssets(engine_->catalog());
    uiRoot_ = engine::GameObject::CreateUI("UIRoot");
    uiRoot_->AddComponent<engine::ui::Canvas>();
    ui_ = std::make_unique<Kestovar::UISystem>();
    ui_->SetMainUI(&uiRoot_->transform());
  }
  void TearDown() override {
    ui_.reset();
    engine_.reset();
    root_.reset();
    Kestovar::Tables::SetInstance(nullptr);
    std::error_code ec;
    // YUVANTRA_KEEP_SCREENSHOTS=1 keeps the four pictures for a look at the layout.
    if (!std::getenv("YUVANTRA_KEEP_SCREENSHOTS")) std::filesystem::remove_all(ShotFolder(), ec);
  }
  static std::filesystem::path ShotFolder() {
    return std::filesystem::temp_directory_path() / ("yuvantra-translated-" + std::to_string(getpid()));
  }

  // The quit dialog as the game opens it: title and message looked up when it opens, the buttons by key.
  PopupMessage* OpenQuitDialog() {
    ui_->OpenUI<PopupMessage>([](PopupMessage& popup) {
      popup.Show(Kestovar::SharedPopups::Text("str_exit_game_title"),
                 Kestovar::SharedPopups::Text("str_exit_game_desc"), PopupMessage::Type::TWO_BTN, {}, {},
                 "str_confirm", "str_button_cancel");
    });
    engine_->RunDesktop(0.8);  // the show animation
    return ui_->GetUI<PopupMessage>();
  }

  // The label's rectangle in window pixels (top-left origin, as the screenshot is stored).
  Region RegionOf(const engine::ui::Text& text) const {
    std::array<engine::Vector3, 4> corners;
    const auto& rt = *text.gameObject().rectTransform();
    rt.GetWorldCorners(corners);
    const engine::Camera* camera = engine::ui::UiSystem::EventCameraFor(rt);
    const engine::Vector2 a =
        sdl_->ScreenToWindow(engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[0]));
    const engine::Vector2 b =
        sdl_->ScreenToWindow(engine::ui::RectTransformUtility::WorldToScreenPoint(camera, corners[2]));
    return {int(std::lround(std::fmin(a.x, b.x))), int(std::lround(std::fmin(a.y, b.y))),
            int(std::lround(std::fmax(a.x, b.x))), int(std::lround(std::fmax(a.y, b.y)))};
  }

  std::unique_ptr<GameRoot> root_;
  std::shared_ptr<Kestovar::Tables> tables_;
  engine::SdlRenderer* sdl_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  engine::Ref<engine::GameObject> uiRoot_;
  std::unique_ptr<Kestovar::UISystem> ui_;
};

// The pixels of a region, packed, and how many of them differ from its most common colour (the
// drawn glyphs).
std::vector<std::uint8_t> Crop(const windowtest::PngImage& img, Region r, int& inked) {
  std::vector<std::uint8_t> out;
  std::map<std::uint32_t, int> counts;
  for (int y = std::max(r.y0, 0); y < std::min(r.y1, img.height); ++y)
    for (int x = std::max(r.x0, 0); x < std::min(r.x1, img.width); ++x) {
      const std::uint8_t* px = img.At(x, y);
      out.insert(out.end(), px, px + 3);
      ++counts[(std::uint32_t(px[0]) << 16) | (std::uint32_t(px[1]) << 8) | px[2]];
    }
  int background = 0;
  for (const auto& [colour, n] : counts) background = std::max(background, n);
  inked = int(out.size() / 3) - background;
  return out;
}

TEST_F(TranslatedPopupTest, TheQuitDialogShowsEachLanguageWithItsOwnGlyphs) {
  struct Shot {
    std::vector<std::string> texts;
    std::vector<std::vector<std::uint8_t>> regions;
  };
  std::vector<Shot> shots;
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.name);
    root_->UserData().Language = language.value;
    PopupMessage* popup = OpenQuitDialog();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->gameObject().activeInHierarchy());
    const std::vector<engine::ui::Text*> labels = {&*popup->textTitle, &*popup->textMessage,
                                                   &*popup->textYesBtn, &*popup->textNoBtn};
    for (size_t i = 0; i < labels.size(); ++i) {
      const std::string& shown = labels[i]->text();
      EXPECT_FALSE(shown.empty());
      EXPECT_EQ(shown.rfind("empty!!", 0), std::string::npos) << shown;
      // The title and the message are sentences of the language; a button may read "OK" in any.
      if (!language.cjk || i < 2) EXPECT_EQ(HoldsCjk(shown), language.cjk) << shown;
      // The window's fonts have a glyph for every character: none is drawn as a box.
      EXPECT_TRUE(sdl_->CanShowText(shown)) << shown;
    }
    std::filesystem::create_directories(ShotFolder());
    const auto path = ShotFolder() / (std::string(language.name) + ".png");
    ASSERT_TRUE(sdl_->SaveScreenshot(path.string()));
    windowtest::PngImage img;
    ASSERT_TRUE(windowtest::ReadPng(path.string(), img));
    Shot shot;
    for (const engine::ui::Text* label : labels) {
      int inked = 0;
      shot.texts.push_back(label->text());
      shot.regions.push_back(Crop(img, RegionOf(*label), inked));
      EXPECT_GT(inked, 60) << "no glyphs drawn for \"" << label->text() << "\"";
    }
    shots.push_back(std::move(shot));
    ui_->CloseUI<PopupMessage>();
    engine_->RunDesktop(0.5);
  }
  // Every text region looks different in every language, where the texts differ (a Japanese dialog
  // confirms with "OK" too); the title and the message always do.
  for (size_t a = 0; a < shots.size(); ++a)
    for (size_t b = a + 1; b < shots.size(); ++b)
      for (size_t r = 0; r < shots[a].regions.size(); ++r) {
        if (r < 2) EXPECT_NE(shots[a].texts[r], shots[b].texts[r]);
        if (shots[a].texts[r] == shots[b].texts[r]) continue;
        const auto& pa = shots[a].regions[r];
        const auto& pb = shots[b].regions[r];
        ASSERT_EQ(pa.size(), pb.size());
        int differing = 0;
        for (size_t i = 0; i + 2 < pa.size(); i += 3)
          differing += pa[i] != pb[i] || pa[i + 1] != pb[i + 1] || pa[i + 2] != pb[i + 2];
        EXPECT_GT(differing, 60) << "\"" << shots[a].texts[r] << "\" and \"" << shots[b].texts[r]
                                 << "\" look the same";
      }
}

}  // namespace
