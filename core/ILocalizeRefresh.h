#pragma once

namespace Kestovar {

// A component that re-reads its texts after the player changes the language. Components register
// with UISystem::AddLocalizeRefresh and take themselves off with RemoveLocalizeRefresh.
class ILocalizeRefresh {
 public:
  virtual ~ILocalizeRefresh() = default;
  virtual void RefreshText() = 0;
};

}  // namespace Kestovar
