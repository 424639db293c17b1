#pragma once
#include <chrono>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/platform/HttpPoll.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/IHttpBackend.h"
#include "engine/time/TimeState.h"

// The part of the frame loop requests depend on: the clocks move, then the completion phase drains
// the main-thread posts and checks time-outs. The real clock is simulated, so time-outs are exact.
struct HttpFrames {
  HttpFrames() { engine::detail::Clocks() = {}; }
  ~HttpFrames() {
    engine::detail::ResetHttp();
    engine::detail::ResetMainThread();
    engine::detail::SetHttpBackend(nullptr);
    engine::detail::Clocks() = {};
  }
  void Step(double delta = 1.0 / 60) {
    auto& c = engine::detail::Clocks();
    ++c.frameCount;
    c.realtime += delta;
    engine::detail::DrainMainThread(c.frameCount);
    engine::detail::PollHttp();
  }
  // Steps until the request is done, giving the worker thread a moment between frames.
  bool StepUntilDone(const engine::HttpRequest& req, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !req.isDone(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Step();
    }
    return req.isDone();
  }
  int frame() const { return engine::detail::Clocks().frameCount; }
};
