#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/player/RecordPool.h"

using Kestovar::RecordPool;

namespace {

// A record that counts its destructions and holds a text long enough to live on the heap.
struct Counted {
  Counted(int v, int& d)
      : value(v), text("a text longer than a short string " + std::to_string(v)), dead(&d) {}
  ~Counted() { ++*dead; }
  int value;
  std::string text;
  int* dead;
};

// Every record of a pool stays whole after the pool is gone and is destroyed once, in whatever
// order its holders let go; records past the announced count work the same.
TEST(RecordPoolTest, RecordsOutliveThePoolAndEndOnceInAnyOrder) {
  struct Case {
    const char* name;
    std::size_t announced;
    int made;
  };
  for (const Case& c :
       {Case{"exact", 8, 8}, Case{"more than announced", 3, 8}, Case{"none announced", 0, 4}}) {
    SCOPED_TRACE(c.name);
    int dead = 0;
    std::vector<std::shared_ptr<Counted>> records;
    {
      RecordPool<Counted> pool(c.announced);
      for (int i = 0; i < c.made; ++i) records.push_back(pool.Make(i, dead));
    }
    std::weak_ptr<Counted> first = records.front();
    for (int i = 0; i < c.made; ++i) {
      EXPECT_EQ(records[static_cast<std::size_t>(i)]->value, i);
      EXPECT_EQ(records[static_cast<std::size_t>(i)]->text,
                "a text longer than a short string " + std::to_string(i));
    }
    // Every other one first, then the rest backwards.
    for (std::size_t i = 0; i < records.size(); i += 2) records[i].reset();
    EXPECT_EQ(dead, (c.made + 1) / 2);
    EXPECT_TRUE(first.expired());
    for (std::size_t i = records.size(); i-- > 0;) records[i].reset();
    EXPECT_EQ(dead, c.made);
  }
}

// A weak reference keeps the counts (inside the block) readable after its record is gone.
TEST(RecordPoolTest, AWeakReferenceOutlivesItsRecordAndThePool) {
  int dead = 0;
  std::weak_ptr<Counted> weak;
  std::shared_ptr<Counted> other;
  {
    RecordPool<Counted> pool(2);
    auto record = pool.Make(1, dead);
    other = pool.Make(2, dead);
    weak = record;
  }
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(dead, 1);
  other.reset();
  EXPECT_EQ(dead, 2);
  EXPECT_FALSE(weak.lock());
}

}  // namespace
