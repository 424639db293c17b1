#pragma once
#include <string>
#include <string_view>

#include "sdk/Answer.h"
#include "sdk/ICloudStore.h"

namespace sdk {

// The document store on the desktop: one JSON file per document under "cloud/" in the data folder.
class LocalCloudStore final : public ICloudStore {
 public:
  void SetDocument(const std::string& path, const Document& document,
                   std::function<void(bool ok, const std::string& error)> done) override;
  void GetDocument(const std::string& path, std::function<void(CloudStatus, const Document&)> done) override;

  static constexpr std::size_t MaxDocumentBytes = 16 * 1024 * 1024;
  // The file of a document: every character but letters, digits, "-" and "_" is percent-encoded, so
  // no path can name a file outside the folder. Empty for an empty path.
  static std::string FileOf(std::string_view path);

 private:
  Answer answer_;
};

}  // namespace sdk
