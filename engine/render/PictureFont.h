#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The colour picture font the window draws sprite glyphs from (Debian's fonts-noto-color-emoji).
// It is a bitmap font: its pictures exist at one fixed strike, and callers scale what it renders.
// The window draws with it and the content check asks it which pictures exist; SDL stays inside.
class PictureFont {
 public:
  static constexpr const char* kDebianPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  // The font's only strike, in pixels; its pictures render 136 x 128.
  static constexpr int kStrikePixels = 109;
  // The longest glyph accepted, in bytes: the longest joined sequences (families, flags) fit.
  static constexpr std::size_t kMaxGlyphBytes = 64;

  // Null, with the reason in `error`, when the file is missing or is not a font.
  static std::unique_ptr<PictureFont> Open(const std::string& path, std::string& error);
  ~PictureFont();
  PictureFont(const PictureFont&) = delete;
  PictureFont& operator=(const PictureFont&) = delete;

  // Whether `glyph` draws as one picture: valid text, every code point in the font's character map
  // (joiners and variation selectors aside), and the whole sequence shaped into a single picture (a
  // joined sequence the font has no ligature for would show two pictures side by side).
  bool CanDraw(std::string_view glyph) const;

  // The picture at the font's strike, as straight-alpha RGBA rows from the top; false when it cannot
  // be drawn (CanDraw is false, or rendering failed).
  bool Render(std::string_view glyph, int& width, int& height, std::vector<std::uint8_t>& rgba) const;

  const std::string& path() const { return path_; }

 private:
  PictureFont() = default;
  std::string path_;
  void* font_ = nullptr;  // TTF_Font
};

}  // namespace engine
