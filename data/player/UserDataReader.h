#pragma once
#include <string>

class UserDataSystem;

namespace Kestovar::Data {
struct UserData;
}

namespace Kestovar {

// Fills the player's model from a verified save buffer, repairing what the format allows (implied
// tutorial keys, short hero-slot lists, barracks that the design table no longer has or that are
// new). A missing required table, an unreadable number or language, or a repeated key makes the
// read fail with the reason; the records are then half filled and must be thrown away.
class UserDataReader {
 public:
  static bool Read(UserDataSystem& userData, const Kestovar::Data::UserData& data,
                   std::string* error = nullptr);
};

}  // namespace Kestovar
