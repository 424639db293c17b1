#pragma once

// The fever coin of the farm. The fever itself comes with the farm; start-up switches dust off.
class FeverSystem {
 public:
  virtual ~FeverSystem() = default;

  bool dustOn = true;

  virtual void Create() { dustOn = false; }
};
