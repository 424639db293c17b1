/*
 * Runs HttpRequest against a small socket server in the same process, with frames stepped by hand.
 * The usual path is HttpFrames, then a LoopbackServer, then a request, then steps until the
 * request reports done. The server works on its own thread in real time, while time-outs follow
 * the simulated clock that moves only in HttpFrames::Step. Locals are destroyed in reverse order,
 * so a server declared after HttpFrames has stopped before the HTTP state is reset.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "HttpFrames.h"
#include "engine/platform/HttpRequest.h"

using engine::HttpRequest;

namespace {

constexpr const char* kDate = "Tue, 05 Mar 2024 01:02:03 GMT";

// A one-thread HTTP server on 127.0.0.1. The handler gets the request line and returns the whole
// reply; an empty reply means "say nothing and keep the connection open".
class LoopbackServer {
 public:
  explicit LoopbackServer(std::function<std::string(const std::string&)> handler)
      : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so parallel runs don't collide. getsockname then
    // reads back the port that was chosen.
    addr.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 8);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last: the socket already listens and port_ is set, so a client that connects before
    // the first accept waits in the backlog.
    thread_ = std::thread([this] { Serve(); });
  }
  // The join comes before any close because Serve polls listener_ and appends to held_. An idle
  // server notices stop_ within one 20 ms poll.
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    for (int fd : held_) ::close(fd);
    ::close(listener_);
  }
  std::string url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int requestsSeen() const { return seen_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::string request;
      char buf[4096];
      // A request may arrive in pieces, so reading goes on up to the blank line that ends the
      // headers. A client that closes, or stays quiet for a second, ends the loop too, and the
      // handler gets whatever came.
      while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd c{fd, POLLIN, 0};
        if (::poll(&c, 1, 1000) <= 0) break;
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      // Counted before the handler runs, so a test that sees the count rise can't assume the reply
      // has been sent yet.
      ++seen_;
      std::string reply = handler_(request.substr(0, request.find("\r\n")));
      if (reply.empty()) {
        // Left open so the client sees a live connection with no answer; the destructor closes it.
        held_.push_back(fd);
        continue;
      }
      (void)!::write(fd, reply.data(), reply.size());
      ::close(fd);
    }
  }

  std::function<std::string(const std::string&)> handler_;
  int listener_ = -1;
  int port_ = 0;
  // Set by the test thread and read by the server thread; seen_ crosses the other way.
  std::atomic<bool> stop_{false};
  std::atomic<int> seen_{0};
  std::vector<int> held_;
  std::thread thread_;
};

// extraHeaders is pasted in as it is, so it must be empty or made of whole lines that each end in
// \r\n. The length is computed from the body: "ok" gives Content-Length: 2.
std::string Reply(const std::string& status, const std::string& extraHeaders, const std::string& body) {
  return "HTTP/1.1 " + status + "\r\n" + extraHeaders + "Content-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

TEST(HttpRequestTest, DateHeaderIsReadFromALocalServer) {
  HttpFrames frames;
  LoopbackServer server(
      [](const std::string&) { return Reply("200 OK", std::string("Date: ") + kDate + "\r\n", "ok"); });
  HttpRequest req = HttpRequest::Get(server.url(), 30);
  // No frame has been stepped since Get, so the request can't be done however fast the server was.
  EXPECT_FALSE(req.isDone());
  ASSERT_TRUE(frames.StepUntilDone(req));
  EXPECT_TRUE(req.succeeded()) << req.error();
  EXPECT_EQ(req.responseCode(), 200);
  // The server sends "Date"; both spellings must find it, as header names ignore case.
  EXPECT_EQ(req.GetResponseHeader("date"), kDate);
  EXPECT_EQ(req.GetResponseHeader("DATE"), kDate);
  EXPECT_EQ(req.GetResponseHeader("x-missing"), std::nullopt);
  EXPECT_EQ(req.text(), "ok");
}

TEST(HttpRequestTest, ResultWaitsForTheCompletionPhaseOfAFrame) {
  HttpFrames frames;
  LoopbackServer server([](const std::string&) { return Reply("200 OK", "", "ok"); });
  HttpRequest req = HttpRequest::Get(server.url(), 30);
  // Waits in real time, at most about a second (200 sleeps of 5 ms), and steps no frame, so
  // completion has no chance to be delivered.
  for (int i = 0; i < 200 && server.requestsSeen() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the worker has had ample time to finish
  EXPECT_FALSE(req.isDone());
  ASSERT_TRUE(frames.StepUntilDone(req));
  EXPECT_TRUE(req.succeeded());
}

TEST(HttpRequestTest, SilentServerTimesOutWithinTheBound) {
  HttpFrames frames;
  LoopbackServer server([](const std::string&) { return std::string(); });
  HttpRequest req = HttpRequest::Get(server.url(), 0.5);
  // 1/60 s frames: 0.5 s has passed in frame 30, and not before.
  for (int i = 1; i < 30; ++i) {
    frames.Step();
    ASSERT_FALSE(req.isDone()) << "frame " << i;
  }
  frames.Step();
  ASSERT_TRUE(req.isDone());
  EXPECT_FALSE(req.succeeded());
  // The exact text matters: other tests compare against it to tell a time-out from other failures.
  EXPECT_EQ(req.error(), "timeout");
  EXPECT_EQ(req.responseCode(), 0);
  EXPECT_EQ(req.GetResponseHeader("date"), std::nullopt);
}

// The two replies carry different dates, so the header check proves that the headers of the 302
// don't leak into the final result.
TEST(HttpRequestTest, RedirectsAreFollowedToTheLastResponse) {
  HttpFrames frames;
  LoopbackServer server([](const std::string& line) {
    // The space after the path keeps a longer path such as /older from matching.
    if (line.starts_with("GET /old "))
      return Reply("302 Found", "Location: /new\r\nDate: Mon, 01 Jan 2024 00:00:00 GMT\r\n", "");
    return Reply("200 OK", std::string("Date: ") + kDate + "\r\n", "new");
  });
  HttpRequest req = HttpRequest::Get(server.url("/old"), 30);
  ASSERT_TRUE(frames.StepUntilDone(req));
  EXPECT_TRUE(req.succeeded()) << req.error();
  EXPECT_EQ(req.GetResponseHeader("date"), kDate);
  EXPECT_EQ(req.text(), "new");
  EXPECT_EQ(server.requestsSeen(), 2);
}

TEST(HttpRequestTest, ErrorStatusCompletesAsFailedWithItsCode) {
  HttpFrames frames;
  LoopbackServer server(
      [](const std::string&) { return Reply("404 Not Found", std::string("Date: ") + kDate + "\r\n", ""); });
  HttpRequest req = HttpRequest::Get(server.url(), 30);
  ASSERT_TRUE(frames.StepUntilDone(req));
  EXPECT_FALSE(req.succeeded());
  // A 404 is still a full response, so its code is kept although the request counts as failed.
  EXPECT_EQ(req.responseCode(), 404);
  EXPECT_FALSE(req.error().empty());
}

TEST(HttpRequestTest, FailedTransfersReportNoResponse) {
  int closedPort;
  {
    LoopbackServer gone([](const std::string&) { return std::string(); });
    // The last colon stands before the port, and stoi stops at the slash after the digits. The
    // server is destroyed at the end of this block, which frees the port.
    closedPort = std::stoi(gone.url().substr(gone.url().rfind(':') + 1));
  }
  const std::string urls[] = {
      "http://127.0.0.1:" + std::to_string(closedPort) + "/",  // nothing listens there any more
      "file:///etc/hostname",                                  // only http and https are spoken
      "not a url",
  };
  for (const auto& url : urls) {
    SCOPED_TRACE(url);
    // A new HttpFrames per address, so clocks and HTTP state start afresh for each one.
    HttpFrames frames;
    HttpRequest req = HttpRequest::Get(url, 30);
    ASSERT_TRUE(frames.StepUntilDone(req));
    EXPECT_FALSE(req.succeeded());
    EXPECT_EQ(req.responseCode(), 0);
    EXPECT_FALSE(req.error().empty());
    // StepUntilDone covers at most 600 frames, or 10 simulated seconds, which is short of the 30 s
    // limit. The failure must come from the transfer itself.
    EXPECT_NE(req.error(), "timeout");
    EXPECT_TRUE(req.text().empty());
  }
}

TEST(HttpRequestTest, TeardownAbandonsRequestsInFlight) {
  LoopbackServer server([](const std::string&) { return std::string(); });
  // Declared outside the block so that it outlives the HttpFrames whose teardown abandons it.
  HttpRequest req;
  {
    HttpFrames frames;
    req = HttpRequest::Get(server.url(), 30);
    for (int i = 0; i < 200 && server.requestsSeen() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    frames.Step();
    engine::detail::ResetHttp();  // cancels the worker and waits for it
    EXPECT_TRUE(req.isDone());
    EXPECT_FALSE(req.succeeded());
  }
  HttpFrames next;
  // The clock restarts at zero and jumps past the 30 s limit in one step. A request still being
  // polled would now turn into a time-out.
  next.Step(40);
  EXPECT_NE(req.error(), "timeout");
}

TEST(HttpRequestTest, DefaultRequestIsAFailedOne) {
  HttpRequest req;
  EXPECT_TRUE(req.isDone());
  EXPECT_FALSE(req.succeeded());
  EXPECT_EQ(req.responseCode(), 0);
}

}  // namespace
