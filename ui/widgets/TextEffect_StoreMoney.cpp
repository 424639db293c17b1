/*
 * Writes both amounts, then plays the gain animation; a part that is not set is skipped.
 */
#include "ui/widgets/TextEffect_StoreMoney.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

void TextEffect_StoreMoney::Set(const std::string& origin, const std::string& additive) {
  if (originMoney) originMoney->text(origin);
  if (addMoney) addMoney->text(additive);
  if (ani) ani->Play("Component_GetPointEffect", 0, 0);
}
