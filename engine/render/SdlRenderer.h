#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/render/IWindow.h"
#include "engine/render/PictureFont.h"
#include "engine/system/Vector2.h"

namespace engine {

struct SdlRendererOptions {
  std::string title = "Yuvantra";
  int screenWidth = 1080, screenHeight = 1920;  // the game's screen, in its own pixels
  int windowWidth = 0, windowHeight = 0;        // 0: fitted to the desktop with the screen's aspect
  int x = -1, y = -1;                           // window position; below 0: centred
  bool offscreen = false;                       // SDL's offscreen video driver: needs no display
  // The colour picture font of sprite glyphs; without it every sprite is drawn as its shape.
  std::string pictureFontPath = PictureFont::kDebianPath;
};

// The desktop window: draws the frame's list with SDL's software renderer (no GPU needed) and
// turns the mouse and keyboard into the engine's input. The game's portrait screen is scaled to
// fit the window, with bars at the sides or top when the window's aspect differs.
class SdlRenderer final : public IRenderer, public IWindow {
 public:
  // Null, with the reason in `error`, when no window can be opened (no display, no video driver).
  static std::unique_ptr<SdlRenderer> Create(const SdlRendererOptions& options, std::string& error);
  // Whether the environment names a display to open a window on.
  static bool DisplayAvailable();
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void Render(const DrawList& list) override;
  void PollEvents(std::vector<WindowEvent>& out) override;

  // The last frame drawn, the game's screen only, RGBA rows from the top.
  bool ReadLastFrame(int& width, int& height, std::vector<std::uint8_t>& rgba) const;
  bool SaveScreenshot(const std::string& path) const;

  // Window pixels (origin upper left) of a screen point (origin lower left), and back.
  Vector2 ScreenToWindow(Vector2 screen) const;
  Vector2 WindowToScreen(Vector2 window) const;
  void windowPosition(int& x, int& y) const;
  void windowSize(int& width, int& height) const;
  std::uint32_t windowId() const;
  const char* videoDriver() const;
  int framesDrawn() const;
  // True when every character of `utf8` has a glyph in the window's fonts (no empty boxes).
  bool CanShowText(std::string_view utf8) const;
  // Whether the picture font was found: sprites with a glyph are then drawn as pictures.
  bool hasPictureFont() const;

 private:
  SdlRenderer();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
