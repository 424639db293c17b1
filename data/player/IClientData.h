#pragma once

// Marks the player records that are set up by their owner (Init) rather than by Create.
class IClientData {
 public:
  virtual ~IClientData() = default;
};
