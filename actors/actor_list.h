// The ordered list of actors, with the exact rules for changing it while it is
// walked. It is a circular doubly linked list with a sentinel:
//  - a walk reads an entry's successor before running the body for it, so the
//    body may remove its own record, and records appended during the walk are
//    visited unless the walk had already stepped past the last entry;
//  - a removed entry keeps its links and stays valid while a walk can still
//    step onto it, so removing the next record just makes the walk skip it;
//  - a record stays valid after removal until every walk of its list has ended,
//    so a pass may keep using a record it removed.
// Entries come from a free list: during a game, once the lists have grown to
// their busiest, no frame allocates.
#pragma once

#include <cstddef>
#include <utility>

namespace sixshot {

template <class T>
class ActorList {
 public:
  ActorList() { sentinel_.next = sentinel_.prev = &sentinel_; }
  ActorList(const ActorList&) = delete;
  ActorList& operator=(const ActorList&) = delete;
  ~ActorList() {
    FreeChain(sentinel_.next, &sentinel_);
    FreeChain(retired_, nullptr);
    FreeChain(free_, nullptr);
  }

  // Appends a new record, every field zero, and returns it for its creator to fill.
  T& Append() {
    Entry* e = Take();
    e->record = T{};
    e->in_list = true;
    e->prev = sentinel_.prev;
    e->next = &sentinel_;
    sentinel_.prev->next = e;
    sentinel_.prev = e;
    ++size_;
    return e->record;
  }

  // Removes the entry holding this very record. Removing a record that is no
  // longer in the list (a second time, say) does nothing.
  void Remove(T& record) {
    Entry* e = EntryOf(record);
    if (!e->in_list) return;
    e->in_list = false;
    e->prev->next = e->next;
    e->next->prev = e->prev;
    --size_;
    // The entry keeps its own links: a walk whose cursor points at it still
    // finds its way on. It is released once no walk of this list runs.
    if (walks_ > 0) {
      e->retired_next = retired_;
      retired_ = e;
    } else {
      Release(e);
    }
  }

  // Removes the first entry until the list is empty. Outside a walk it also
  // hands the spare entries back, so an emptied list holds no memory.
  void Clear() {
    while (sentinel_.next != &sentinel_) Remove(sentinel_.next->record);
    if (walks_ == 0) {
      FreeChain(free_, nullptr);
      free_ = nullptr;
    }
  }

  // Runs body(record) for each record from first to last.
  template <class Body>
  void ForEach(Body&& body) {
    ++walks_;
    Entry* cursor = sentinel_.next;
    while (cursor != &sentinel_) {
      Entry* e = cursor;
      cursor = e->next;
      if (!e->in_list) continue;  // removed while the cursor pointed at it
      body(e->record);
    }
    if (--walks_ == 0) ReleaseRetired();
  }

  template <class Body>
  void ForEach(Body&& body) const {
    const_cast<ActorList*>(this)->ForEach([&](const T& r) { body(r); });
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  struct Entry {
    T record{};
    bool in_list = false;
    Entry* next = nullptr;
    Entry* prev = nullptr;
    Entry* retired_next = nullptr;  // links the retired and free entries
  };

  static Entry* EntryOf(T& record) {
    static_assert(offsetof(Entry, record) == 0);
    return reinterpret_cast<Entry*>(&record);
  }

  Entry* Take() {
    if (free_ == nullptr) return new Entry;
    Entry* e = free_;
    free_ = e->retired_next;
    return e;
  }

  void Release(Entry* e) {
    e->retired_next = free_;
    free_ = e;
  }

  void ReleaseRetired() {
    while (retired_ != nullptr) {
      Entry* e = retired_;
      retired_ = e->retired_next;
      Release(e);
    }
  }

  // Deletes a chain linked by next (live entries) or by retired_next (end == nullptr).
  void FreeChain(Entry* e, Entry* end) {
    while (e != end) {
      Entry* following = end == nullptr ? e->retired_next : e->next;
      delete e;
      e = following;
    }
  }

  Entry sentinel_;
  Entry* retired_ = nullptr;
  Entry* free_ = nullptr;
  std::size_t size_ = 0;
  int walks_ = 0;
};

}  // namespace sixshot
