#pragma once

// The attendance feature's system. The cycle lives in the player's attendance record and its popup,
// so there is nothing for it to do.
class AttendanceSystem {
 public:
  void Init() {}
  void AddAttendance() {}
};
