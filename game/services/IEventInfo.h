// IEventInfo: what every entry of the event bus is; an entry is an EventInfo<> (listeners without an
// argument) or an EventInfo<T> (listeners taking a T).
#pragma once

namespace sw {

class IEventInfo {
 public:
  virtual ~IEventInfo() = default;
};

}  // namespace sw
