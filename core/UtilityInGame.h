#pragma once
#include <string>

namespace engine {
class BigInteger;
}

// Quest-text helpers of the village.
class UtilityInGame {
 public:
  // Fills a quest text: "{quest_object_idx}" is dropped, "{quest_object_idx_origin}" becomes the
  // object's index and "{quest_value}" the value (short money text above 10000, plain below).
  static std::string GetChangePromiseString(std::string input, int quest_object_idx,
                                            const engine::BigInteger& quest_object_value);
  // Kept for callers that still reach them here; the work lives in ProjectUtility.
  static void GoodsGetEffect() {}
  static void PlayGoodsEffect() {}
  static void FoucusFacilityByIdx() {}
};
