// EventInfo<> and EventInfo<T>: the listeners of one event name, an engine Event passing the argument by
// const reference. Order, repeated registrations, removal of the most recent one, owners that are
// components and changes made while triggered all follow Event (engine/core/Event.h).
#pragma once
#include "engine/core/Event.h"
#include "game/services/IEventInfo.h"

namespace sw {

template <class... Arg>
class EventInfo : public IEventInfo, public Event<const Arg&...> {
  static_assert(sizeof...(Arg) <= 1, "an event passes no argument or one");
};

}  // namespace sw
