#pragma once
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"

class FeverProgress;

// The fever coin of the farm: a gauge that, when full, yields a coin, and the fever the coin starts.
// The fever itself comes with the farm; start-up switches dust off.
class FeverSystem {
 public:
  virtual ~FeverSystem() = default;

  // The item id of the fever coin among the player's items.
  static constexpr int FeverCoinItemIdx = 40001;
  // The gauge's maximum.
  static constexpr int MaxFeverGage = 100;

  bool dustGenerateEnable = true;
  // A fever runs.
  engine::rx::ReactiveProperty<bool> FeverTime{false};
  // Seconds left of the running fever.
  engine::rx::ReactiveProperty<float> FeverRemindTime{0.0f};
  // The fever's length in seconds.
  float feverTimer = 0;

  virtual void Create() { dustGenerateEnable = false; }
  // Keeps the gauge widget and draws it at once.
  virtual void SetUI(FeverProgress* ui);
  // Draws the kept widget from the player's gauge.
  virtual void UpdateUI();
  // With a full gauge: empties it, grants one fever coin (flying from the screen centre), redraws
  // the widget and answers true; otherwise false.
  virtual bool GetFeverCoin();

 private:
  engine::Ref<FeverProgress> ui_;
};
