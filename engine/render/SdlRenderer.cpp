#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/WheelScroll.h"
#include "engine/platform/Debug.h"
#include "engine/render/PictureFont.h"
#include "engine/render/PngWriter.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
int gLiveWindows = 0;

// The font chain: Latin first, then a face with Korean, Japanese and Chinese.
struct FaceFiles {
  const char* regular;
  const char* bold;
  long index;
};
constexpr FaceFiles kFaceCandidates[] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
     0},
    {"/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc", "/usr/share/fonts/truetype/noto/NotoSansCJK-Bold.ttc",
     0},
};

// Decodes one code point; malformed bytes read as U+FFFD, one byte at a time.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra == 0) {
    ++i;
    return b;
  }
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((c >> 6) != 2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// Scripts written without spaces: a line may break after any of their characters.
bool BreaksAnywhere(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF);
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// The point of the unit square (u right, v up) where a ray from `c` leaves it.
Vector2 ExitPoint(Vector2 c, float angle) {
  float dx = std::cos(angle), dy = std::sin(angle);
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -c.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -c.y / dy);
  return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

// The outline, in the unit square, of what a drawn quad covers: its shape, or its filled part.
// Convex, counter-clockwise order not required (drawn as a fan from the first point). Written into
// `pts`, whose storage a frame reuses.
void Outline(const DrawItem& item, std::string_view shape, std::vector<Vector2>& pts) {
  pts.clear();
  float f = std::clamp(item.fill, 0.0f, 1.0f);
  if (f < 1) {
    switch (item.fillMethod) {
      case ui::FillMethod::Horizontal:
        pts.insert(pts.end(), {{0, 0}, {0, 1}, {f, 1}, {f, 0}});
        return;
      case ui::FillMethod::Vertical:
        pts.insert(pts.end(), {{0, 0}, {0, f}, {1, f}, {1, 0}});
        return;
      default: break;
    }
    // Radial fills sweep clockwise: 90 from the lower-left corner starting up, 180 from the bottom
    // middle starting left, 360 from the centre starting down.
    Vector2 c{0.5f, 0.5f};
    float start = -kPi / 2, range = 2 * kPi;
    if (item.fillMethod == ui::FillMethod::Radial90) c = {0, 0}, start = kPi / 2, range = kPi / 2;
    if (item.fillMethod == ui::FillMethod::Radial180) c = {0.5f, 0}, start = kPi, range = kPi;
    pts.push_back(c);
    int steps = std::max(2, static_cast<int>(std::ceil(48 * f * range / (2 * kPi))));
    for (int i = 0; i <= steps; ++i) pts.push_back(ExitPoint(c, start - range * f * static_cast<float>(i) / steps));
    return;
  }
  if (shape == "circle" || shape == "ellipse") {
    for (int i = 0; i < 40; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / 40;
      pts.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    return;
  }
  if (shape == "diamond") {
    pts.insert(pts.end(), {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}});
    return;
  }
  if (shape == "triangle") {
    pts.insert(pts.end(), {{0, 0}, {1, 0}, {0.5f, 1}});
    return;
  }
  if (shape == "rounded") {
    const float r = 0.2f;
    const Vector2 centres[4] = {{1 - r, 1 - r}, {r, 1 - r}, {r, r}, {1 - r, r}};
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i <= 6; ++i) {
        float a = kPi / 2 * (static_cast<float>(k) + static_cast<float>(i) / 6);
        pts.push_back({centres[k].x + r * std::cos(a), centres[k].y + r * std::sin(a)});
      }
    return;
  }
  pts.insert(pts.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
}

// Whether an outline is the axis-aligned box its first and third points span.
bool IsBox(const std::vector<Vector2>& o) {
  return o.size() == 4 && o[0].x == o[1].x && o[2].x == o[3].x && o[0].y == o[3].y && o[1].y == o[2].y;
}

// Cuts a convex outline to the box [x0, x1] x [y0, y1] (one edge at a time); the result replaces `pts`.
void ClipToBox(std::vector<Vector2>& pts, std::vector<Vector2>& scratch, float x0, float y0, float x1,
               float y1) {
  auto clipEdge = [&](auto inside, auto cross) {
    scratch.clear();
    for (std::size_t i = 0; i < pts.size(); ++i) {
      Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
      bool ina = inside(a), inb = inside(b);
      if (ina) scratch.push_back(a);
      if (ina != inb) scratch.push_back(cross(a, b));
    }
    pts.swap(scratch);
  };
  auto atX = [](float x) {
    return [x](Vector2 a, Vector2 b) {
      float t = (x - a.x) / (b.x - a.x);
      return Vector2{x, a.y + (b.y - a.y) * t};
    };
  };
  auto atY = [](float y) {
    return [y](Vector2 a, Vector2 b) {
      float t = (y - a.y) / (b.y - a.y);
      return Vector2{a.x + (b.x - a.x) * t, y};
    };
  };
  clipEdge([x0](Vector2 p) { return p.x >= x0; }, atX(x0));
  clipEdge([x1](Vector2 p) { return p.x <= x1; }, atX(x1));
  clipEdge([y0](Vector2 p) { return p.y >= y0; }, atY(y0));
  clipEdge([y1](Vector2 p) { return p.y <= y1; }, atY(y1));
}

// Scales a straight-alpha RGBA picture to w x h, packed as ARGB8888 words (the frame's own format,
// which the software renderer blends fastest). Shrinking averages the source pixels under each
// target pixel, weighted by their alpha so that transparent pixels lend no colour; growing samples
// bilinearly.
void ScalePicture(const std::vector<std::uint8_t>& src, int sw, int sh, int w, int h,
                  std::vector<Uint32>& out) {
  out.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  auto px = [&](int x, int y) { return &src[(static_cast<std::size_t>(y) * sw + x) * 4]; };
  auto pack = [](double r, double g, double b, double a) {
    auto ch = [](double v) { return static_cast<Uint32>(std::clamp(std::lround(v), 0L, 255L)); };
    return (ch(a) << 24) | (ch(r) << 16) | (ch(g) << 8) | ch(b);
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double r = 0, g = 0, b = 0, a = 0, n = 0;
      if (w >= sw || h >= sh) {
        double fx = std::clamp((x + 0.5) * sw / w - 0.5, 0.0, sw - 1.0),
               fy = std::clamp((y + 0.5) * sh / h - 0.5, 0.0, sh - 1.0);
        int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        int jx = std::min(ix + 1, sw - 1), jy = std::min(iy + 1, sh - 1);
        double tx = fx - ix, ty = fy - iy;
        const std::pair<const std::uint8_t*, double> taps[4] = {{px(ix, iy), (1 - tx) * (1 - ty)},
                                                                {px(jx, iy), tx * (1 - ty)},
                                                                {px(ix, jy), (1 - tx) * ty},
                                                                {px(jx, jy), tx * ty}};
        for (const auto& [p, wgt] : taps) {
          double pa = p[3] * wgt;
          r += p[0] * pa, g += p[1] * pa, b += p[2] * pa, a += pa;
        }
        n = 1;
      } else {
        int x0 = x * sw / w, x1 = std::max(x0 + 1, (x + 1) * sw / w);
        int y0 = y * sh / h, y1 = std::max(y0 + 1, (y + 1) * sh / h);
        for (int sy = y0; sy < y1; ++sy)
          for (int sx = x0; sx < x1; ++sx) {
            const std::uint8_t* p = px(sx, sy);
            r += p[0] * p[3], g += p[1] * p[3], b += p[2] * p[3], a += p[3];
          }
        n = static_cast<double>((x1 - x0) * (y1 - y0));
      }
      if (a <= 0) continue;
      out[static_cast<std::size_t>(y) * w + x] = pack(r / a, g / a, b / a, a / n);
    }
  }
}

}  // namespace

struct SdlRenderer::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;  // the game's screen at window scale; kept for screenshots
  int screenW = 1080, screenH = 1920;
  int targetW = 0, targetH = 0, viewX = 0, viewY = 0;
  bool minimised = false;
  int frames = 0;
  Vector2 pointer;
  Vector2 wheel;
  Engine* hookedEngine = nullptr;

  // Fonts: every face of the chain, opened per pixel size and style on demand.
  struct Face {
    std::string regular, bold;
    long index = 0;
    TTF_Font* probe = nullptr;
  };
  std::vector<Face> faces;
  std::map<std::tuple<int, int, bool, bool>, TTF_Font*> fonts;
  mutable std::unordered_map<char32_t, int> faceOf;

  struct CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int lastUsed = 0;
  };
  std::unordered_map<std::string, CachedText> texts;

  // Sprite pictures: the font's rendering of each glyph at its strike, and a texture per drawn
  // size (height in frame pixels, in steps) so that a frame only copies pixels.
  std::unique_ptr<PictureFont> pictureFont;
  struct SizedPicture {
    int w = 0, h = 0;
    SDL_Texture* texture = nullptr;
    int lastUsed = 0;
  };
  struct Picture {
    bool drawable = false;
    int w = 0, h = 0;                // at the font's strike
    std::vector<std::uint8_t> rgba;  // kept while the picture is in use, for new sizes
    std::vector<SizedPicture> sizes;
    int lastUsed = 0;
  };
  std::unordered_map<std::string, Picture> pictures;
  std::vector<Uint32> scaled;  // scratch of ScalePicture

  // Reused by every quad, so that drawing allocates nothing once the frame's shapes have been seen.
  std::vector<Vector2> outline, clipScratch;
  std::vector<SDL_FPoint> points;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  ~Impl() {
    DropPictureSizes();
    for (auto& [key, t] : texts) SDL_DestroyTexture(t.texture);
    for (auto& [key, f] : fonts) TTF_CloseFont(f);
    for (Face& face : faces)
      if (face.probe) TTF_CloseFont(face.probe);
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }

  void LoadFonts() {
    std::error_code ec;
    for (const FaceFiles& c : kFaceCandidates) {
      if (!std::filesystem::is_regular_file(c.regular, ec)) continue;
      Face face;
      face.regular = c.regular;
      face.bold = std::filesystem::is_regular_file(c.bold, ec) ? c.bold : "";
      face.index = c.index;
      face.probe = TTF_OpenFontIndex(c.regular, 16, c.index);
      if (face.probe == nullptr) {
        Debug::LogWarning(std::string("window: cannot open the font ") + c.regular + ": " + TTF_GetError());
        continue;
      }
      // One face of each kind is enough (the CJK face may be installed in two places).
      bool duplicate = std::any_of(faces.begin(), faces.end(), [&](const Face& f) {
        return std::filesystem::path(f.regular).filename() == std::filesystem::path(face.regular).filename();
      });
      if (duplicate) {
        TTF_CloseFont(face.probe);
        continue;
      }
      faces.push_back(std::move(face));
    }
    if (faces.empty()) Debug::LogWarning("window: no font found (fonts-dejavu-core, fonts-noto-cjk): texts are not drawn");
    else if (faces.size() < 2)
      Debug::LogWarning("window: no CJK font found (fonts-noto-cjk): Korean, Japanese and Chinese show as boxes");
  }

  void LoadPictureFont(const std::string& path) {
    std::string error;
    pictureFont = PictureFont::Open(path, error);
    if (!pictureFont)
      Debug::LogWarning("window: no picture font: " + error + "; sprites are drawn as shapes");
  }

  void DropPictureSizes() {
    for (auto& [glyph, picture] : pictures) {
      for (SizedPicture& sized : picture.sizes) SDL_DestroyTexture(sized.texture);
      picture.sizes.clear();
    }
  }

  // The picture of a glyph, rendered on first use; null when the font cannot draw it (then said
  // once, naming the first sprite that asked).
  Picture* PictureOf(const DrawItem& item) {
    if (!pictureFont) return nullptr;
    auto it = pictures.find(item.spriteGlyph);
    if (it == pictures.end()) {
      Picture picture;
      picture.drawable = pictureFont->Render(item.spriteGlyph, picture.w, picture.h, picture.rgba);
      if (!picture.drawable) {
        Debug::LogWarning("window: the picture font cannot draw the glyph \"" + item.spriteGlyph +
                          "\" of the sprite " + item.spriteName + ": it is drawn as its shape");
      }
      it = pictures.emplace(item.spriteGlyph, std::move(picture)).first;
    }
    Picture& picture = it->second;
    if (!picture.drawable) return nullptr;
    picture.lastUsed = frames;
    return &picture;
  }

  // The picture's texture `height` frame pixels high (and as wide as its aspect gives).
  SizedPicture* Sized(Picture& picture, const std::string& glyph, int height) {
    for (SizedPicture& sized : picture.sizes) {
      if (sized.h != height) continue;
      sized.lastUsed = frames;
      return &sized;
    }
    if (picture.rgba.empty() && !pictureFont->Render(glyph, picture.w, picture.h, picture.rgba))
      return nullptr;
    SizedPicture sized;
    sized.h = height;
    sized.w = std::max(1, static_cast<int>(std::lround(static_cast<double>(picture.w) * height / picture.h)));
    ScalePicture(picture.rgba, picture.w, picture.h, sized.w, sized.h, scaled);
    sized.texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, sized.w, sized.h);
    if (sized.texture == nullptr) return nullptr;
    SDL_UpdateTexture(sized.texture, nullptr, scaled.data(), sized.w * 4);
    SDL_SetTextureBlendMode(sized.texture, SDL_BLENDMODE_BLEND);
    sized.lastUsed = frames;
    picture.sizes.push_back(sized);
    return &picture.sizes.back();
  }

  void EvictPictures() {
    // Sizes not drawn for a few seconds go (a zoom or a tween leaves many behind); the font's
    // rendering goes after a longer while. What a busy frame shows every frame stays.
    if (frames % 120 != 0) return;
    for (auto& [glyph, picture] : pictures) {
      auto& sizes = picture.sizes;
      for (auto it = sizes.begin(); it != sizes.end();) {
        if (it->lastUsed < frames - 300) {
          SDL_DestroyTexture(it->texture);
          it = sizes.erase(it);
        } else {
          ++it;
        }
      }
      if (picture.lastUsed < frames - 600) {
        picture.rgba.clear();
        picture.rgba.shrink_to_fit();
      }
    }
  }

  // The first face with a glyph for the character; -1 when none has one.
  int FaceFor(char32_t cp) const {
    auto it = faceOf.find(cp);
    if (it != faceOf.end()) return it->second;
    int found = -1;
    for (std::size_t i = 0; i < faces.size() && found < 0; ++i)
      if (TTF_GlyphIsProvided32(faces[i].probe, static_cast<Uint32>(cp))) found = static_cast<int>(i);
    faceOf.emplace(cp, found);
    return found;
  }

  TTF_Font* Font(int face, int px, bool bold, bool italic) {
    px = std::clamp(px, 4, 512);
    auto key = std::make_tuple(face, px, bold, italic);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    const Face& f = faces[static_cast<std::size_t>(face)];
    bool boldFile = bold && !f.bold.empty();
    TTF_Font* font = TTF_OpenFontIndex(boldFile ? f.bold.c_str() : f.regular.c_str(), px, f.index);
    if (font == nullptr) font = TTF_OpenFontIndex(f.regular.c_str(), px, f.index), boldFile = false;
    if (font != nullptr) TTF_SetFontStyle(font, (bold && !boldFile ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    fonts.emplace(key, font);
    return font;
  }

  // A rendered piece of text in one font and colour (opaque; alpha is applied when drawing).
  CachedText* Text(TTF_Font* font, std::string_view text, Color color, const std::string& fontKey) {
    if (font == nullptr || text.empty()) return nullptr;
    SDL_Color c = ToSdl(color);
    std::string key = fontKey;
    key += '|';
    key += static_cast<char>(c.r), key += static_cast<char>(c.g), key += static_cast<char>(c.b);
    key += text;
    auto it = texts.find(key);
    if (it == texts.end()) {
      std::string s(text);
      SDL_Surface* surface = TTF_RenderUTF8_Blended(font, s.c_str(), {c.r, c.g, c.b, 255});
      CachedText t;
      if (surface != nullptr) {
        t.texture = SDL_CreateTextureFromSurface(renderer, surface);
        t.w = surface->w;
        t.h = surface->h;
        SDL_FreeSurface(surface);
        if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
      }
      it = texts.emplace(std::move(key), t).first;
    }
    it->second.lastUsed = frames;
    return it->second.texture ? &it->second : nullptr;
  }

  void EvictTexts() {
    // Texts not drawn for a few seconds go; a busy list keeps what it shows every frame.
    if (frames % 120 != 0 && texts.size() < 4000) return;
    int keepAfter = texts.size() < 4000 ? frames - 300 : frames - 2;
    for (auto it = texts.begin(); it != texts.end();) {
      if (it->second.lastUsed < keepAfter) {
        SDL_DestroyTexture(it->second.texture);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }

  float ScaleX() const { return static_cast<float>(targetW) / static_cast<float>(screenW); }
  float ScaleY() const { return static_cast<float>(targetH) / static_cast<float>(screenH); }
  SDL_FPoint ToTarget(Vector2 p) const {
    return {p.x * ScaleX(), (static_cast<float>(screenH) - p.y) * ScaleY()};
  }

  bool Resize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    double s = std::min(static_cast<double>(w) / screenW, static_cast<double>(h) / screenH);
    int tw = std::max(1, static_cast<int>(std::lround(screenW * s)));
    int th = std::max(1, static_cast<int>(std::lround(screenH * s)));
    viewX = (w - tw) / 2;
    viewY = (h - th) / 2;
    if (target && tw == targetW && th == targetH) return true;
    if (target) SDL_DestroyTexture(target);
    target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (target == nullptr) {
      Debug::LogWarning(std::string("window: cannot make the frame texture: ") + SDL_GetError());
      targetW = targetH = 0;
      return false;
    }
    targetW = tw;
    targetH = th;
    // Text and picture sizes follow the scale: what was made for the old size is of no more use.
    for (auto& [key, t] : texts) SDL_DestroyTexture(t.texture);
    texts.clear();
    DropPictureSizes();
    return true;
  }

  void SetClip(const DrawItem& item) {
    if (!item.clip) {
      SDL_RenderSetClipRect(renderer, nullptr);
      return;
    }
    SDL_FPoint lo = ToTarget({item.clip->xMin(), item.clip->yMax()});
    SDL_FPoint hi = ToTarget({item.clip->xMax(), item.clip->yMin()});
    SDL_Rect r{static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)), 0, 0};
    r.w = std::max(0, static_cast<int>(std::ceil(hi.x)) - r.x);
    r.h = std::max(0, static_cast<int>(std::ceil(hi.y)) - r.y);
    // An empty clip rectangle means "no clip" to SDL; clip to a pixel outside instead.
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer, &r);
  }

  // Bilinear over a quad's corners (lower left, upper left, upper right, lower right) of a point of
  // its unit square.
  static SDL_FPoint At(const std::array<SDL_FPoint, 4>& p, Vector2 uv) {
    float x = (1 - uv.x) * (1 - uv.y) * p[0].x + (1 - uv.x) * uv.y * p[1].x + uv.x * uv.y * p[2].x +
              uv.x * (1 - uv.y) * p[3].x;
    float y = (1 - uv.x) * (1 - uv.y) * p[0].y + (1 - uv.x) * uv.y * p[1].y + uv.x * uv.y * p[2].y +
              uv.x * (1 - uv.y) * p[3].y;
    return SDL_FPoint{x, y};
  }
  static bool AxisAligned(const std::array<SDL_FPoint, 4>& p) {
    return p[0].x == p[1].x && p[2].x == p[3].x && p[1].y == p[2].y && p[0].y == p[3].y;
  }
  std::array<SDL_FPoint, 4> TargetCorners(const DrawItem& item) const {
    std::array<SDL_FPoint, 4> p;
    for (std::size_t i = 0; i < 4; ++i) p[i] = ToTarget(item.corners[i]);
    return p;
  }

  // Fills `outline` (unit square of the quad) in one colour; `points` is left holding its frame
  // pixels.
  void FillOutline(const std::array<SDL_FPoint, 4>& p, const std::vector<Vector2>& shape, SDL_Color c) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    // Opaque fills need no blending, which the software renderer does pixel by pixel.
    SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    points.clear();
    for (Vector2 uv : shape) points.push_back(At(p, uv));
    if (AxisAligned(p) && IsBox(shape)) {
      float x0 = std::min(points[0].x, points[2].x), x1 = std::max(points[0].x, points[2].x);
      float y0 = std::min(points[0].y, points[2].y), y1 = std::max(points[0].y, points[2].y);
      SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
      SDL_RenderFillRectF(renderer, &r);
      return;
    }
    vertices.clear();
    for (const SDL_FPoint& q : points) vertices.push_back({q, c, {0, 0}});
    indices.clear();
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i)
      indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
  }

  void DrawQuad(const DrawItem& item) {
    SDL_Color c = ToSdl(item.color);
    if (c.a == 0) return;
    std::array<SDL_FPoint, 4> p = TargetCorners(item);
    Outline(item, item.spriteShape, outline);
    FillOutline(p, outline, c);
    if (item.spriteName.empty() || c.a < 50) return;
    // A darker edge and the sprite's name tell one picture from another.
    float width = std::hypot(p[3].x - p[0].x, p[3].y - p[0].y);
    float height = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
    if (width >= 6 && height >= 6) {
      SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(c.r * 0.55f), static_cast<Uint8>(c.g * 0.55f),
                             static_cast<Uint8>(c.b * 0.55f), c.a);
      points.push_back(points.front());
      SDL_RenderDrawLinesF(renderer, points.data(), static_cast<int>(points.size()));
    }
    DrawName(item, c, width, height, At(p, {0.5f, 0.5f}));
  }

  // A sprite with a glyph: its picture fitted in the quad with its aspect kept and centred (inside
  // the plate's margin when it has one), tinted by the graphic's colour, only the filled part of a
  // filled image. False when the picture cannot be drawn; the caller then draws the shape.
  bool DrawPicture(const DrawItem& item) {
    Picture* picture = PictureOf(item);
    if (picture == nullptr) return false;
    std::array<SDL_FPoint, 4> p = TargetCorners(item);
    float width = std::hypot(p[3].x - p[0].x, p[3].y - p[0].y);
    float height = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
    if (item.spritePlate) {
      SDL_Color plate = ToSdl(item.color);
      Outline(item, "rounded", outline);
      if (plate.a > 0) FillOutline(p, outline, plate);
    }
    SDL_Color tint = ToSdl(item.glyphTint);
    if (tint.a == 0 || width < 1 || height < 1) return true;
    // The box the picture may use, and the picture's height in it (in steps, so that slightly
    // different sizes share one texture; the copy below is then pixel for pixel).
    const float margin = item.spritePlate ? 0.12f : 0.0f;
    float boxW = width * (1 - 2 * margin), boxH = height * (1 - 2 * margin);
    float fit = std::min(boxW / static_cast<float>(picture->w), boxH / static_cast<float>(picture->h));
    int h = static_cast<int>(static_cast<float>(picture->h) * fit);
    int step = h < 32 ? 1 : h < 128 ? 2 : 4;
    h = std::min(h / step * step, 1024);
    if (h < 1) return true;
    SizedPicture* sized = Sized(*picture, item.spriteGlyph, h);
    if (sized == nullptr) return false;
    SDL_SetTextureColorMod(sized->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sized->texture, tint.a);
    // The picture's box in the quad's unit square (v up).
    float gw = static_cast<float>(sized->w) / width, gh = static_cast<float>(sized->h) / height;
    float gx0 = 0.5f - gw / 2, gy0 = 0.5f - gh / 2, gx1 = gx0 + gw, gy1 = gy0 + gh;
    bool filled = item.fill < 1;
    if (filled) Outline(item, "", outline);
    if (AxisAligned(p) && (!filled || IsBox(outline))) {
      // Straight copy of the whole picture, or of the part inside a straight fill.
      float u0 = gx0, u1 = gx1, v0 = gy0, v1 = gy1;
      if (filled) {
        u0 = std::max(u0, outline[0].x), u1 = std::min(u1, outline[2].x);
        v0 = std::max(v0, outline[0].y), v1 = std::min(v1, outline[2].y);
        if (u1 <= u0 || v1 <= v0) return true;
      }
      // Texture coordinates (0 to 1, rows from the top) of the part; a flipped sprite reads its
      // picture from the other side, and a quad turned over shows it mirrored.
      float tu0 = (u0 - gx0) / gw, tu1 = (u1 - gx0) / gw, tv0 = (gy1 - v1) / gh, tv1 = (gy1 - v0) / gh;
      if (item.flipX) std::tie(tu0, tu1) = std::make_tuple(1 - tu1, 1 - tu0);
      if (item.flipY) std::tie(tv0, tv1) = std::make_tuple(1 - tv1, 1 - tv0);
      bool mirrorX = (p[3].x < p[0].x) != item.flipX, mirrorY = (p[1].y > p[0].y) != item.flipY;
      SDL_Rect src{static_cast<int>(std::lround(tu0 * static_cast<float>(sized->w))),
                   static_cast<int>(std::lround(tv0 * static_cast<float>(sized->h))), 0, 0};
      src.w = static_cast<int>(std::lround(tu1 * static_cast<float>(sized->w))) - src.x;
      src.h = static_cast<int>(std::lround(tv1 * static_cast<float>(sized->h))) - src.y;
      if (src.w <= 0 || src.h <= 0) return true;
      SDL_FPoint a = At(p, {u0, v0}), b = At(p, {u1, v1});
      SDL_FRect dst{std::round(std::min(a.x, b.x)), std::round(std::min(a.y, b.y)), static_cast<float>(src.w),
                    static_cast<float>(src.h)};
      int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
      if (flip == 0)
        SDL_RenderCopyF(renderer, sized->texture, &src, &dst);
      else
        SDL_RenderCopyExF(renderer, sized->texture, &src, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
      return true;
    }
    // Turned quads and round fills: the covered part as triangles over the picture.
    if (!filled) {
      outline.clear();
      outline.insert(outline.end(), {{gx0, gy0}, {gx0, gy1}, {gx1, gy1}, {gx1, gy0}});
    } else {
      ClipToBox(outline, clipScratch, gx0, gy0, gx1, gy1);
    }
    if (outline.size() < 3) return true;
    vertices.clear();
    SDL_Color white{255, 255, 255, 255};
    for (Vector2 uv : outline) {
      float tu = (uv.x - gx0) / gw, tv = (gy1 - uv.y) / gh;
      if (item.flipX) tu = 1 - tu;
      if (item.flipY) tv = 1 - tv;
      // SDL refuses the whole list for a coordinate a rounding error puts outside [0, 1].
      vertices.push_back({At(p, uv), white, {std::clamp(tu, 0.0f, 1.0f), std::clamp(tv, 0.0f, 1.0f)}});
    }
    indices.clear();
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i)
      indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    SDL_RenderGeometry(renderer, sized->texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    return true;
  }

  void DrawName(const DrawItem& item, SDL_Color fill, float width, float height, SDL_FPoint centre) {
    if (faces.empty()) return;
    const std::string& name = item.spriteLabel.empty() ? item.spriteName : item.spriteLabel;
    int px = std::max(10, static_cast<int>(std::lround(22 * ScaleY())));
    if (height < static_cast<float>(px)) return;
    // Readable on the fill: dark on light colours, light on dark ones.
    float luminance = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    Color ink = luminance > 140 ? Color(0.1f, 0.1f, 0.1f) : Color(0.95f, 0.95f, 0.95f);
    TTF_Font* font = Font(0, px, false, false);
    CachedText* t = Text(font, name, ink, "n" + std::to_string(px));
    if (t == nullptr || static_cast<float>(t->w) > width - 4 || static_cast<float>(t->h) > height) return;
    SDL_FRect dst{centre.x - static_cast<float>(t->w) / 2, centre.y - static_cast<float>(t->h) / 2,
                  static_cast<float>(t->w), static_cast<float>(t->h)};
    SDL_SetTextureAlphaMod(t->texture, static_cast<Uint8>(fill.a * 0.85f));
    SDL_RenderCopyF(renderer, t->texture, nullptr, &dst);
  }

  // --- texts ---
  struct Piece {
    std::string text;
    int face = 0, px = 0;
    bool bold = false, italic = false;
    Color color;
    TTF_Font* font = nullptr;
    int w = 0;
  };
  struct Token {
    std::vector<Piece> pieces;
    int w = 0;
    bool newline = false;
  };
  struct Line {
    std::vector<Piece> pieces;
    int w = 0, ascent = 0, height = 0;
  };

  // Splits the runs into words (and single characters of scripts without spaces), each in the
  // pieces of the faces that can draw them.
  std::vector<Token> Tokenize(const DrawItem& item, float scaleY) {
    std::vector<Token> tokens;
    Token current;
    auto finish = [&] {
      if (!current.pieces.empty() || current.newline) tokens.push_back(std::move(current));
      current = Token{};
    };
    for (const ui::RichText::Run& run : item.runs) {
      int size = run.size > 0 ? run.size : item.fontSize > 0 ? item.fontSize : 14;
      int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scaleY)));
      std::string_view s = run.text;
      for (std::size_t i = 0; i < s.size();) {
        std::size_t begin = i;
        char32_t cp = NextCodePoint(s, i);
        if (cp == '\r') continue;
        if (cp == '\n') {
          finish();
          current.newline = true;
          finish();
          continue;
        }
        bool alone = BreaksAnywhere(cp);
        if (alone) finish();
        int face = FaceFor(cp);
        if (face < 0) face = 0;
        std::string_view bytes = s.substr(begin, i - begin);
        Piece* last = current.pieces.empty() ? nullptr : &current.pieces.back();
        if (last && last->face == face && last->px == px && last->bold == run.bold && last->italic == run.italic &&
            last->color == run.color) {
          last->text.append(bytes);
        } else {
          Piece piece;
          piece.text = std::string(bytes);
          piece.face = face;
          piece.px = px;
          piece.bold = run.bold;
          piece.italic = run.italic;
          piece.color = run.color;
          current.pieces.push_back(std::move(piece));
        }
        if (alone || cp == ' ') finish();
      }
    }
    finish();
    return tokens;
  }

  void DrawLabel(const DrawItem& item) {
    if (faces.empty()) return;
    float x0 = item.corners[0].x, x1 = x0, y0 = item.corners[0].y, y1 = y0;
    for (const Vector2& c : item.corners) {
      x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    SDL_FPoint tl = ToTarget({x0, y1}), br = ToTarget({x1, y0});
    float boxW = br.x - tl.x;
    std::vector<Token> tokens = Tokenize(item, ScaleY());
    // Measure, then break into lines that fit the box's width.
    std::vector<Line> lines(1);
    for (Token& token : tokens) {
      if (token.newline) {
        lines.emplace_back();
        continue;
      }
      for (Piece& piece : token.pieces) {
        piece.font = Font(piece.face, piece.px, piece.bold, piece.italic);
        int w = 0, h = 0;
        if (piece.font) TTF_SizeUTF8(piece.font, piece.text.c_str(), &w, &h);
        piece.w = w;
        token.w += w;
      }
      Line& line = lines.back();
      if (!line.pieces.empty() && static_cast<float>(line.w + token.w) > boxW + 0.5f) lines.emplace_back();
      Line& target = lines.back();
      for (Piece& piece : token.pieces) {
        Piece* last = target.pieces.empty() ? nullptr : &target.pieces.back();
        if (last && last->font == piece.font && last->color == piece.color) {
          last->text += piece.text;
          last->w += piece.w;
        } else {
          target.pieces.push_back(std::move(piece));
        }
      }
      target.w += token.w;
    }
    int fallbackPx = std::max(1, static_cast<int>(std::lround(static_cast<float>(item.fontSize > 0 ? item.fontSize : 14) * ScaleY())));
    float total = 0;
    for (Line& line : lines) {
      for (Piece& piece : line.pieces) {
        if (piece.font == nullptr) continue;
        line.ascent = std::max(line.ascent, TTF_FontAscent(piece.font));
        line.height = std::max(line.height, TTF_FontLineSkip(piece.font));
      }
      if (line.height == 0) line.height = static_cast<int>(static_cast<float>(fallbackPx) * 1.2f);
      total += static_cast<float>(line.height);
    }
    int a = static_cast<int>(item.alignment);
    int column = a % 3, row = a / 3;  // left, centre, right; upper, middle, lower
    float y = row == 0 ? tl.y : row == 1 ? (tl.y + br.y - total) / 2 : br.y - total;
    Uint8 alpha = 255;
    for (const Line& line : lines) {
      float lw = static_cast<float>(line.w);
      float x = column == 0 ? tl.x : column == 1 ? (tl.x + br.x - lw) / 2 : br.x - lw;
      for (const Piece& piece : line.pieces) {
        if (piece.font == nullptr) continue;
        std::string key = std::to_string(piece.face) + ":" + std::to_string(piece.px) + (piece.bold ? "b" : "") +
                          (piece.italic ? "i" : "");
        CachedText* t = Text(piece.font, piece.text, piece.color, key);
        alpha = Channel(piece.color.a);
        if (t != nullptr && alpha > 0) {
          float top = y + static_cast<float>(line.ascent - TTF_FontAscent(piece.font));
          SDL_FRect dst{x, top, static_cast<float>(t->w), static_cast<float>(t->h)};
          SDL_SetTextureAlphaMod(t->texture, alpha);
          SDL_RenderCopyF(renderer, t->texture, nullptr, &dst);
        }
        x += static_cast<float>(piece.w);
      }
      y += static_cast<float>(line.height);
    }
  }
};

SdlRenderer::SdlRenderer() : impl_(std::make_unique<Impl>()) {}

SdlRenderer::~SdlRenderer() {
  impl_.reset();
  TTF_Quit();
  if (--gLiveWindows == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlRenderer::DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const SdlRendererOptions& options, std::string& error) {
  if (!options.offscreen && !DisplayAvailable()) {
    error = "no display: DISPLAY is not set";
    return nullptr;
  }
  if (options.screenWidth <= 0 || options.screenHeight <= 0) {
    error = "the screen size must be positive";
    return nullptr;
  }
  if (gLiveWindows > 0 && options.offscreen != (std::string_view(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "offscreen")) {
    error = "a window on another video driver is open";
    return nullptr;
  }
  if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  // The first click on the window counts, as a tap on the phone would.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The window's pixels go straight to the X server; without this SDL would hand them through
  // an OpenGL texture, which on a machine without a GPU is a slow software rasteriser.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  ++gLiveWindows;
  std::unique_ptr<SdlRenderer> self(new SdlRenderer());
  Impl& m = *self->impl_;
  m.screenW = options.screenWidth;
  m.screenH = options.screenHeight;

  int w = options.windowWidth, h = options.windowHeight;
  if ((w <= 0 || h <= 0) && options.offscreen) {
    // Half the screen: small, and every text still readable.
    w = std::max(1, options.screenWidth / 2);
    h = std::max(1, options.screenHeight / 2);
  } else if (w <= 0 || h <= 0) {
    SDL_Rect usable{0, 0, 600, 1067};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 600, 1067};
    // Nine tenths of the desktop's height leaves room for the title bar and the panel.
    double fit = std::min(usable.w * 0.9 / options.screenWidth, usable.h * 0.9 / options.screenHeight);
    w = std::max(135, static_cast<int>(options.screenWidth * fit));
    h = std::max(240, static_cast<int>(options.screenHeight * fit));
  }
  int x = options.x >= 0 ? options.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  int y = options.y >= 0 ? options.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  m.window = SDL_CreateWindow(options.title.c_str(), x, y, w, h, SDL_WINDOW_RESIZABLE);
  if (m.window == nullptr) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(m.window, 135, 240);
  m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (m.renderer == nullptr) {
    error = std::string("cannot make the window's renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
  if (!m.Resize()) {
    error = std::string("cannot size the window's frame: ") + SDL_GetError();
    return nullptr;
  }
  m.LoadFonts();
  m.LoadPictureFont(options.pictureFontPath);
  return self;
}

void SdlRenderer::Render(const DrawList& list) {
  Impl& m = *impl_;
  if (m.minimised || m.target == nullptr) return;
  ++m.frames;
  SDL_SetRenderTarget(m.renderer, m.target);
  SDL_RenderSetClipRect(m.renderer, nullptr);
  SDL_SetRenderDrawColor(m.renderer, 24, 24, 28, 255);
  SDL_RenderClear(m.renderer);
  for (const DrawItem& item : list) {
    m.SetClip(item);
    if (item.kind == DrawItem::Label) m.DrawLabel(item);
    else if (item.spriteGlyph.empty() || !m.DrawPicture(item))
      m.DrawQuad(item);
  }
  SDL_RenderSetClipRect(m.renderer, nullptr);
  SDL_SetRenderTarget(m.renderer, nullptr);
  SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
  SDL_RenderClear(m.renderer);
  SDL_Rect dst{m.viewX, m.viewY, m.targetW, m.targetH};
  SDL_RenderCopy(m.renderer, m.target, nullptr, &dst);
  SDL_RenderPresent(m.renderer);
  m.EvictTexts();
  m.EvictPictures();
}

namespace {

KeyCode KeyOf(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
  if (sym >= SDLK_F1 && sym <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
  }
}

}  // namespace

void SdlRenderer::PollEvents(std::vector<WindowEvent>& out) {
  Impl& m = *impl_;
  // The wheel scrolls inside the frame, in its input phase, like every other input.
  Engine* engine = Engine::TryCurrent();
  if (engine != nullptr && engine != m.hookedEngine) {
    m.hookedEngine = engine;
    Impl* impl = impl_.get();
    engine->AddFrameHook(FramePhase::Input, [impl] {
      Vector2 notches = impl->wheel;
      impl->wheel = Vector2::zero();
      WheelScroll::Apply(impl->pointer, notches);
    });
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    detail::InputEvent in;
    switch (e.type) {
      case SDL_QUIT: out.push_back(WindowEvent::Close); break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != SDL_GetWindowID(m.window)) break;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: out.push_back(WindowEvent::Close); break;
          case SDL_WINDOWEVENT_MINIMIZED:
            if (!m.minimised) out.push_back(WindowEvent::Minimise);
            m.minimised = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            if (m.minimised) out.push_back(WindowEvent::Restore);
            m.minimised = false;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: m.Resize(); break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        m.pointer = WindowToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        in.type = e.type == SDL_MOUSEBUTTONDOWN ? detail::InputEvent::PointerDown : detail::InputEvent::PointerUp;
        in.position = m.pointer;
        detail::QueueInputEvent(in);
        break;
      case SDL_MOUSEMOTION:
        m.pointer = WindowToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        in.type = detail::InputEvent::PointerMove;
        in.position = m.pointer;
        detail::QueueInputEvent(in);
        break;
      case SDL_MOUSEWHEEL: {
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        m.wheel += Vector2(e.wheel.preciseX, e.wheel.preciseY) * flip;
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        KeyCode key = KeyOf(e.key.keysym.sym);
        if (key == KeyCode::None) break;
        in.type = e.type == SDL_KEYDOWN ? detail::InputEvent::KeyDown : detail::InputEvent::KeyUp;
        in.key = key;
        detail::QueueInputEvent(in);
        break;
      }
      case SDL_TEXTINPUT:
        in.type = detail::InputEvent::Text;
        in.text = e.text.text;
        detail::QueueInputEvent(in);
        break;
      default: break;
    }
  }
}

bool SdlRenderer::ReadLastFrame(int& width, int& height, std::vector<std::uint8_t>& rgba) const {
  const Impl& m = *impl_;
  if (m.target == nullptr || m.frames == 0) return false;
  width = m.targetW;
  height = m.targetH;
  rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  SDL_SetRenderTarget(m.renderer, m.target);
  int rc = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
  SDL_SetRenderTarget(m.renderer, nullptr);
  if (rc != 0) {
    Debug::LogWarning(std::string("window: cannot read the frame: ") + SDL_GetError());
    return false;
  }
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the screen is opaque
  return true;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) const {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  if (!ReadLastFrame(w, h, rgba)) {
    Debug::LogWarning("screenshot not written to " + path + ": no frame was drawn");
    return false;
  }
  return PngWriter::Write(path, w, h, rgba);
}

Vector2 SdlRenderer::ScreenToWindow(Vector2 screen) const {
  const Impl& m = *impl_;
  return {static_cast<float>(m.viewX) + screen.x * m.ScaleX(),
          static_cast<float>(m.viewY) + (static_cast<float>(m.screenH) - screen.y) * m.ScaleY()};
}

Vector2 SdlRenderer::WindowToScreen(Vector2 window) const {
  const Impl& m = *impl_;
  if (m.targetW <= 0 || m.targetH <= 0) return {};
  return {(window.x - static_cast<float>(m.viewX)) / m.ScaleX(),
          static_cast<float>(m.screenH) - (window.y - static_cast<float>(m.viewY)) / m.ScaleY()};
}

void SdlRenderer::windowPosition(int& x, int& y) const { SDL_GetWindowPosition(impl_->window, &x, &y); }
void SdlRenderer::windowSize(int& width, int& height) const { SDL_GetWindowSize(impl_->window, &width, &height); }
std::uint32_t SdlRenderer::windowId() const { return SDL_GetWindowID(impl_->window); }
const char* SdlRenderer::videoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d != nullptr ? d : "";
}
int SdlRenderer::framesDrawn() const { return impl_->frames; }
bool SdlRenderer::hasPictureFont() const {
  return impl_->pictureFont != nullptr;
}

bool SdlRenderer::CanShowText(std::string_view utf8) const {
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = NextCodePoint(utf8, i);
    if (cp == '\n' || cp == '\r' || cp == ' ') continue;
    if (impl_->FaceFor(cp) < 0) return false;
  }
  return true;
}

}  // namespace engine
