// EventManager: the event bus. Components talk by event name instead of by reference:
//
//   EventManager::Instance()->AddEventListener("Quit", this, &Menu::Close);            // no argument
//   EventManager::Instance()->AddEventListener<InfoPop*>("ChangeImg", this, &Map::Show); // one argument
//   EventManager::Instance()->EventTrigger<InfoPop*>("ChangeImg", pop);
//   EventManager::Instance()->RemoveEventListener<InfoPop*>("ChangeImg", this, &Map::Show);
//
// A listener is its owner plus its operation. A name's kind (no argument, or the argument's type) is set
// by its first listener; adding or triggering it with another kind is refused with a logged error.
// A listener whose owner is a component is skipped once that component's object is destroyed. Listeners
// may add, remove and trigger while triggered, and even Clear the bus, as Event allows.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Log.h"
#include "game/services/EventInfo.h"
#include "game/services/Singleton.h"

namespace sw {

class EventManager : public Singleton<EventManager> {
 public:
  std::unordered_map<std::string, std::unique_ptr<IEventInfo>> eventDic;

  template <class C, class B>
  void AddEventListener(const std::string& name, C* owner, void (B::*operation)()) {
    static_assert(std::is_base_of_v<B, C>);
    if (auto* entry = EntryFor<>(name, "add a listener to")) entry->Add(owner, operation);
  }
  template <class T, class C, class B, class A>
  void AddEventListener(const std::string& name, C* owner, void (B::*operation)(A)) {
    static_assert(std::is_base_of_v<B, C>);
    static_assert(std::is_same_v<std::decay_t<A>, T>, "the listener must take the event's argument type");
    static_assert(!std::is_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>,
                  "the listener takes the argument by value or by const reference");
    if (auto* entry = EntryFor<T>(name, "add a listener to")) entry->Add(owner, operation);
  }

  template <class C, class B>
  void RemoveEventListener(const std::string& name, C* owner, void (B::*operation)()) {
    if (auto* entry = Existing<>(name)) entry->Remove(owner, operation);
  }
  template <class T, class C, class B, class A>
  void RemoveEventListener(const std::string& name, C* owner, void (B::*operation)(A)) {
    if (auto* entry = Existing<T>(name)) entry->Remove(owner, operation);
  }

  void EventTrigger(const std::string& name) { Trigger<>(name); }
  template <class T>
  void EventTrigger(const std::string& name, T info) {
    Trigger<T>(name, info);
  }

  void Clear() { eventDic.clear(); }

 private:
  static void Refuse(const std::string& name, const char* what) {
    Log::Error("EventManager: cannot " + std::string(what) + " \"" + name +
               "\": the event takes a different argument (its first listener fixed it)");
  }

  // The entry of `name` as EventInfo<Arg...>, made on first use; null (and an error) for another kind.
  template <class... Arg>
  EventInfo<Arg...>* EntryFor(const std::string& name, const char* what) {
    auto& slot = eventDic[name];
    if (!slot) slot = std::make_unique<EventInfo<Arg...>>();
    auto* entry = dynamic_cast<EventInfo<Arg...>*>(slot.get());
    if (!entry) Refuse(name, what);
    return entry;
  }
  // The entry of `name` if there is one of this kind. Another kind means the listener is not there.
  template <class... Arg>
  EventInfo<Arg...>* Existing(const std::string& name) {
    auto it = eventDic.find(name);
    return it == eventDic.end() ? nullptr : dynamic_cast<EventInfo<Arg...>*>(it->second.get());
  }
  template <class... Arg>
  void Trigger(const std::string& name, const Arg&... info) {
    auto it = eventDic.find(name);
    if (it == eventDic.end()) return;
    auto* entry = dynamic_cast<EventInfo<Arg...>*>(it->second.get());
    if (!entry) {
      Refuse(name, "trigger");
      return;
    }
    entry->Invoke(info...);
  }
};

}  // namespace sw
