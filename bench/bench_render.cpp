// What a busy screen (500 images, 200 texts) costs in the desktop window: one whole frame, the
// drawing alone, and the drawing when every text changes each frame. "fps" must stay above the
// target frame rate (60). Each runs twice: /0 with every image drawn as its coloured shape with its
// name, /1 with the same images drawn as pictures of the picture font (a third on plates, as icons
// and cards are); the pictures must cost at most 10% more than the shapes. Uses the display in
// DISPLAY, else a private Xvfb, else SDL's offscreen driver; the label says which.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/window/TestDisplay.h"

namespace {

using namespace engine;
using namespace engine::ui;

struct BusyScreen {
  SdlRenderer* sdl = nullptr;
  std::unique_ptr<Engine> engine;
  std::vector<Text*> texts;
  std::string label;

  bool Open(benchmark::State& state) {
    const bool pictures = state.range(0) != 0;
    SdlRendererOptions options;
    options.windowWidth = 540;
    options.windowHeight = 960;
    options.offscreen = !windowtest::TestDisplay::Get().ready();
    std::string error;
    auto window = SdlRenderer::Create(options, error);
    if (!window) {
      state.SkipWithError(("no window: " + error).c_str());
      return false;
    }
    sdl = window.get();
    label = std::string(sdl->videoDriver()) + " 540x960 " + (pictures ? "pictures" : "shapes");
    if (pictures && !sdl->hasPictureFont()) {
      state.SkipWithError("no picture font (tools/setup installs fonts-noto-color-emoji)");
      return false;
    }
    EngineConfig config;
    config.renderer = std::move(window);
    config.randomSeed = 3;
    engine = std::make_unique<Engine>(std::move(config));
    Build(pictures);
    engine->Tick(1.0 / 60);
    return true;
  }

  static RectTransform& Place(GameObject& go, Vector2 centre, Vector2 size) {
    RectTransform& rt = *go.rectTransform();
    rt.anchorMin({0, 0});
    rt.anchorMax({0, 0});
    rt.pivot({0.5f, 0.5f});
    rt.sizeDelta(size);
    rt.anchoredPosition(centre);
    return rt;
  }

  void Build(bool pictures) {
    // Pictures of the shipped registry: goods, units, heroes, monsters and skills.
    static const char* const kGlyphs[] = {"\xF0\x9F\x92\xB0",
                                          "\xF0\x9F\x92\x8E",
                                          "\xE2\x9A\xA1",
                                          "\xF0\x9F\x94\xAE",
                                          "\xF0\x9F\x93\x9C",
                                          "\xF0\x9F\x8E\xAB",
                                          "\xF0\x9F\x94\xA5",
                                          "\xF0\x9F\xAA\x99",
                                          "\xF0\x9F\x97\xA1\xEF\xB8\x8F",
                                          "\xE2\x9A\x94\xEF\xB8\x8F",
                                          "\xF0\x9F\x8F\x87",
                                          "\xF0\x9F\x8F\xB9",
                                          "\xF0\x9F\xAA\x84",
                                          "\xF0\x9F\xA7\x99",
                                          "\xF0\x9F\x9B\xA1\xEF\xB8\x8F",
                                          "\xF0\x9F\xAA\x96",
                                          "\xF0\x9F\x90\x98",
                                          "\xF0\x9F\xA4\xBA",
                                          "\xF0\x9F\x91\xB8",
                                          "\xF0\x9F\xA4\xB4",
                                          "\xF0\x9F\xA7\x9D\xE2\x80\x8D\xE2\x99\x80\xEF\xB8\x8F",
                                          "\xF0\x9F\x90\x97",
                                          "\xF0\x9F\x95\xB7\xEF\xB8\x8F",
                                          "\xF0\x9F\x90\x89"};
    GameObject& root = *GameObject::CreateUI("Screen");
    root.AddComponent<Canvas>().sortingLayerName("Page");
    // 25 x 20 icons with names, as a shop or inventory grid would show them.
    for (int i = 0; i < 500; ++i) {
      auto sprite = std::make_shared<Sprite>();
      sprite->name = "Icon_" + std::to_string(i);
      sprite->color = Color(0.3f + 0.02f * static_cast<float>(i % 30), 0.5f, 0.9f - 0.01f * static_cast<float>(i % 50));
      if (i % 7 == 0) sprite->shape = "circle";
      if (pictures) {
        sprite->glyph = kGlyphs[i % (sizeof kGlyphs / sizeof kGlyphs[0])];
        sprite->plate = i % 3 == 0;
      }
      GameObject& go = *GameObject::CreateUI(sprite->name, &root.transform());
      Place(go, {20 + 43.0f * static_cast<float>(i % 25), 40 + 92.0f * static_cast<float>(i / 25)}, {40, 88});
      Image& image = go.AddComponent<Image>();
      image.sprite(sprite);
      if (i % 11 == 0) {
        image.type = ImageType::Filled;
        image.fillAmount(0.6f);
      }
    }
    // 200 labels: counters, names and a few lines of CJK.
    for (int i = 0; i < 200; ++i) {
      GameObject& go = *GameObject::CreateUI("Label", &root.transform());
      Place(go, {135 + 270.0f * static_cast<float>(i % 4), 30 + 37.0f * static_cast<float>(i / 4)}, {260, 36});
      Text& text = go.AddComponent<Text>();
      text.fontSize(28);
      text.text(i % 10 == 0 ? "\xE9\x87\x91\xE8\xB2\xA8 " + std::to_string(i * 1234)
                            : "<color=#FFD54F>Gold</color> " + std::to_string(i * 98765));
      texts.push_back(&text);
    }
  }
};

void BM_BusyScreenFrame(benchmark::State& state) {
  BusyScreen s;
  if (!s.Open(state)) return;
  for (auto _ : state) s.engine->Tick(1.0 / 60);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(s.label);
}
BENCHMARK(BM_BusyScreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BusyScreenDrawOnly(benchmark::State& state) {
  BusyScreen s;
  if (!s.Open(state)) return;
  DrawList list = s.engine->drawList();
  for (auto _ : state) s.sdl->Render(list);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["items"] = static_cast<double>(list.size());
  state.SetLabel(s.label);
}
BENCHMARK(BM_BusyScreenDrawOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The worst case for the text cache: every counter shows a new number every frame.
void BM_BusyScreenEveryTextChanging(benchmark::State& state) {
  BusyScreen s;
  if (!s.Open(state)) return;
  int n = 0;
  for (auto _ : state) {
    ++n;
    for (std::size_t i = 0; i < s.texts.size(); ++i) s.texts[i]->text("Gold " + std::to_string(n * 1000 + static_cast<int>(i)));
    s.engine->Tick(1.0 / 60);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(s.label);
}
BENCHMARK(BM_BusyScreenEveryTextChanging)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
