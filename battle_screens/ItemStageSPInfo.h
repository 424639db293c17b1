#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

// The small power label over a stage node: the monster strength of one stage key.
class ItemStageSPInfo : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> spText;
  int stageNum = 0;
  int stageSub = -1;

  void Set(int num, int sub) {
    stageNum = num;
    stageSub = sub;
  }
  // The label's text, found once among its children.
  engine::ui::Text* GetSpText();
  bool Find(int num, int sub) const { return stageNum == num && stageSub == sub; }
  // Writes the monster strength of its key in the short stat form.
  void SetSp();
};
