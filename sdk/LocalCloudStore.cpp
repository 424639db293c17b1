/*
 * Keeps each document as a flat JSON object in its own file. Both calls do their file work at once
 * and only the callback waits for a later frame, so a set is visible to a get made right after it.
 * Failures are reported through the callback's status and a logged warning, except that a missing
 * or unreadable file gives only the status.
 */
#include "sdk/LocalCloudStore.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"

namespace sdk {

namespace {
using Json = nlohmann::ordered_json;

bool Plain(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}
}  // namespace

// "users/a1" becomes "cloud/users%2Fa1.json": "/" is 0x2F, so its high half gives "2" and its low
// half "F". "%" is itself encoded, which keeps two different paths from sharing a file.
std::string LocalCloudStore::FileOf(std::string_view path) {
  if (path.empty()) return {};
  static const char* hex = "0123456789ABCDEF";
  std::string name = "cloud/";
  for (unsigned char c : path) {
    if (Plain(c)) {
      name += static_cast<char>(c);
    } else {
      name += '%';
      name += hex[c >> 4];
      name += hex[c & 15];
    }
  }
  return name + ".json";
}

void LocalCloudStore::SetDocument(const std::string& path, const Document& document,
                                  std::function<void(bool, const std::string&)> done) {
  // Moves `done` out through a reference, so it may run only once per call and only before
  // SetDocument returns; each exit below calls it exactly once.
  auto answer = [this, &done](bool ok, std::string error) {
    if (!ok) engine::Debug::LogWarning("LocalCloudStore: " + error);
    if (done) answer_.Later([done = std::move(done), ok, error = std::move(error)] { done(ok, error); });
  };
  std::string file = FileOf(path);
  if (file.empty()) return answer(false, "empty document path refused");
  Json j = Json::object();
  // A lambda does not capture a structured binding under clang 14; name the entry instead.
  for (const auto& field : document)
    std::visit([&j, &key = field.first](const auto& v) { j[key] = v; }, field.second);
  std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  // Measures the encoded text, not the fields; exactly 16777216 bytes still pass. The check
  // precedes the write, so a refused document leaves the stored one as it was.
  if (text.size() > MaxDocumentBytes)
    return answer(false, "document " + path + " has " + std::to_string(text.size()) +
                             " bytes, above the limit of " + std::to_string(MaxDocumentBytes));
  std::string error;
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (!engine::Files::WriteAllBytes(file, bytes, &error))
    return answer(false, "cannot write " + path + ": " + error);
  answer(true, {});
}

void LocalCloudStore::GetDocument(const std::string& path,
                                  std::function<void(CloudStatus, const Document&)> done) {
  CloudStatus status = CloudStatus::Ok;
  Document doc;
  std::string file = FileOf(path);
  std::optional<std::vector<uint8_t>> bytes;
  if (file.empty()) {
    engine::Debug::LogWarning("LocalCloudStore: empty document path refused");
    status = CloudStatus::Failed;
  } else if (!engine::Files::Exists(file)) {
    status = CloudStatus::NotFound;
  } else if (!(bytes = engine::Files::ReadAllBytes(file))) {
    status = CloudStatus::Failed;
  } else {
    // With exceptions off, bad JSON gives a discarded value that the next line tests.
    Json j = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    bool good = !j.is_discarded() && j.is_object();
    if (good) {
      for (auto it = j.begin(); it != j.end() && good; ++it) {
        // The parser stores 5 as unsigned and -5 as signed, hence two integer branches.
        // 9223372036854775808 exceeds INT64_MAX and is refused, as are 1.5, true, null and nested
        // values.
        if (it->is_string())
          doc[it.key()] = it->get<std::string>();
        else if (it->is_number_integer() && !it->is_number_unsigned())
          doc[it.key()] = it->get<int64_t>();
        else if (it->is_number_unsigned() && it->get<uint64_t>() <= uint64_t(INT64_MAX))
          doc[it.key()] = static_cast<int64_t>(it->get<uint64_t>());
        else
          good = false;
      }
    }
    if (!good) {
      // Left where it is: a later set replaces it, and until then nothing of it is lost.
      engine::Debug::LogWarning("LocalCloudStore: document " + path + " is damaged");
      status = CloudStatus::Failed;
      // Fields read before the bad one are removed, so a Failed answer never carries half a
      // document.
      doc.clear();
    }
  }
  if (done) answer_.Later([done = std::move(done), status, doc = std::move(doc)] { done(status, doc); });
}

}  // namespace sdk
