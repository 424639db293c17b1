#pragma once
#include "engine/routine/Routine.h"

// Remote configuration of the tuning values.
class KvRemoteProp {
 public:
  // Gives the client every Define row as its default, fetches, and after a successful fetch and
  // activation writes every known key over its Define row. A client that is not available or a
  // failed fetch leaves Define as loaded. Values that break a tuning rule go back to the table's.
  static engine::Routine FetchRemote();
};
