#pragma once

// The village mini game. Its walker and rules come with the village; the root only owns it.
class MiniGameSystem {
 public:
  virtual ~MiniGameSystem() = default;
};
