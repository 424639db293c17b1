#pragma once
#include "engine/core/Ref.h"
#include "engine/system/Vector3.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/system/DateTime.h"

class FeverProgress;

// The fever gauge of the village HUD and the fever coin a full gauge turns into. The game registers
// the widget, claims coins and resets on a load; the filling, the fever itself and its timer are
// kept ready but nothing in this game calls them, so the gauge stays where it starts.
class FeverSystem {
 public:
  virtual ~FeverSystem() = default;

  // The item id of the fever coin among the player's items.
  static constexpr int FeverCoinItemIdx = 40001;

  // Nothing reads it.
  float FeverValue = 2;
  // A fever runs.
  engine::rx::ReactiveProperty<bool> FeverTime{false};
  // Seconds left of the running fever.
  engine::rx::ReactiveProperty<float> FeverRemindTime{0.0f};
  engine::rx::CompositeDisposable disposables;
  float genTimeDelta = 0;
  float genTimer = 1;
  int DustMaxCnt = 20;
  // Time gathered towards the next point of the per-second fill.
  float feverGageDeltaTime = 0;
  // The fever's length in seconds; nothing sets it.
  float feverTimer = 0;
  int feverGagePerSec = 1;
  int feverMaxGage = 100;
  // Points one dust adds; nothing sets it.
  int feverOneDustGageValue = 0;
  engine::DateTime FeverStartTime;
  // The gauge fills by time; a load switches it off and nothing switches it on.
  bool dustGenerateEnable = false;

  // A load or a cloud restore.
  virtual void Create() { dustGenerateEnable = false; }
  // Keeps the gauge widget and draws it at once.
  virtual void SetUI(FeverProgress* ui);
  // Draws the kept widget from the player's gauge.
  virtual void UpdateUI();
  // With a full gauge: empties it, grants one fever coin (flying from the screen centre), redraws
  // the widget and answers true; otherwise false (the widget then opens the fever popup).
  virtual bool GetFeverCoin();

  void RefreshDustGenerate() { dustGenerateEnable = false; }
  // A dust mote from a screen point to the gauge; its arrival fills the gauge by one dust.
  void AddFeverGageByDust(engine::Vector3 screenPos);
  void AddFeverGage();
  // Spends a fever coin and starts a fever.
  void StartFever();
  // The fever's countdown, or the per-second fill while it is on.
  void Update();

  FeverProgress* progress() const { return ui_.get(); }

 private:
  void SetFeverParts(bool on);
  void CapAndSave(int gauge);

  engine::Ref<FeverProgress> ui_;
};
