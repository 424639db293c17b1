#pragma once
#include <memory>

// A player record whose plain saved fields are bound to reactive copies by Create.
class IReadOnlyData {
 public:
  virtual ~IReadOnlyData() = default;
  virtual void Create() = 0;
  virtual std::shared_ptr<IReadOnlyData> Clone() const = 0;
};
