#pragma once

// A system that only counts how often it is poked; it shows what a new system costs.
class ProbeSystem {
 public:
  virtual ~ProbeSystem() = default;
  int pokes = 0;
};
