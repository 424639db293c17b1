#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/LayoutInputs.h"

namespace engine::ui {
namespace {
// Untagged pieces take the drawn colour, which is known only when drawing.
const Color kUntagged{-1, -1, -1, -1};
}  // namespace

void Text::text(std::string value) {
  if (value == text_) return;
  text_ = std::move(value);
  parsed_.valid = false;
  detail::LayoutInputChanged();
}

void Text::fontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  parsed_.valid = false;
  detail::LayoutInputChanged();
}

const Text::Parsed& Text::parsed() const {
  if (parsed_.valid && parsed_.richText == richText) return parsed_;
  parsed_.valid = true;
  parsed_.richText = richText;
  if (richText) parsed_.runs = RichText::Parse(text_, kUntagged, fontSize_);
  else parsed_.runs.clear();
  parsed_.untagged.clear();
  for (const RichText::Run& run : parsed_.runs) parsed_.untagged.push_back(run.color == kUntagged);
  // Code points per line of the visible text.
  const std::string visible = visibleText();
  int widest = 0, current = 0, lines = 1;
  for (unsigned char c : visible) {
    if (c == '\n') {
      widest = std::max(widest, current);
      current = 0;
      ++lines;
    } else if ((c & 0xC0) != 0x80) {
      ++current;
    }
  }
  parsed_.widestLine = std::max(widest, current);
  parsed_.lines = lines;
  return parsed_;
}

std::string Text::visibleText() const { return richText ? RichText::Strip(text_) : text_; }

float Text::preferredWidth() const {
  return static_cast<float>(parsed().widestLine) * static_cast<float>(fontSize_) * 0.55f;
}

float Text::preferredHeight() const {
  return static_cast<float>(parsed().lines) * static_cast<float>(fontSize_) * 1.2f;
}

bool Text::FillDrawItem(DrawItem& item) const {
  item.kind = DrawItem::Label;
  item.fontSize = fontSize_;
  item.alignment = alignment;
  if (richText) {
    // Untagged pieces take the drawn colour; tagged ones keep theirs but fade with the text
    // (its own alpha and the groups above). Assigned over the item's runs, whose memory a list
    // filled the same way each frame keeps.
    const Parsed& p = parsed();
    item.runs = p.runs;
    for (std::size_t i = 0; i < item.runs.size(); ++i) {
      RichText::Run& run = item.runs[i];
      if (p.untagged[i]) run.color = item.color;
      else run.color.a *= item.color.a;
    }
  } else if (!text_.empty()) {
    item.runs.resize(1);
    RichText::Run& run = item.runs[0];
    run.text = text_;
    run.color = item.color;
    run.bold = run.italic = false;
    run.size = fontSize_;
  } else {
    item.runs.clear();
  }
  return !item.runs.empty();
}

}  // namespace engine::ui
