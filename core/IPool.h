#pragma once
#include <functional>

// A pool hands out instances and takes them back.
template <class T>
class IPool {
 public:
  virtual ~IPool() = default;
  virtual void Get(std::function<void(T*)> onLoad) = 0;
  virtual void Return(T* obj) = 0;
};
