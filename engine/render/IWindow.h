#pragma once
#include <vector>

namespace engine {

// What happened to the desktop window since the last poll.
enum class WindowEvent { Close, Minimise, Restore };

// A desktop window the frame loop drives. Between frames the loop polls it: the window queues
// the device's keys and pointer as input events for the next frame and reports what happened to
// itself, which the loop turns into pause, resume or quit.
class IWindow {
 public:
  virtual ~IWindow() = default;
  virtual void PollEvents(std::vector<WindowEvent>& out) = 0;
};

}  // namespace engine
