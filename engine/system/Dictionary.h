#pragma once
#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Hashes of the keys the game uses: std::hash where it exists, plus pairs (stage keys).
template <class K>
struct Hash : std::hash<K> {};

template <class A, class B>
struct Hash<std::pair<A, B>> {
  std::size_t operator()(const std::pair<A, B>& p) const noexcept {
    const std::size_t a = Hash<A>{}(p.first), b = Hash<B>{}(p.second);
    return a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
  }
};

// Insertion-ordered containers: iteration order is the order of insertion, and removal keeps the order
// of the rest (a key added again goes to the end).
template <class K, class V, class H = Hash<K>>
using Dictionary = tsl::ordered_map<K, V, H>;
template <class T, class H = Hash<T>>
using OrderedSet = tsl::ordered_set<T, H>;

// The same, with the entries in one vector instead of a deque: a deque allocates its block map and
// a first block even when empty, and again for the moved-from side of every move, so a record
// holding small maps pays several allocations for each. The price is the deque's one guarantee:
// an insertion may move the entries, so no reference to an entry is kept across one.
template <class K, class V, class H = Hash<K>>
using FlatDictionary = tsl::ordered_map<K, V, H, std::equal_to<K>, std::allocator<std::pair<K, V>>,
                                        std::vector<std::pair<K, V>>>;

template <class Map>
bool TryGetValue(const Map& d, const typename Map::key_type& key, typename Map::mapped_type& out) {
  auto it = d.find(key);
  if (it == d.end()) return false;
  out = it->second;
  return true;
}

// tsl's erase shifts the later entries down, so the order survives (unordered_erase would not).
template <class K, class V, class H>
bool Remove(Dictionary<K, V, H>& d, const std::type_identity_t<K>& key) {
  return d.erase(key) > 0;
}
template <class T, class H>
bool Remove(OrderedSet<T, H>& s, const std::type_identity_t<T>& key) {
  return s.erase(key) > 0;
}

}  // namespace engine
