#pragma once
#include <functional>

#include "engine/core/Component.h"

// A fever dust lying in the village. A press on it (the village camera finds it) opens the fever
// page, whose drag onto the collector runs the dust's delete action.
class Dust : public engine::Component {
 public:
  // Set by whoever puts the dust into the village.
  std::function<void()> OnDelete;

  // Opens the fever page and hands it this dust's OnDelete.
  void Pressd();
  // Runs OnDelete once.
  void Delete();
};
