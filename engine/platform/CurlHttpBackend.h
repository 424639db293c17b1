#pragma once
#include <memory>
#include <vector>

#include "engine/platform/IHttpBackend.h"

namespace engine {

// Each request runs on a worker thread of its own: redirects followed, TLS verified, http and https
// only. Results are handed to the main thread through MainThread::Post.
class CurlHttpBackend final : public IHttpBackend {
 public:
  CurlHttpBackend();
  ~CurlHttpBackend() override;
  void Begin(const std::string& url, double timeoutSeconds, std::function<void(HttpResponse)> done) override;
  // Cancels the transfers in flight and waits for their workers, which stop within a moment.
  void Reset() override;

  struct Job;

 private:
  void Reap();
  std::vector<std::unique_ptr<Job>> jobs_;
};

}  // namespace engine
