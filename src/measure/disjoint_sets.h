#pragma once

#include <utility>
#include <vector>

namespace measure {

// Which agents are linked, directly or through others: each group is a tree whose root names
// it. Joining the smaller tree under the larger and halving paths on the way keep the trees flat.
class DisjointSets {
 public:
  void reset(int count) {
    parent_.resize(count);
    size_.assign(count, 1);
    for (int i = 0; i < count; ++i) parent_[i] = i;
  }

  int root(int member) {
    while (parent_[member] != member) {
      parent_[member] = parent_[parent_[member]];
      member = parent_[member];
    }
    return member;
  }

  void join(int a, int b) {
    a = root(a);
    b = root(b);
    if (a == b) return;
    if (size_[a] < size_[b]) std::swap(a, b);
    parent_[b] = a;
    size_[a] += size_[b];
  }

  bool isRoot(int member) const { return parent_[member] == member; }
  int sizeOf(int root) const { return size_[root]; }

 private:
  std::vector<int> parent_;
  std::vector<int> size_;
};

}  // namespace measure
