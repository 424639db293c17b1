#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/IHttpBackend.h"

namespace engine::testing {

// Stands in for the network in tests. Rules are matched by URL prefix, the longest prefix winning; a
// request nothing matches fails in the next frame. Results arrive through the main-thread queue like
// real ones, so they complete in a completion phase.
class ScriptedHttp final : public IHttpBackend {
 public:
  struct Response {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
  };

  // Answers after `afterFrames` frames (1: the next frame). Scripting a prefix again replaces its rule.
  void RespondTo(std::string urlPrefix, Response response, int afterFrames = 1);
  // The transfer fails in the next frame with this error and no response.
  void FailWith(std::string urlPrefix, std::string error);
  // No answer ever comes; the request's own time-out ends it.
  void NeverRespond(std::string urlPrefix);
  // Every URL requested, in order.
  const std::vector<std::string>& requests() const;

  // Install with detail::SetHttpBackend(shared_ptr); null puts libcurl back.
  void Begin(const std::string& url, double timeoutSeconds, std::function<void(HttpResponse)> done) override;

 private:
  enum class Kind { Respond, Fail, Never };
  struct Rule {
    std::string prefix;
    Kind kind;
    Response response;
    std::string error;
    int afterFrames = 1;
  };
  void Script(Rule rule);
  std::vector<Rule> rules_;
  std::vector<std::string> requests_;
};

}  // namespace engine::testing
