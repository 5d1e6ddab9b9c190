// A component for the user-interface tests: bound operations that note each call, and a click hook
// that notes clicks reaching its object (a collider behind the controls).
#pragma once
#include <string>
#include <vector>

#include "engine/data/Declaration.h"

namespace sw {

class UiTestProbe : public Component {
 public:
  std::vector<std::string> calls;
  std::vector<float> values;

  void Hit() { calls.push_back("Hit"); }
  void Take(float value) {
    values.push_back(value);
    calls.push_back("Take");
  }
  void Note(std::string text) { calls.push_back(std::move(text)); }
  void OnClick(const PointerEvent&) override { calls.push_back("OnClick"); }

  static void Declare(Declaration<UiTestProbe>& d) {
    d.Operation("Hit", &UiTestProbe::Hit)
        .Operation("Take", &UiTestProbe::Take)
        .Operation("Note", &UiTestProbe::Note);
  }
};

}  // namespace sw
