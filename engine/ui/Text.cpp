#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RichText.h"

namespace engine::ui {
namespace {
// Code points per line of the visible text.
std::vector<int> LineLengths(const std::string& s) {
  std::vector<int> lines{0};
  for (unsigned char c : s) {
    if (c == '\n') lines.push_back(0);
    else if ((c & 0xC0) != 0x80) ++lines.back();
  }
  return lines;
}
}  // namespace

std::string Text::visibleText() const { return richText ? RichText::Strip(text_) : text_; }

float Text::preferredWidth() const {
  std::vector<int> lines = LineLengths(visibleText());
  int widest = *std::max_element(lines.begin(), lines.end());
  return static_cast<float>(widest) * static_cast<float>(fontSize_) * 0.55f;
}

float Text::preferredHeight() const {
  std::vector<int> lines = LineLengths(visibleText());
  return static_cast<float>(lines.size()) * static_cast<float>(fontSize_) * 1.2f;
}

bool Text::FillDrawItem(DrawItem& item) const {
  item.kind = DrawItem::Label;
  item.fontSize = fontSize_;
  item.alignment = alignment;
  if (richText) {
    // Untagged pieces take the drawn colour; tagged ones keep theirs but fade with the text
    // (its own alpha and the groups above).
    const Color untagged{-1, -1, -1, -1};
    item.runs = RichText::Parse(text_, untagged, fontSize_);
    for (auto& run : item.runs) {
      if (run.color == untagged) run.color = item.color;
      else run.color.a *= item.color.a;
    }
  } else if (!text_.empty()) {
    item.runs.push_back(RichText::Run{text_, item.color, false, false, fontSize_});
  }
  return !item.runs.empty();
}

}  // namespace engine::ui
