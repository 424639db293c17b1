#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "engine/system/Dictionary.h"

namespace sdk {

using DocumentValue = std::variant<std::string, int64_t>;
// Fields keep the order they were set in.
using Document = engine::Dictionary<std::string, DocumentValue>;
enum class CloudStatus { Ok, NotFound, Failed };

// The cloud document store. Paths are "collection/id". It only moves fields: checking what they
// hold is the caller's job.
class ICloudStore {
 public:
  virtual ~ICloudStore() = default;
  // Replaces the whole document.
  virtual void SetDocument(const std::string& path, const Document& document,
                           std::function<void(bool ok, const std::string& error)> done) = 0;
  virtual void GetDocument(const std::string& path,
                           std::function<void(CloudStatus, const Document&)> done) = 0;
};

}  // namespace sdk
