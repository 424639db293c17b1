#pragma once
#include "ui/popups/PopupToastmessage.h"

namespace Kestovar {

// The toast with a line in rich text (colours, bold); it behaves as the plain toast.
class PopupToastMessageRich : public PopupToastmessage {
 public:
  static constexpr UIPathAttribute uiPath = UIPathTable::PopupToastMessageRich;

  static void BuildTemplate(engine::GameObject& root);
};

}  // namespace Kestovar
