/*
 * Feeds a recycling list with the numbers 0 to DataCount - 1 and logs the index of a clicked slot.
 */
#include "ui/widgets/TestRect.h"

#include <string>

#include "core/KvLog.h"
#include "engine/core/GameObject.h"
#include "ui/widgets/RecycleScrollRect.h"
#include "ui/widgets/TestSlot.h"

void TestRect::Start() {
  testData.clear();
  for (int i = 0; i < DataCount; ++i) testData.push_back(i);
  if (!rect) return;
  // Both callbacks are in place before SetSlotObject runs, so a slot filled during that call
  // already reaches them.
  rect->OnClickSlot = [](engine::GameObject* clicked) {
    auto* view = clicked ? clicked->GetComponent<TestSlot>() : nullptr;
    if (view) KvLog::Log("clicked index:" + std::to_string(view->Index));
  };
  engine::Ref<TestRect> self(this);
  rect->OnDragIndex = [self](int index, engine::GameObject* shown) {
    if (!self || !shown || index < 0 || index >= static_cast<int>(self->testData.size())) return;
    if (auto* view = shown->GetComponent<TestSlot>()) view->Set(self->testData[index], index);
  };
  rect->SetSlotObject(slot.get(), DataCount);
}
