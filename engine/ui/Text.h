#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicTypes.h"

namespace engine::ui {

// A label. text() is exactly what was set, markup included; with richText the colour, bold,
// italic and size tags style it. Preferred sizes use a fixed metric so layouts do not depend
// on the font: width = widest line's characters x size x 0.55, height = lines x size x 1.2.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void text(std::string value) { text_ = std::move(value); }
  int fontSize() const { return fontSize_; }
  void fontSize(int size) { fontSize_ = size; }
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
  std::string visibleText() const;   // the characters shown, markup removed
  float preferredWidth() const;
  float preferredHeight() const;

  bool FillDrawItem(DrawItem& item) const override;

 private:
  std::string text_;
  int fontSize_ = 14;
};

}  // namespace engine::ui
