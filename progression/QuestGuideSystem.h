#pragma once

// The quest-guide marker over the button the current quest asks for. The marker itself comes with
// the quest screens; the root calls Update each frame in the village.
class QuestGuideSystem {
 public:
  virtual ~QuestGuideSystem() = default;

  // Off: the marker stays hidden.
  bool on = false;

  virtual void Update();
  // Starts the guide afresh: no target, switched off.
  virtual void CreateGuide();
};
