#include "platform/GestureDetector.h"

#if YUVANTRA_DEVELOPER_TOOLS
#include "core/GameRoot.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

void GestureDetector::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  // Pointer positions count from the lower-left corner.
  const engine::Vector3 at = engine::Input::mousePosition();
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  const bool inCorner = at.x <= width * CornerFraction && at.y >= height * (1 - CornerFraction);
  if (!inCorner) {
    count_ = 0;
    return;
  }
  // Real time: the gesture works while the game is paused or sped up.
  const double now = engine::Time::realtimeSinceStartup();
  if (count_ == 0 || now - firstAt_ > WithinSeconds) {
    count_ = 0;
    firstAt_ = now;
  }
  if (++count_ < Presses) return;
  count_ = 0;
  if (GameRoot* root = GameRoot::Instance()) root->SetCheatWindow(true);
}
#endif
