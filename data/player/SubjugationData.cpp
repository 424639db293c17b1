#include "data/player/SubjugationData.h"

SubjugationData::SubjugationData() : HeroHp(5, -1) {
  for (int i = 0; i < 5; ++i) HeroSlot.Add(-1);
}
