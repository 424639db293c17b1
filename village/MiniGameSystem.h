#pragma once
#include "engine/core/Ref.h"

class MiniGameMode;

enum class MiniGameType : int { Tower = 0 };

// The mini-game switcher: it starts a mini-game's scene object, whose mode then registers itself
// here. The root keeps it for the whole run.
class MiniGameSystem {
 public:
  virtual ~MiniGameSystem() = default;

  MiniGameType curType = MiniGameType::Tower;

  MiniGameMode* CurMiniGame() const { return curMiniGame_.get(); }
  void CurMiniGame(MiniGameMode* mode) { curMiniGame_ = mode; }

  void RegisteMiniGame(MiniGameMode* mode) { CurMiniGame(mode); }
  // Starts the mini-game's object; a type without one changes nothing.
  void LoadMiniGame(MiniGameType type);
  // The current mini-game as a T, or none.
  template <class T>
  T* GetMiniGame() const {
    return dynamic_cast<T*>(CurMiniGame());
  }

 private:
  engine::Ref<MiniGameMode> curMiniGame_;
};
