#pragma once
#include <memory>

namespace Kestovar {

class Era;

// Queries over the Era table.
class EraExtention {
 public:
  // The highest idx of the table; -1 for an empty table. Computed once per table and kept.
  static int GetMaxEra(const std::shared_ptr<Era>& tableData);

  // The cached answer; -1 until computed.
  static int MaxEraIdx;
};

}  // namespace Kestovar
