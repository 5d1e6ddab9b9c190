// Class-wide state lives for a whole run of the game (flags shared between components). A test that
// wants a fresh run asks for every such value to be put back as at start-up.
#pragma once
#include <functional>

namespace sw {

class RunStatics {
 public:
  // Registers how to reset one piece of run-wide state; returns true so it can initialise a static.
  static bool Register(std::function<void()> reset);
  static void ResetAll();
};

}  // namespace sw
