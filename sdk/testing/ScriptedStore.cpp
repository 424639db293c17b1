/*
 * Takes the end of each purchase from the script; one without a scripted status is recorded but
 * not answered.
 */
#include "sdk/testing/ScriptedStore.h"

namespace sdk::testing {

void ScriptedStore::Purchase(const std::string& productId, std::function<void(PurchaseStatus)> done) {
  Record("Purchase", {productId});
  auto s = purchases.Next();
  if (s && done) Reply([done = std::move(done), s = *s] { done(s); });
}

}  // namespace sdk::testing
