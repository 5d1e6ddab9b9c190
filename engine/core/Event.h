// Event<Args...>: a multicast listener list called synchronously in the order listeners were added.
// Adding a listener twice calls it twice; removing takes away its most recent registration. A listener
// is identified by its owner and its operation:
//
//   health.OnDied.Add(this, &Enemy::HandleDied);   // member operation
//   health.OnDied.Remove(this, &Enemy::HandleDied);
//   auto id = health.OnDied.Add([](...) {...});     // a lambda, removed by its id
//
// An owner that is a component is held by Ref: once its object is destroyed the listener is skipped and
// dropped, so a forgotten Remove cannot call freed memory. Any other owner is held raw and must remove
// itself before it goes (AudioSystem does so in its destructor).
//
// Listeners may add and remove listeners, and raise the event again, while it is being raised. Those
// registered when a call starts run in it unless removed before their turn; ones added during the call
// wait for the next. Removals inside a call only mark the entry; the list is compacted when the
// outermost call ends, so positions stay put while anyone iterates. Entries live on the heap so that an
// Add during a call never moves the handler that is running. Raising an event allocates nothing.
#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace sw {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  // A listener may destroy the event it is called from (a bus cleared from inside a trigger): the calls
  // on the stack see it and return without touching it again.
  ~Event() {
    if (destroyed_) *destroyed_ = true;
  }

  template <class C, class M>
  void Add(C* owner, M method) {
    auto entry = std::make_unique<Entry>();
    entry->key = Key::Of(owner, method);
    entry->handler = [owner, method](Args... a) { (owner->*method)(a...); };
    if constexpr (std::is_base_of_v<Component, C>) {
      entry->owner = static_cast<Component*>(owner);
      entry->held = true;
    }
    Push(std::move(entry));
  }
  // Takes away the most recent registration of (owner, method); false when there is none.
  template <class C, class M>
  bool Remove(C* owner, M method) {
    return RemoveKey(Key::Of(owner, method));
  }
  // Registers a free handler; the returned id removes it.
  int Add(Handler handler) {
    auto entry = std::make_unique<Entry>();
    entry->key.id = ++lastId_;
    entry->handler = std::move(handler);
    int id = entry->key.id;
    Push(std::move(entry));
    return id;
  }
  bool Remove(int id) {
    Key key;
    key.id = id;
    return RemoveKey(key);
  }

  void Invoke(Args... args) {
    const size_t count = entries_.size();
    bool destroyed = false;
    Invoking scope(*this, destroyed);
    for (size_t i = 0; i < count; ++i) {
      Entry& e = *entries_[i];
      if (e.removed) continue;
      if (e.held && !e.owner) {
        Drop(e);
        continue;
      }
      e.handler(args...);
      if (destroyed) return;
    }
  }
  void operator()(Args... args) { Invoke(args...); }

  // The registrations still in force: not removed, and whose component owner still exists.
  size_t Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += Live(*e) ? 1 : 0;
    return n;
  }
  void Clear() {
    if (invoking_ == 0) {
      entries_.clear();
      return;
    }
    for (auto& e : entries_) Drop(*e);
  }

 private:
  struct Key {
    const void* owner = nullptr;
    std::array<unsigned char, 16> method{};
    int id = 0;
    bool operator==(const Key&) const = default;
    template <class C, class M>
    static Key Of(C* owner, M method) {
      static_assert(sizeof(M) <= 16, "unusual member pointer");
      Key k;
      k.owner = owner;
      std::memcpy(k.method.data(), &method, sizeof(M));
      return k;
    }
  };
  struct Entry {
    Key key;
    Handler handler;
    Ref<Component> owner;  // set when the owner is a component (`held`)
    bool held = false;
    bool removed = false;
  };
  // One Invoke on the stack. The outermost compacts on the way out, even when a listener throws; if the
  // event was destroyed meanwhile, each level only tells the one around it.
  struct Invoking {
    Event& event;
    bool& destroyed;
    bool* outer;
    Invoking(Event& e, bool& d) : event(e), destroyed(d), outer(e.destroyed_) {
      event.destroyed_ = &destroyed;
      ++event.invoking_;
    }
    ~Invoking() {
      if (destroyed) {
        if (outer) *outer = true;
        return;
      }
      event.destroyed_ = outer;
      if (--event.invoking_ == 0 && event.compact_) event.Compact();
    }
  };

  static bool Live(const Entry& e) { return !e.removed && (!e.held || e.owner); }

  void Push(std::unique_ptr<Entry> entry) {
    // Before the list grows, shed the listeners whose objects are gone, so an event that is never
    // raised does not keep them all; once per doubling, so Add stays cheap.
    if (invoking_ == 0 && entries_.size() == entries_.capacity()) Compact();
    entries_.push_back(std::move(entry));
  }
  void Drop(Entry& e) {
    e.removed = true;
    compact_ = true;
  }
  bool RemoveKey(const Key& key) {
    for (size_t i = entries_.size(); i-- > 0;) {
      Entry& e = *entries_[i];
      if (!Live(e) || !(e.key == key)) continue;
      if (invoking_ > 0) {
        Drop(e);
      } else {
        entries_.erase(entries_.begin() + std::ptrdiff_t(i));
      }
      return true;
    }
    return false;
  }
  void Compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !Live(*e); });
    compact_ = false;
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  int lastId_ = 0;
  int invoking_ = 0;
  bool compact_ = false;
  bool* destroyed_ = nullptr;  // the innermost running Invoke's flag
};

}  // namespace sw
