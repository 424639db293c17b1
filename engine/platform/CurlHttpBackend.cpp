/*
 * Runs each HTTP GET on a thread of its own with libcurl and hands the outcome to the main thread.
 * Begin puts the request in a job and starts its worker, which performs the transfer, posts the
 * callback unless the job was cancelled, and lastly marks the job finished. Finished jobs are
 * joined and dropped at the next Begin; Reset, also run by the destructor, cancels and joins
 * whatever is left. Workers never touch the job list.
 */
#include "engine/platform/CurlHttpBackend.h"

#include <curl/curl.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

#include "engine/core/MainThread.h"

namespace engine {

// Held by unique_ptr because the worker keeps a raw pointer to it: the list may grow, but the job
// stays put. Its worker must be joined before it is destroyed, since destroying a joinable
// std::thread ends the program.
struct CurlHttpBackend::Job {
  std::string url;
  long timeoutMs = 0;  // 0: no limit of libcurl's own
  std::function<void(HttpResponse)> done;
  std::atomic<bool> cancel{false};
  std::atomic<bool> finished{false};
  std::thread worker;
};

namespace {

// The engine's own time-out decides; libcurl's only makes sure a worker ends a little later.
constexpr double kWorkerGraceSeconds = 2;

// libcurl takes any return value other than the number of bytes offered as a failure and aborts
// the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return std::string(s.substr(b, e - b));
}

// "Content-Type: text/html" with its line ending becomes the pair "Content-Type", "text/html". The
// split is at the first colon, so a value may hold more of them; repeated names stay separate
// entries, and the blank closing line is skipped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& headers = *static_cast<std::vector<std::pair<std::string, std::string>>*>(user);
  std::string_view line(data, size * count);
  // Each response of a redirect chain starts with its status line; keep only the last response's headers.
  if (line.starts_with("HTTP/")) {
    headers.clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return size * count;
}

// A non-zero result makes libcurl abort the transfer, which is how a cancel reaches a running
// worker.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

HttpResponse Perform(const std::string& url, long timeoutMs, std::atomic<bool>& cancel) {
  HttpResponse r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "cannot start a transfer";
    return r;
  }
  char detail[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads must not get signals
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "yuvantra");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &r.headers);
  // Progress calls are off by default; without this line OnProgress would not run and a cancel
  // would go unseen.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancel);

  CURLcode code = curl_easy_perform(curl);
  // Stays 0 when no response arrived. A 404 is no transfer error: it leaves the error text empty
  // and shows in the status alone.
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  r.status = static_cast<int>(status);
  if (code == CURLE_OPERATION_TIMEDOUT) {
    r.error = "timeout";
  } else if (code != CURLE_OK) {
    r.error = curl_easy_strerror(code);
    if (detail[0]) r.error += std::string(": ") + detail;
  }
  curl_easy_cleanup(curl);
  return r;
}

}  // namespace

CurlHttpBackend::CurlHttpBackend() {
  // Not thread-safe in older libcurl: done once, on the main thread, before any worker exists.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlHttpBackend::~CurlHttpBackend() {
  Reset();
}

void CurlHttpBackend::Begin(const std::string& url, double timeoutSeconds,
                            std::function<void(HttpResponse)> done) {
  Reap();
  auto job = std::make_unique<Job>();
  job->url = url;
  // A time-out of 10 s gives (10 + 2) * 1000 = 12000 ms; an infinite one leaves 0, no limit.
  if (std::isfinite(timeoutSeconds))
    job->timeoutMs = static_cast<long>(std::ceil((timeoutSeconds + kWorkerGraceSeconds) * 1000));
  job->done = std::move(done);
  Job* j = job.get();
  job->worker = std::thread([j] {
    HttpResponse response = Perform(j->url, j->timeoutMs, j->cancel);
    if (!j->cancel.load()) {
      // The callback travels to the main thread; the worker keeps nothing of it.
      MainThread::Post([done = std::move(j->done), response = std::move(response)]() mutable {
        done(std::move(response));
      });
    }
    // Set last, so that a join after seeing it waits for no more than the thread's exit.
    j->finished.store(true);
  });
  jobs_.push_back(std::move(job));
}

void CurlHttpBackend::Reset() {
  // All are flagged before the first join, so the workers wind down side by side instead of one
  // after another.
  for (auto& job : jobs_) job->cancel.store(true);
  for (auto& job : jobs_)
    if (job->worker.joinable()) job->worker.join();
  jobs_.clear();
}

void CurlHttpBackend::Reap() {
  // Does not wait for running transfers: their jobs stay in the list for a later call.
  std::erase_if(jobs_, [](std::unique_ptr<Job>& job) {
    if (!job->finished.load()) return false;
    job->worker.join();
    return true;
  });
}

}  // namespace engine
