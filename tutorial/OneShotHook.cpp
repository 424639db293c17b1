/*
 * Keeps handlers in one vector; assignment goes through Add, so empty functions are dropped on
 * both paths.
 */
#include "tutorial/OneShotHook.h"

#include <utility>

namespace Kestovar {

OneShotHook& OneShotHook::operator=(std::function<void()> handler) {
  handlers_.clear();
  Add(std::move(handler));
  return *this;
}

void OneShotHook::Add(std::function<void()> handler) {
  if (handler) handlers_.push_back(std::move(handler));
}

void OneShotHook::Invoke() {
  // Looping over a local vector keeps the iteration valid when a handler calls Add.
  auto running = std::move(handlers_);
  handlers_.clear();
  for (auto& handler : running) handler();
}

}  // namespace Kestovar
