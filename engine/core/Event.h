// Event<Args...>: a multicast listener list called synchronously in the order listeners were added.
// Adding a listener twice calls it twice; removing takes away its most recent registration. A listener
// is identified by its owner and its operation:
//
//   health.OnDied.Add(this, &Enemy::HandleDied);   // member operation
//   health.OnDied.Remove(this, &Enemy::HandleDied);
//   auto id = health.OnDied.Add([](...) {...});     // a lambda, removed by its id
#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace sw {

template <class... Args>
class Event {
public:
  using Handler = std::function<void(Args...)>;

  template <class C, class M>
  void Add(C* owner, M method) {
    entries_.push_back({Key::Of(owner, method), [owner, method](Args... a) { (owner->*method)(a...); }});
  }
  template <class C, class M>
  void Remove(C* owner, M method) {
    RemoveKey(Key::Of(owner, method));
  }
  // Registers a free handler; the returned id removes it.
  int Add(Handler handler) {
    Key key;
    key.id = ++lastId_;
    entries_.push_back({key, std::move(handler)});
    return key.id;
  }
  void Remove(int id) {
    Key key;
    key.id = id;
    RemoveKey(key);
  }
  // Every listener registered at the time of the call runs, even if one of them changes the list.
  void Invoke(Args... args) {
    auto snapshot = entries_;
    for (auto& e : snapshot) e.handler(args...);
  }
  void operator()(Args... args) { Invoke(args...); }
  size_t Count() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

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
  };
  void RemoveKey(const Key& key) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->key == key) {
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }
  std::vector<Entry> entries_;
  int lastId_ = 0;
};

}  // namespace sw
