// An unbounded lock-free queue that links its nodes through a member of the
// node itself, so pushing and popping never allocate. One thread pops; one
// thread pushes (the popping thread also re-pushes the queue's own stub node,
// which the algorithm allows: pushes are a single atomic exchange).
//
// A pop can come back empty while a push is half done; the node then comes
// out on a later pop. Nodes leave the queue with nothing pointing at them.
#pragma once

#include <atomic>

namespace sixshot::audio {

template <typename Node, std::atomic<Node*> Node::*kLink>
class SpscQueue {
 public:
  SpscQueue() : head_(&stub_), tail_(&stub_) {}
  SpscQueue(const SpscQueue&) = delete;
  SpscQueue& operator=(const SpscQueue&) = delete;

  // Producer. Wait-free.
  void Push(Node* node) {
    (node->*kLink).store(nullptr, std::memory_order_relaxed);
    Node* previous = head_.exchange(node, std::memory_order_acq_rel);
    // Publishes the node's contents to the consumer.
    (previous->*kLink).store(node, std::memory_order_release);
  }

  // Consumer. Returns nullptr when nothing is ready.
  Node* Pop() {
    Node* tail = tail_;
    Node* next = (tail->*kLink).load(std::memory_order_acquire);
    if (tail == &stub_) {
      if (next == nullptr) return nullptr;
      tail_ = tail = next;
      next = (tail->*kLink).load(std::memory_order_acquire);
    }
    if (next != nullptr) {
      tail_ = next;
      return tail;
    }
    // The tail is the last node: it can only leave once something is behind it.
    if (tail != head_.load(std::memory_order_acquire)) return nullptr;
    Push(&stub_);
    next = (tail->*kLink).load(std::memory_order_acquire);
    if (next == nullptr) return nullptr;
    tail_ = next;
    return tail;
  }

 private:
  alignas(64) std::atomic<Node*> head_;
  alignas(64) Node* tail_;
  Node stub_;
};

}  // namespace sixshot::audio
