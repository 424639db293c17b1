/*
 * Stores and reads documents through LocalCloudStore, which keeps a document as a single JSON file
 * under "cloud/" in the data folder. The fixture's Set and Get hide the callbacks: they start the
 * request, step one frame and return the answer. The tests then look from two sides, at what Get
 * returns and at the files on disk, because path encoding and damaged files show only there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SdkFrames.h"
#include "sdk/LocalCloudStore.h"

using namespace sdk;
namespace fs = std::filesystem;

namespace {

class LocalCloudStoreTest : public ::testing::Test {
 protected:
  // Sets and returns the answer of the set.
  std::pair<bool, std::string> Set(const std::string& path, const Document& doc) {
    std::optional<std::pair<bool, std::string>> out;
    // The callback writes into a local by reference, so the frame has to be stepped before this
    // function returns.
    store.SetDocument(path, doc, [&](bool ok, const std::string& error) { out.emplace(ok, error); });
    frames.Step();
    EXPECT_TRUE(out.has_value());
    return out.value_or(std::pair{false, "no answer"});
  }
  std::pair<CloudStatus, Document> Get(const std::string& path) {
    std::optional<std::pair<CloudStatus, Document>> out;
    store.GetDocument(path, [&](CloudStatus s, const Document& d) { out.emplace(s, d); });
    frames.Step();
    EXPECT_TRUE(out.has_value());
    return out.value_or(std::pair{CloudStatus::Failed, Document{}});
  }
  // Every file of the data folder that is not directly in "cloud/".
  std::vector<std::string> FilesOutsideCloud() const {
    std::vector<std::string> out;
    // Compares the direct parent, so a file in a subfolder of "cloud/" is listed too. A slash in a
    // document path that was not encoded would show up that way.
    for (auto& e : fs::recursive_directory_iterator(frames.folder()))
      if (e.is_regular_file() && e.path().parent_path() != frames.folder() / "cloud")
        out.push_back(e.path().string());
    return out;
  }
  // Declared before the store: the engine runs when the store is built and is torn down only after
  // it.
  SdkFrames frames;
  LocalCloudStore store;
};

TEST_F(LocalCloudStoreTest, SetThenGetGivesTheSameFieldsInOrder) {
  Document doc;
  doc["binary"] = std::string("AAEC/w==");
  // Needs more than 32 bits, so a narrower integer on the way to disk or back would change it.
  doc["saveDate"] = int64_t{638400000000000000};
  doc["userid"] = std::string("local-0123456789abcdef");
  doc["negative"] = int64_t{-5};
  EXPECT_TRUE(Set("USERDATA/local-0123456789abcdef", doc).first);
  auto [status, got] = Get("USERDATA/local-0123456789abcdef");
  EXPECT_EQ(status, CloudStatus::Ok);
  EXPECT_EQ(got, doc);
  // The order is checked by itself, whatever Document's comparison looks at. A sorted map would
  // give binary, negative, saveDate, userid instead.
  std::vector<std::string> keys;
  for (auto& [k, v] : got) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"binary", "saveDate", "userid", "negative"}));
}

TEST_F(LocalCloudStoreTest, ASetReplacesTheWholeDocument) {
  Document first;
  first["a"] = std::string("1");
  first["b"] = int64_t{2};
  Document second;
  second["c"] = std::string("3");
  Set("USERDATA/u", first);
  Set("USERDATA/u", second);
  // Only "c" may be left; a merge would still hold "a" and "b".
  EXPECT_EQ(Get("USERDATA/u").second, second);
}

TEST_F(LocalCloudStoreTest, AMissingDocumentIsNotFound) {
  auto [status, doc] = Get("USERDATA/nobody");
  EXPECT_EQ(status, CloudStatus::NotFound);
  EXPECT_TRUE(doc.empty());
}

TEST_F(LocalCloudStoreTest, NoPathLeavesTheCloudFolder) {
  Document doc;
  doc["x"] = std::string("y");
  // Parent steps, an absolute path, backslashes, a space, percent signs, a non-ASCII character and
  // a line break: all are accepted as document names and must be encoded instead of refused.
  const char* paths[] = {"../prefs", "../../escape", "USERDATA/../../x", "/etc/passwd",  "a\\..\\b",
                         "a b/c.d",  "..",           "USERDATA/%2e%2e",  "\xea\xb0\x80", "a\nb"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(Set(path, doc).first);
    EXPECT_EQ(Get(path).second, doc);
    std::string file = LocalCloudStore::FileOf(path);
    // rfind from position 0 can match only at the start, so this means "begins with". The prefix
    // is 6 characters long, so the search from 6 finds any separator after the first.
    EXPECT_EQ(file.rfind("cloud/", 0), 0u);
    EXPECT_EQ(file.find('/', 6), std::string::npos);
    EXPECT_EQ(file.find(".."), std::string::npos);
  }
  EXPECT_TRUE(FilesOutsideCloud().empty());
  // Taken literally, "../../escape" climbs from "cloud/" to the folder above the data folder,
  // where FilesOutsideCloud does not look.
  EXPECT_FALSE(fs::exists(frames.folder().parent_path() / "escape.json"));
  // Different paths stay different documents.
  EXPECT_NE(LocalCloudStore::FileOf("a/b"), LocalCloudStore::FileOf("a_b"));
  // The slash is written as %2F, so a percent sign in the path must be encoded as well, or both
  // paths would share one file.
  EXPECT_NE(LocalCloudStore::FileOf("a/b"), LocalCloudStore::FileOf("a%2Fb"));
  EXPECT_EQ(LocalCloudStore::FileOf("USERDATA/local-ab_C9"), "cloud/USERDATA%2Flocal-ab_C9.json");
}

TEST_F(LocalCloudStoreTest, AnEmptyPathIsRefused) {
  auto [ok, error] = Set("", {});
  EXPECT_FALSE(ok);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Get("").first, CloudStatus::Failed);
}

TEST_F(LocalCloudStoreTest, ADocumentAbove16MiBIsRefusedAndTheOldOneKept) {
  Document small;
  small["binary"] = std::string("old");
  Set("USERDATA/u", small);
  Document big;
  // The text alone fills the limit, so the JSON around it takes the document over.
  big["binary"] = std::string(LocalCloudStore::MaxDocumentBytes, 'A');
  auto [ok, error] = Set("USERDATA/u", big);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("limit"), std::string::npos);
  EXPECT_EQ(Get("USERDATA/u").second, small);
  // Just under the limit still goes through ({"binary":"..."} adds 13 bytes).
  big["binary"] = std::string(LocalCloudStore::MaxDocumentBytes - 13, 'A');
  EXPECT_TRUE(Set("USERDATA/u", big).first);
}

TEST_F(LocalCloudStoreTest, ADamagedDocumentFailsAndStaysOnDisk) {
  // Broken JSON, an array in place of an object, a fraction, a list as a field and 2^64 - 1, which
  // does not fit a signed 64-bit integer.
  for (const char* text :
       {"{not json", "[1,2]", "{\"a\": 1.5}", "{\"a\": [1]}", "{\"a\": 18446744073709551615}"}) {
    SCOPED_TRACE(text);
    frames.Write(LocalCloudStore::FileOf("USERDATA/u"), text);
    auto [status, doc] = Get("USERDATA/u");
    EXPECT_EQ(status, CloudStatus::Failed);
    EXPECT_TRUE(doc.empty());
    // A failed read must neither repair nor remove the file, so its text has to be unchanged.
    EXPECT_EQ(frames.Read(LocalCloudStore::FileOf("USERDATA/u")), text);
  }
  EXPECT_EQ(frames.Count(engine::LogType::Error), 0);
}

}  // namespace
