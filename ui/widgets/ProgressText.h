#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

// A have-of-need text ("3/10") with the two parts in their own registry colours.
class ProgressText : public engine::Component {
 public:
  std::string frontTextColorKey;
  std::string backTextColorKey;
  std::string fullTextColorKey;
  // Whether a full count may show both parts in the full colour.
  bool FullColorPossible = false;
  engine::Ref<engine::ui::Text> text;

  void Awake() override;
  void SetValue(const std::string& front, const std::string& back, bool fullColor);
  // The same two parts with a blank in place of the slash; the markup set is returned too.
  std::string GetNotSlashText(const std::string& front, const std::string& back);
  void Test();

 private:
  bool FindText();
};
