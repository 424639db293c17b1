#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/rx/Disposable.h"
#include "engine/rx/Observer.h"
#include "engine/rx/Source.h"
#include "engine/rx/Unit.h"

namespace engine::rx {

// A stream of values. Everything is synchronous: a value is delivered inside the call that
// caused it. Operators give new streams; each subscription of them has its own state.
template <class T>
class Observable {
 public:
  using SubscribeFn = std::function<Disposable(Observer<T>)>;

  Observable() = default;  // a stream that never delivers
  explicit Observable(SubscribeFn subscribe)
      : subscribe_(std::make_shared<const SubscribeFn>(std::move(subscribe))) {}
  // The stream of a source that keeps its own subscribers, held weakly: once the source is gone,
  // a subscription delivers nothing.
  Observable(std::weak_ptr<detail::Source<T>> source, bool withCurrent)
      : source_(std::move(source)), fromSource_(true), withCurrent_(withCurrent) {}

  // A subscriber that throws is logged and disposed; a completed subscription ends by itself.
  Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const {
    if (!subscribe_) {
      if (auto source = source_.lock())
        return source->AddDirect(source, std::move(onNext), std::move(onCompleted), withCurrent_);
      // A source already gone: a live handle that ends nothing, as any other stream gives then.
      return fromSource_ ? Disposable::Create(nullptr) : Disposable::Empty();
    }
    detail::SubscriptionEnd end;
    auto next = std::make_shared<std::function<void(const T&)>>(std::move(onNext));
    auto done = std::make_shared<std::function<void()>>(std::move(onCompleted));
    Observer<T> observer{
        [end, next](const T& v) {
          if (end.Ended()) return;
          try {
            if (*next) (*next)(v);
          } catch (...) {
            detail::ReportSubscriberThrew();
            end.End();
          }
        },
        [end, done] {
          if (end.Ended()) return;
          end.End();
          try {
            if (*done) (*done)();
          } catch (...) {
            detail::ReportSubscriberThrew();
          }
        }};
    end.Attach((*subscribe_)(std::move(observer)));
    return end.Handle();
  }

  Observable<T> Where(std::function<bool(const T&)> predicate) const {
    auto src = *this;
    return Observable<T>([src, predicate](Observer<T> down) {
      return src.Subscribe([predicate, down](const T& v) {
        if (predicate(v)) down.onNext(v);
      }, down.onCompleted);
    });
  }

  template <class F>
  auto Select(F selector) const {
    using U = std::decay_t<std::invoke_result_t<const F&, const T&>>;
    auto src = *this;
    return Observable<U>([src, selector = std::move(selector)](Observer<U> down) {
      return src.Subscribe([selector, down](const T& v) { down.onNext(selector(v)); }, down.onCompleted);
    });
  }

  Observable<T> Skip(int count) const {
    auto src = *this;
    return Observable<T>([src, count](Observer<T> down) {
      auto left = std::make_shared<int>(count);
      return src.Subscribe([left, down](const T& v) {
        if (*left > 0) {
          --*left;
          return;
        }
        down.onNext(v);
      }, down.onCompleted);
    });
  }

  Observable<T> Take(int count) const {
    auto src = *this;
    return Observable<T>([src, count](Observer<T> down) -> Disposable {
      if (count <= 0) {
        down.onCompleted();
        return Disposable::Empty();
      }
      auto left = std::make_shared<int>(count);
      detail::SubscriptionEnd end;
      end.Attach(src.Subscribe(
          [left, end, down](const T& v) {
            if (end.Ended()) return;
            const bool last = --*left == 0;
            if (last) end.End();
            down.onNext(v);
            if (last) down.onCompleted();
          },
          [end, down] {
            if (end.Ended()) return;
            end.End();
            down.onCompleted();
          }));
      return end.Handle();
    });
  }

  Observable<T> First() const { return Take(1); }

  // Completes at the first value failing the predicate; that value is not delivered.
  Observable<T> TakeWhile(std::function<bool(const T&)> predicate) const {
    auto src = *this;
    return Observable<T>([src, predicate](Observer<T> down) -> Disposable {
      detail::SubscriptionEnd end;
      end.Attach(src.Subscribe(
          [predicate, end, down](const T& v) {
            if (end.Ended()) return;
            if (predicate(v)) {
              down.onNext(v);
              return;
            }
            end.End();
            down.onCompleted();
          },
          [end, down] {
            if (end.Ended()) return;
            end.End();
            down.onCompleted();
          }));
      return end.Handle();
    });
  }

  Observable<T> DistinctUntilChanged() const {
    auto src = *this;
    return Observable<T>([src](Observer<T> down) {
      auto last = std::make_shared<std::optional<T>>();
      return src.Subscribe([last, down](const T& v) {
        if (*last && **last == v) return;
        *last = v;
        down.onNext(v);
      }, down.onCompleted);
    });
  }

  Observable<Unit> AsUnit() const {
    return Select([](const T&) { return Unit{}; });
  }

 private:
  std::shared_ptr<const SubscribeFn> subscribe_;
  std::weak_ptr<detail::Source<T>> source_;
  bool fromSource_ = false;
  bool withCurrent_ = false;
};

// Subscribes to the sources in order (merged properties deliver their current values in source
// order) and completes once every source has.
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
  return Observable<T>([sources = std::move(sources)](Observer<T> down) -> Disposable {
    if (sources.empty()) {
      down.onCompleted();
      return Disposable::Empty();
    }
    struct State {
      std::vector<Disposable> subscriptions;
      std::size_t running = 0;
    };
    auto state = std::make_shared<State>();
    state->running = sources.size();
    for (const auto& source : sources) {
      state->subscriptions.push_back(source.Subscribe(down.onNext, [state, down] {
        if (--state->running == 0) down.onCompleted();
      }));
    }
    return Disposable::Create([state] {
      auto subscriptions = std::move(state->subscriptions);
      for (auto& s : subscriptions) s.Dispose();
    });
  });
}

template <class T>
Observable<T> Merge(std::initializer_list<Observable<T>> sources) {
  return Merge(std::vector<Observable<T>>(sources));
}

}  // namespace engine::rx
