#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicTypes.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

// A label. text() is exactly what was set, markup included; with richText the colour, bold,
// italic and size tags style it. Preferred sizes use a fixed metric so layouts do not depend
// on the font: width = widest line's characters x size x 0.55, height = lines x size x 1.2.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void text(std::string value);
  int fontSize() const { return fontSize_; }
  void fontSize(int size);
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
  std::string visibleText() const;   // the characters shown, markup removed
  float preferredWidth() const;
  float preferredHeight() const;

  bool FillDrawItem(DrawItem& item) const override;

 private:
  // The markup is parsed once per change of the text, its size or richText, not every frame.
  struct Parsed {
    bool valid = false;
    bool richText = true;
    std::vector<RichText::Run> runs;   // untagged pieces carry the untagged colour
    std::vector<bool> untagged;        // per run: it takes the drawn colour
    int widestLine = 0, lines = 1;     // of the visible text, in code points
  };
  const Parsed& parsed() const;

  std::string text_;
  int fontSize_ = 14;
  mutable Parsed parsed_;
};

}  // namespace engine::ui
