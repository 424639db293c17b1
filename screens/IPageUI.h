#pragma once

namespace Kestovar {

// A page of the bottom pager as the pager shows it.
class IPageUI {
 public:
  virtual ~IPageUI() = default;
  virtual void Show() = 0;
};

}  // namespace Kestovar
