#pragma once
#include <string>

// Tutorial start, end and queries. The tutorial maps come with the tutorial engine; here are the
// queries the player records read.
class TutorialSystem {
 public:
  virtual ~TutorialSystem() = default;

  // Forgets every registered tutorial target.
  virtual void ClearRegisiter() {}

  // With an empty key, whether any tutorial runs; otherwise whether the running one has that key.
  virtual bool IsActive(const std::string& compareKey) const;
  // Whether the key is in the player's cleared tutorials.
  virtual bool IsClearTuto(const std::string& key) const;
};
