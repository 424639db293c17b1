#pragma once

// What the game asks of every game mode: to start, to be taken down, and where its camera's view
// may go lowest.
class IInGameMode {
 public:
  virtual ~IInGameMode() = default;
  virtual void Load() = 0;
  virtual void UnLoad() = 0;
  virtual void SetCameraBoundMinY(float value) = 0;
};
