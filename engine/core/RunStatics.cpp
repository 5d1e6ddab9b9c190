/*
 * Keeps reset callbacks in a function-local list, so static initialisers can register before
 * ResetAll runs them in registration order.
 */
#include "engine/core/RunStatics.h"

#include <vector>

namespace sw {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

bool RunStatics::Register(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void RunStatics::ResetAll() {
  for (auto& r : Resets()) r();
}

}  // namespace sw
