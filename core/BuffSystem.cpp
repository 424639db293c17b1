#include "core/BuffSystem.h"

#include <cmath>
#include <limits>
#include <vector>

#include "data/player/TimeSystem.h"

void BuffSystem::Create() {
  buffList_.Clear();
  disposables.Clear();
}

void BuffSystem::UpdateOneSeconds() {
  const engine::DateTime now = TimeSystem::GetCurTime();
  std::vector<std::shared_ptr<BuffInfo>> expired;
  // A subscriber of a countdown may change the list; walk a copy.
  const std::vector<std::shared_ptr<BuffInfo>> buffs(buffList_.begin(), buffList_.end());
  for (const auto& buff : buffs) {
    if (!buff || buff->Infinity) continue;
    // Truncated toward zero, so the last second before and after the end both read 0.
    const double seconds = std::trunc((buff->EndTime - now).TotalSeconds());
    const int remain = seconds >= std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
                       : seconds <= std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                                    : static_cast<int>(seconds);
    buff->RemainTime.Value(remain);
    if (remain < 0) expired.push_back(buff);
  }
  for (const auto& buff : expired) buffList_.Remove(buff);
}

float BuffSystem::GetValue(BuffType bft, BuffTarget bt, int idx) const {
  float sum = 0;
  for (const auto& buff : buffList_)
    if (buff && buff->BuffType == bft && buff->TargetType == bt && buff->TargetIdx == idx) sum += buff->Value;
  return sum;
}
