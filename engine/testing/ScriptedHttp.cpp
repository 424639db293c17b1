/*
 * Answers HTTP requests from a table of rules keyed by URL prefix. The scripting calls each build
 * a rule and hand it to Script; Begin records the URL, picks a rule and posts the answer to the
 * main thread. The rule is read when the request begins, so scripting it again does not change an
 * answer already on its way.
 */
#include "engine/testing/ScriptedHttp.h"

#include "engine/core/MainThread.h"
#include "engine/platform/Debug.h"

namespace engine::testing {

void ScriptedHttp::Script(Rule rule) {
  for (auto& r : rules_)
    if (r.prefix == rule.prefix) {
      // Replacing in place keeps prefixes unique, so the longest match in Begin can have no ties.
      r = std::move(rule);
      return;
    }
  rules_.push_back(std::move(rule));
}

void ScriptedHttp::RespondTo(std::string urlPrefix, Response response, int afterFrames) {
  Script({std::move(urlPrefix), Kind::Respond, std::move(response), {}, afterFrames < 0 ? 0 : afterFrames});
}

void ScriptedHttp::FailWith(std::string urlPrefix, std::string error) {
  Script({std::move(urlPrefix), Kind::Fail, {}, std::move(error), 1});
}

void ScriptedHttp::NeverRespond(std::string urlPrefix) {
  Script({std::move(urlPrefix), Kind::Never, {}, {}, 0});
}

const std::vector<std::string>& ScriptedHttp::requests() const {
  return requests_;
}

void ScriptedHttp::Begin(const std::string& url, double, std::function<void(HttpResponse)> done) {
  requests_.push_back(url);
  const Rule* match = nullptr;
  // With rules for "/a" and "/a/b", a request for "/a/b/c" takes the second, whichever was
  // scripted first.
  for (const auto& r : rules_)
    if (url.starts_with(r.prefix) && (!match || r.prefix.size() > match->prefix.size())) match = &r;

  HttpResponse result;
  int frames = 1;
  if (!match) {
    Debug::LogWarning("ScriptedHttp: no scripted answer for " + url);
    result.error = "no scripted answer for " + url;
  } else if (match->kind == Kind::Never) {
    // The callback is dropped uncalled, but the request is already recorded.
    return;
  } else if (match->kind == Kind::Fail) {
    result.error = match->error.empty() ? "failed" : match->error;
  } else {
    result.status = match->response.status;
    result.headers = match->response.headers;
    result.body = match->response.body;
    frames = match->afterFrames;
  }
  // Only the callback and the copied answer travel, so a harness may drop this backend at any time.
  MainThread::Post(
      [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); }, frames);
}

}  // namespace engine::testing
