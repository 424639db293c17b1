/*
 * Buys products through LocalStore, which answers in the next frame and notes successful purchases
 * in purchases.log.
 */
#include <gtest/gtest.h>

#include "SdkFrames.h"
#include "sdk/LocalStore.h"

using namespace sdk;

namespace {

TEST(LocalStoreTest, PurchasesGoThroughInTheNextFrameAndAreNoted) {
  SdkFrames frames;
  LocalStore store;
  std::vector<PurchaseStatus> answers;
  store.Purchase("gem_pack_1", [&](PurchaseStatus s) { answers.push_back(s); });
  // The line break inside this product id must be escaped in the log, where one purchase takes one
  // line.
  store.Purchase("ads\nfree", [&](PurchaseStatus s) { answers.push_back(s); });
  EXPECT_TRUE(answers.empty());
  frames.Step();
  EXPECT_EQ(answers, (std::vector<PurchaseStatus>{PurchaseStatus::Purchased, PurchaseStatus::Purchased}));
  EXPECT_EQ(frames.Read("purchases.log"), "\"gem_pack_1\"\n\"ads\\nfree\"\n");
}

TEST(LocalStoreTest, APurchaseWithoutAProductFails) {
  SdkFrames frames;
  LocalStore store;
  std::optional<PurchaseStatus> answer;
  store.Purchase("", [&](PurchaseStatus s) { answer = s; });
  frames.Step();
  EXPECT_EQ(answer, PurchaseStatus::Failed);
  // The failed purchase must not even create the log, since an empty file would already count as
  // existing.
  EXPECT_FALSE(std::filesystem::exists(frames.folder() / "purchases.log"));
}

}  // namespace
