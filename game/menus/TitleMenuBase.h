// TitleMenuBase: a panel of the title screen's menu stack.
//
// TitleMenuBase<> is what the stack holds; its one operation is the panel's back action. A menu class
// derives from TitleMenuBase<Itself>, which adds Open (show the panel and stack it on the title
// controller found on the panel's object or above it) and Close (take the top panel off that stack):
//
//   class DeveloperMenu : public TitleMenuBase<DeveloperMenu> { void OnBackPressed() override; ... };
//   "onClick": [ { "object": "TitleCanvas/DeveloperMenu", "call": "DeveloperMenu.Open" } ]
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Declaration.h"

namespace sw {

class TitleController;

template <class T = void>
class TitleMenuBase;

template <>
class TitleMenuBase<void> : public Component {
 public:
  virtual void OnBackPressed() = 0;

  // The controller on this panel's object or its nearest ancestor; null, and logged, when there is none.
  TitleController* Controller() const;

 protected:
  void OpenPanel();
  void ClosePanel();
};

template <class T>
class TitleMenuBase : public TitleMenuBase<> {
 public:
  void Open() { OpenPanel(); }
  void Close() { ClosePanel(); }

 protected:
  static void DeclareMenu(Declaration<T>& d) {
    d.Operation("Open", &TitleMenuBase::Open)
        .Operation("Close", &TitleMenuBase::Close)
        .Operation("OnBackPressed", &T::OnBackPressed);
  }
};

}  // namespace sw
