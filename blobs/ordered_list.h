// An owning, ordered list with constant-time removal through the entry that Append returned.
// Sweep visits every element present when it starts exactly once, in order, even when the
// element being visited removes its own entry: the removed element stays valid until its
// visit returns and is released after that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace pigmora {

template <class T>
class OrderedList {
  struct Node {
    std::unique_ptr<T> value;
    Node* prev = nullptr;
    Node* next = nullptr;
    std::uint64_t order = 0;  // appends are numbered: later entries have larger numbers
    bool removed = false;
  };

 public:
  // A reference to one element's place in the list; stays valid until the entry is removed.
  class Entry {
   public:
    Entry() = default;
    explicit operator bool() const { return node_ != nullptr; }

   private:
    friend class OrderedList;
    explicit Entry(Node* node) : node_(node) {}
    Node* node_ = nullptr;
  };

  OrderedList() = default;
  OrderedList(const OrderedList&) = delete;
  OrderedList& operator=(const OrderedList&) = delete;
  ~OrderedList() { Clear(); }

  // Appends `value` at the end and returns its entry.
  Entry Append(std::unique_ptr<T> value) {
    Node* node = new Node{std::move(value), tail_, nullptr, nextOrder_++, false};
    (tail_ != nullptr ? tail_->next : head_) = node;
    tail_ = node;
    ++size_;
    return Entry(node);
  }

  // Unlinks the entry in constant time. Inside a sweep its element is released when the sweep
  // ends, so the element being visited may remove itself; outside a sweep it is released now.
  void Remove(Entry entry) {
    Node* node = entry.node_;
    if (node == nullptr || node->removed) return;
    (node->prev != nullptr ? node->prev->next : head_) = node->next;
    (node->next != nullptr ? node->next->prev : tail_) = node->prev;
    node->removed = true;
    --size_;
    if (sweeping_) {
      released_.push_back(node);  // keeps node->next for a sweep standing on it
    } else {
      delete node;
    }
  }

  // Calls visit(T&) for each element in order. The next entry is taken before the visit, and
  // entries removed before their turn are passed over; elements appended during the sweep are
  // not visited by it.
  template <class Visit>
  void Sweep(Visit&& visit) {
    const std::uint64_t appendedLater = nextOrder_;
    const bool outer = !sweeping_;
    sweeping_ = true;
    for (Node* node = head_; node != nullptr && node->order < appendedLater;) {
      Node* next = node->next;
      if (!node->removed) visit(*node->value);
      // A removed entry keeps the successor it had when it was unlinked, and stays allocated
      // until the sweep ends, so the walk can pass over it.
      while (next != nullptr && next->removed) next = next->next;
      node = next;
    }
    if (outer) {
      sweeping_ = false;
      for (Node* node : released_) delete node;
      released_.clear();
    }
  }

  // Read-only walk, first to last, for code that only looks (the renderer).
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const Node* node = head_; node != nullptr; node = node->next) visit(std::as_const(*node->value));
  }

  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }

  void Clear() {
    while (head_ != nullptr) Remove(Entry(head_));
  }

 private:
  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  std::size_t size_ = 0;
  std::uint64_t nextOrder_ = 0;
  bool sweeping_ = false;
  std::vector<Node*> released_;
};

}  // namespace pigmora
