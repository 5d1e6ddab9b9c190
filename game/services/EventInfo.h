// EventInfo<> and EventInfo<T>: the listeners of one event name, in the order they were added. The same
// listener may be in the list more than once and is then called once per registration.
#pragma once
#include <functional>
#include <vector>

#include "game/services/IEventInfo.h"

namespace sw {

template <class... Arg>
class EventInfo : public IEventInfo {
  static_assert(sizeof...(Arg) <= 1, "an event passes no argument or one");

 public:
  struct Listener {
    ListenerKey key;
    std::function<void(Arg...)> call;
  };
  std::vector<Listener> actions;

  void Add(ListenerKey key, std::function<void(Arg...)> call) { actions.push_back({key, std::move(call)}); }
  // Takes away the most recent registration of `key`; false when there is none.
  bool Remove(const ListenerKey& key) {
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
      if (it->key == key) {
        actions.erase(std::next(it).base());
        return true;
      }
    return false;
  }
  // Everyone registered when the trigger starts is called, even if a listener changes the list.
  void Invoke(const Arg&... info) {
    if (actions.empty()) return;
    auto snapshot = actions;
    for (auto& listener : snapshot) listener.call(info...);
  }
};

}  // namespace sw
