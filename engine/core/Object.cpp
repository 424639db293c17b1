#include "engine/core/Object.h"

#include "engine/platform/Debug.h"

namespace engine {

namespace {
int NextInstanceId() {
  // Process-wide so that ids are never reused, not even across engines.
  static int next = 0;
  return ++next;
}
}  // namespace

Object::Object() : id_(NextInstanceId()), liveness_(std::make_shared<detail::Liveness>()) {}
Object::Object(std::string name) : Object() { name_ = std::move(name); }

Object::~Object() {
  // An object freed without going through destruction still reads as null everywhere.
  liveness_->alive = false;
}

void Object::AddDestroyListener(std::function<void()> fn) {
  if (!fn) return;
  if (!liveness_->alive) {
    Debug::LogWarning("AddDestroyListener on an object already destroyed: ignored");
    return;
  }
  destroyListeners_.push_back(std::move(fn));
}

void Object::MarkDestroyed() {
  if (!liveness_->alive) return;
  liveness_->alive = false;
  auto listeners = std::move(destroyListeners_);
  destroyListeners_.clear();
  for (auto& fn : listeners) {
    try {
      fn();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("destroy listener of '") + name() + "' threw: " + e.what());
    } catch (...) {
      Debug::LogError("destroy listener of '" + name() + "' threw");
    }
  }
}

}  // namespace engine
