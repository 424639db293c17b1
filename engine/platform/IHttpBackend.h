#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What a transfer produced. `error` is empty when the transfer completed (whatever the status).
struct HttpResponse {
  int status = 0;  // 0: no response arrived
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string error;
};

// Carries out GET requests for HttpRequest: libcurl in the game, a scripted one in tests.
class IHttpBackend {
 public:
  virtual ~IHttpBackend() = default;
  // Starts a transfer and returns at once. `done` is called at most once, on the main thread, from a
  // completion phase (hand it over with MainThread::Post), never inside Begin.
  virtual void Begin(const std::string& url, double timeoutSeconds,
                     std::function<void(HttpResponse)> done) = 0;
  // Abandons everything in flight (engine teardown): afterwards no worker of this backend runs.
  virtual void Reset() {}
};

namespace detail {
// Replaces the backend used by later requests; null goes back to libcurl. Requests already started
// finish on the backend that started them.
void SetHttpBackend(std::shared_ptr<IHttpBackend> backend);
}  // namespace detail

}  // namespace engine
