#include "engine/render/PictureFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {

// Decodes one code point of well-formed UTF-8; false on a malformed, overlong or surrogate sequence.
bool Decode(std::string_view s, std::size_t& i, char32_t& cp) {
  auto b = static_cast<unsigned char>(s[i]);
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return false;
  cp = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((c >> 6) != 2) return false;
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += static_cast<std::size_t>(extra) + 1;
  return true;
}

// Characters that shape a picture without being one: the joiner and the variation selectors. The
// font's character map has no entry for the selectors; the shaper consumes them.
bool IsJoinerOrSelector(char32_t cp) {
  return cp == 0x200D || cp == 0xFE0E || cp == 0xFE0F;
}

TTF_Font* Font(void* f) {
  return static_cast<TTF_Font*>(f);
}

}  // namespace

std::unique_ptr<PictureFont> PictureFont::Open(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path + " is missing (Debian package fonts-noto-color-emoji)";
    return nullptr;
  }
  // Counted by SDL_ttf: every Open is matched by the TTF_Quit of the destructor.
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), kStrikePixels);
  if (font == nullptr) {
    error = "cannot open " + path + ": " + TTF_GetError();
    TTF_Quit();
    return nullptr;
  }
  std::unique_ptr<PictureFont> self(new PictureFont());
  self->path_ = path;
  self->font_ = font;
  return self;
}

PictureFont::~PictureFont() {
  if (font_ != nullptr) {
    TTF_CloseFont(Font(font_));
    TTF_Quit();
  }
}

bool PictureFont::CanDraw(std::string_view glyph) const {
  if (glyph.empty() || glyph.size() > kMaxGlyphBytes) return false;
  int pictures = 0;
  for (std::size_t i = 0; i < glyph.size();) {
    char32_t cp = 0;
    if (!Decode(glyph, i, cp)) return false;
    if (IsJoinerOrSelector(cp)) continue;
    if (cp < 0x20 || !TTF_GlyphIsProvided32(Font(font_), static_cast<Uint32>(cp))) return false;
    ++pictures;
  }
  if (pictures == 0) return false;
  // One picture is one advance wide; a sequence the font cannot join comes out as two or more.
  int one = 0, all = 0, h = 0;
  if (TTF_GlyphMetrics32(Font(font_), 0x1F600, nullptr, nullptr, nullptr, nullptr, &one) != 0 || one <= 0)
    one = 136;
  std::string text(glyph);
  if (TTF_SizeUTF8(Font(font_), text.c_str(), &all, &h) != 0) return false;
  return all > 0 && all * 4 <= one * 5;
}

bool PictureFont::Render(std::string_view glyph, int& width, int& height,
                         std::vector<std::uint8_t>& rgba) const {
  if (!CanDraw(glyph)) return false;
  std::string text(glyph);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(Font(font_), text.c_str(), {255, 255, 255, 255});
  if (rendered == nullptr) return false;
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (pixels == nullptr) return false;
  width = pixels->w;
  height = pixels->h;
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  SDL_LockSurface(pixels);
  for (int y = 0; y < height; ++y) {
    const auto* row =
        static_cast<const std::uint8_t*>(pixels->pixels) + static_cast<std::ptrdiff_t>(y) * pixels->pitch;
    std::copy(row, row + static_cast<std::ptrdiff_t>(width) * 4,
              rgba.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
  }
  SDL_UnlockSurface(pixels);
  SDL_FreeSurface(pixels);
  // The colour bitmaps come out of FreeType with their colours multiplied by alpha; SDL blends
  // straight alpha, so the edges would darken. Divide it back out.
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    unsigned a = rgba[i + 3];
    if (a == 0 || a == 255) continue;
    for (std::size_t c = 0; c < 3; ++c)
      rgba[i + c] = static_cast<std::uint8_t>(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
  }
  return width > 0 && height > 0;
}

}  // namespace engine
