// IEventInfo: what every entry of the event bus is; an entry is an EventInfo<> (listeners without an
// argument) or an EventInfo<T> (listeners taking a T).
#pragma once
#include <array>
#include <cstring>

namespace sw {

class IEventInfo {
 public:
  virtual ~IEventInfo() = default;
};

// Who a listener is: the object it belongs to and the operation it calls.
struct ListenerKey {
  const void* owner = nullptr;
  std::array<unsigned char, 16> operation{};
  bool operator==(const ListenerKey&) const = default;

  template <class C, class M>
  static ListenerKey Of(const C* owner, M operation) {
    static_assert(sizeof(M) <= sizeof(ListenerKey::operation), "unusual member pointer");
    ListenerKey key;
    key.owner = owner;
    std::memcpy(key.operation.data(), &operation, sizeof(M));
    return key;
  }
};

}  // namespace sw
