#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A GET request in flight. Get returns at once; the result lands in a completion phase of a later
// frame, so a routine can `co_await req`. Copies share the same request.
class HttpRequest {
 public:
  // A request that never started: done and failed.
  HttpRequest();
  // The request fails with the error "timeout" when no result came within `timeoutSeconds` of real time.
  static HttpRequest Get(std::string url, double timeoutSeconds = 10);

  bool isDone() const;
  // The transfer completed and the status is below 400.
  bool succeeded() const;
  // 0 when no response arrived.
  int responseCode() const;
  std::string error() const;
  // Header names compare without regard to case.
  std::optional<std::string> GetResponseHeader(std::string_view name) const;
  const std::string& text() const;
  const std::string& url() const;

  struct State;

 private:
  explicit HttpRequest(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
};

}  // namespace engine
