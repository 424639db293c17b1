/*
 * Runs GET requests whose state is shared between the copies of a request and a list of pending
 * ones. Get notes the start time, queues the state and hands the transfer to a backend. The
 * backend's callback or the time-out in PollHttp, whichever comes first, fills in the result
 * through Finish, and the accessors read it from the shared state. PollHttp then drops finished
 * requests from the list, and ResetHttp ends whatever is left. Nothing here locks, so callbacks
 * have to arrive on the main thread.
 */
#include "engine/platform/HttpRequest.h"

#include <cmath>
#include <vector>

#include "engine/platform/CurlHttpBackend.h"
#include "engine/platform/Debug.h"
#include "engine/platform/HttpPoll.h"
#include "engine/platform/IHttpBackend.h"
#include "engine/time/Time.h"

namespace engine {

struct HttpRequest::State {
  std::string url;
  double startedAt = 0;
  double timeout = 0;
  bool done = false;
  bool abandoned = false;
  // True when the backend reported no error, even for a status such as 404; succeeded() checks the
  // status as well.
  bool transferred = false;
  int status = 0;
  std::string error;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

namespace {

using State = HttpRequest::State;

struct Registry {
  std::shared_ptr<IHttpBackend> installed;
  std::shared_ptr<CurlHttpBackend> curl;
  std::vector<std::shared_ptr<State>> pending;  // started and not done, in start order
};

Registry& R() {
  static Registry r;
  return r;
}

// An installed backend wins; the curl one is made by the first request that needs it and then
// kept.
IHttpBackend& Backend() {
  Registry& r = R();
  if (r.installed) return *r.installed;
  if (!r.curl) r.curl = std::make_shared<CurlHttpBackend>();
  return *r.curl;
}

// The backend's own error text is kept as it is. Without one, status 404 gives "HTTP 404", status
// 0 gives "no response" and 200 leaves the error empty.
void Finish(State& s, HttpResponse response) {
  s.done = true;
  s.status = response.status;
  s.headers = std::move(response.headers);
  s.body = std::move(response.body);
  s.transferred = response.error.empty();
  if (!s.transferred)
    s.error = std::move(response.error);
  else if (s.status >= 400)
    s.error = "HTTP " + std::to_string(s.status);
  else if (s.status <= 0)
    s.error = "no response";
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// text() returns a reference, so an unfinished request needs an empty string that outlives the
// call.
const std::string& Empty() {
  static const std::string s;
  return s;
}

}  // namespace

HttpRequest::HttpRequest() : state_(std::make_shared<State>()) {
  state_->done = true;
  state_->error = "no request";
}

HttpRequest::HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

HttpRequest HttpRequest::Get(std::string url, double timeoutSeconds) {
  auto state = std::make_shared<State>();
  state->url = std::move(url);
  // NaN needs its own test: it compares false with everything, so PollHttp would never time such a
  // request out.
  if (std::isnan(timeoutSeconds) || timeoutSeconds < 0) {
    Debug::LogWarning("HttpRequest: invalid time-out for " + state->url + ", using 10 s");
    timeoutSeconds = 10;
  }
  state->timeout = timeoutSeconds;
  state->startedAt = Time::realtimeSinceStartup();
  // The list keeps the state alive when the caller drops its copies; the callback holds a weak
  // pointer and does not prolong it.
  R().pending.push_back(state);
  std::weak_ptr<State> weak = state;
  Backend().Begin(state->url, timeoutSeconds, [weak](HttpResponse response) {
    auto s = weak.lock();
    // Late results (after the time-out) and results of an engine that was torn down are dropped.
    if (!s || s->done || s->abandoned) return;
    Finish(*s, std::move(response));
  });
  return HttpRequest(std::move(state));
}

bool HttpRequest::isDone() const {
  return state_->done;
}
bool HttpRequest::succeeded() const {
  return state_->done && state_->transferred && state_->status > 0 && state_->status < 400;
}
int HttpRequest::responseCode() const {
  return state_->status;
}
std::string HttpRequest::error() const {
  return state_->error;
}
const std::string& HttpRequest::text() const {
  return state_->done ? state_->body : Empty();
}
const std::string& HttpRequest::url() const {
  return state_->url;
}

std::optional<std::string> HttpRequest::GetResponseHeader(std::string_view name) const {
  for (const auto& [key, value] : state_->headers)
    if (EqualNoCase(key, name)) return value;
  return std::nullopt;
}

namespace detail {

void SetHttpBackend(std::shared_ptr<IHttpBackend> backend) {
  R().installed = std::move(backend);
}

void PollHttp() {
  auto& pending = R().pending;
  double now = Time::realtimeSinceStartup();
  for (auto& s : pending) {
    if (s->done) continue;
    // Same microsecond of slack as every other engine wait.
    if (now - s->startedAt + 1e-6 >= s->timeout) {
      // With a start at 5 s and a time-out of 10 s, this is reached once the clock shows 15 s,
      // less the microsecond.
      HttpResponse timedOut;
      timedOut.error = "timeout";
      Finish(*s, std::move(timedOut));
    }
  }
  std::erase_if(pending, [](const std::shared_ptr<State>& s) { return s->done; });
}

void ResetHttp() {
  Registry& r = R();
  // States are closed before the backends are reset, so a callback that still arrives finds its
  // request done and is ignored.
  for (auto& s : r.pending) {
    s->abandoned = true;
    if (!s->done) {
      s->done = true;
      s->error = "abandoned";
    }
  }
  r.pending.clear();
  if (r.installed) r.installed->Reset();
  if (r.curl) r.curl->Reset();
}

}  // namespace detail

}  // namespace engine
