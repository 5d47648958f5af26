#pragma once

#include <cstdint>
#include <vector>

namespace newer {

// The swaps of a selection sort by `keys`: for each position i the first best key among
// positions i..n-1 is chosen (strict comparison, so the earliest of equal keys wins) and swapped
// into place. A tournament tree finds each choice in O(log n), so large lists sort in
// O(n log n) while giving exactly the order of the quadratic procedure. `swap(i, m)` is called
// for every i with m != i; `keys` ends as the quadratic procedure leaves it.
template <class Swap>
void SelectionSort(std::vector<int32_t>& keys, bool descending, Swap swap) {
  const int64_t n = static_cast<int64_t>(keys.size());
  if (n < 2) return;
  int64_t leaves = 1;
  while (leaves < n) leaves *= 2;
  // Each node holds the position that wins its range, or -1 when the range has none left.
  std::vector<int64_t> tree(2 * leaves, -1);
  const auto better = [&](int64_t a, int64_t b) {
    if (a < 0) return b;
    if (b < 0) return a;
    const bool bWins = descending ? keys[b] > keys[a] : keys[b] < keys[a];
    if (bWins) return b;
    if (keys[a] == keys[b]) return a < b ? a : b;
    return a;
  };
  const auto update = [&](int64_t position, bool present) {
    int64_t node = leaves + position;
    tree[node] = present ? position : -1;
    for (node /= 2; node >= 1; node /= 2) tree[node] = better(tree[2 * node], tree[2 * node + 1]);
  };
  for (int64_t i = 0; i < n; ++i) tree[leaves + i] = i;
  for (int64_t node = leaves - 1; node >= 1; --node)
    tree[node] = better(tree[2 * node], tree[2 * node + 1]);
  for (int64_t i = 0; i < n - 1; ++i) {
    const int64_t m = tree[1];
    update(i, false);
    if (m != i) {
      swap(static_cast<int32_t>(i), static_cast<int32_t>(m));
      keys[m] = keys[i];
      update(m, true);
    }
  }
}

}  // namespace newer
