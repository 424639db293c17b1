#pragma once

namespace Kestovar {

// What the platform services put into the layers below them: the offline-earnings popup doubles its
// offer through the facade's rewarded advertisement.
class PlatformHooks {
 public:
  static void Install();
};

}  // namespace Kestovar
