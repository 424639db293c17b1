/*
 * Builds the plain toast's template with this class as its component and turns on rich text for
 * its line.
 */
#include "ui/popups/PopupToastMessageRich.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Kestovar {

void PopupToastMessageRich::BuildTemplate(engine::GameObject& root) {
  auto& toast = root.AddComponent<PopupToastMessageRich>();
  BuildToast(root, toast);
  if (toast.message) toast.message->richText = true;
}

}  // namespace Kestovar
